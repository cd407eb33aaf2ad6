import { describe, expect, it } from 'vitest';
import { installFakeIpc, shellStores } from '../test/fakeIpc';
import { getSystem, migrateLocalStorageToSetting, setAccount, setSystem, settingGet, settingSet } from './settings';

function snapshot(stores: ReturnType<typeof shellStores>) {
  const local: Record<string, string | null> = {};
  for (let i = 0; i < window.localStorage.length; i++) {
    const k = window.localStorage.key(i)!;
    local[k] = window.localStorage.getItem(k);
  }
  return structuredClone({ sections: stores.sections, credentials: stores.credentials, local });
}

describe('migrateLocalStorageToSetting', () => {
  it.each([
    {
      name: 'legacy switches and the remembered name move out',
      local: { hv_work_autostart: '1', hv_work_notify: '0', hv_work_update_channel: 'beta', hv_work_account: ' alice ', hv_work_user_info: '{}' },
      sections: {},
      credentials: {},
      want: {
        system: { autostart: true, notify: false, update_channel: 'beta' },
        account: { remember_account: null, user_info: null },
        credentials: { remember_account: 'alice' },
      },
    },
    {
      name: 'the name comes from the account section when no raw key',
      local: {},
      sections: { account: { remember_account: 'bob', other: 1 } },
      credentials: {},
      want: { system: undefined, account: { remember_account: null, user_info: null, other: 1 }, credentials: { remember_account: 'bob' } },
    },
    {
      name: 'an existing credential is kept',
      local: { hv_work_account: 'carol' },
      sections: {},
      credentials: { remember_account: 'dave' },
      want: { system: undefined, account: { remember_account: null, user_info: null }, credentials: { remember_account: 'dave' } },
    },
    {
      name: 'a blank name writes no credential; autoupdate other than "1" is false',
      local: { hv_work_account: '   ', hv_work_autoupdate: 'yes' },
      sections: { system: { ws_root: '/w' } },
      credentials: {},
      want: { system: { ws_root: '/w', autoupdate: false }, account: { remember_account: null, user_info: null }, credentials: {} },
    },
  ])('desktop: $name, and a second run changes nothing', async ({ local, sections, credentials, want }) => {
    for (const [k, v] of Object.entries(local)) window.localStorage.setItem(k, v);
    const stores = shellStores({ sections, credentials: credentials as Record<string, string> });
    installFakeIpc(stores.handlers);

    await migrateLocalStorageToSetting();
    expect(stores.sections.system).toEqual(want.system);
    expect(stores.sections.account).toEqual(want.account);
    expect(stores.credentials).toEqual(want.credentials);
    for (const k of Object.keys(local)) expect(window.localStorage.getItem(k)).toBeNull();

    const after = snapshot(stores);
    await migrateLocalStorageToSetting();
    expect(snapshot(stores)).toEqual(after);
  });

  it('browser: only the two raw account keys go, twice the same', async () => {
    window.localStorage.setItem('hv_work_account', 'x');
    window.localStorage.setItem('hv_work_user_info', '{}');
    window.localStorage.setItem('hv_work_autostart', '1');
    await migrateLocalStorageToSetting();
    await migrateLocalStorageToSetting();
    expect(Object.keys({ ...window.localStorage })).toEqual(['hv_work_autostart']);
  });
});

describe('settings merge queue', () => {
  it.each([
    { name: 'desktop', desktop: true },
    { name: 'browser', desktop: false },
  ])('$name: patches started together all land', async ({ desktop }) => {
    const stores = shellStores({ sections: { system: { keep: 1 } } });
    if (desktop) {
      // Each read answers late, so unqueued merges would overwrite each other.
      const slowGet = stores.handlers.setting_get;
      stores.handlers.setting_get = (a) => new Promise((r) => setTimeout(() => r(slowGet(a)), 5));
      installFakeIpc(stores.handlers);
    } else {
      window.localStorage.setItem('hv_work_hv_work_setting_system', '{"keep":1}');
    }
    await Promise.all([setSystem({ a: 1 }), setSystem({ b: 2 }), setSystem({ a: 3 }), setAccount({ c: 4 })]);
    expect(await getSystem()).toEqual({ keep: 1, a: 3, b: 2 });
  });

  it('a failing write does not stop the queue', async () => {
    const stores = shellStores();
    let fail = true;
    const set = stores.handlers.setting_set;
    stores.handlers.setting_set = (a) => {
      if (fail) {
        fail = false;
        throw 'disk full';
      }
      return set(a);
    };
    installFakeIpc(stores.handlers);
    await Promise.all([setSystem({ a: 1 }), setSystem({ b: 2 })]);
    expect(stores.sections.system).toEqual({ b: 2 });
  });
});

describe('settings sections', () => {
  it('browser: what is set is read back, under the doubled prefix', async () => {
    await settingSet('system', { notify: true, n: [1] });
    expect(await settingGet('system')).toEqual({ notify: true, n: [1] });
    expect(window.localStorage.getItem('hv_work_hv_work_setting_system')).toBe('{"notify":true,"n":[1]}');
  });

  it('desktop: a refused section reads null and writes quietly', async () => {
    installFakeIpc(shellStores().handlers);
    await expect(settingSet('ai', { custom_models: [] })).resolves.toBeUndefined();
    expect(await settingGet('ai')).toBeNull();
  });
});
