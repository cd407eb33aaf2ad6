// The real program: boots its main window over the embedded pages, and a
// setting written through the shell is read back and lands in "setting.json".
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { appBinaryPresent, launchApp, useStandin, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { standinOverride, startStandinOnFreePorts, type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';

// Without a built program each flow is reported as skipped, never as passed.
const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

describe('real app: settings through the shell', () => {
  let standin: Standin;
  let app: AppInstance;

  before(async () => {
    if (skip) return;
    standin = await startStandinOnFreePorts();
    app = await launchApp();
    // Point the local profile at this stand-in, then boot again with it.
    await useStandin(app.main, standinOverride(standin));
    await app.reloadMain();
  });
  after(async () => {
    await app?.close();
    await standin?.close();
  });

  it('boots the routed application to the login page', { skip }, async () => {
    await app.main.waitForSelector('.login-page', { timeout: 20000 });
    assert.equal(new URL(app.main.url()).pathname, '/login');
    assert.equal(await app.main.evaluate('window.__HV_IPC__.label'), 'main');
    // The boot's browse report reached the stand-in from the app's origin.
    const browse = await waitFor('a browse report', () =>
      standin.log.entries.find((e) => e.path === '/api/stat/track' && (e.body as Record<string, string>)?.event === 'browse'));
    assert.equal(browse.origin, 'hv://app');
    assert.match(String((browse.body as Record<string, string>).device_id), /^(mac-[0-9a-f]{12}|web-)/);
  });

  const cases = [
    { name: 'system section', section: 'system', value: { notify: false, update_channel: 'beta', ws_root: '/tmp/衡岫资料' }, want: null },
    { name: 'account section', section: 'account', value: { note: '中文', n: 1 }, want: null },
    { name: 'account keeps no login data', section: 'account', value: { user_info: { uid: 1 }, remember_account: 'a', keep: true }, want: { keep: true } },
  ];
  for (const c of cases) {
    it(`${c.name}: setting_set, setting_get, then "setting.json"`, { skip }, async () => {
      const got = await app.main.evaluate(`(async () => {
        await window.__HV_IPC__.invoke('setting_set', { section: ${JSON.stringify(c.section)}, value: ${JSON.stringify(c.value)} });
        return window.__HV_IPC__.invoke('setting_get', { section: ${JSON.stringify(c.section)} });
      })()`);
      const want = c.want ?? c.value;
      assert.deepEqual(got, want);
      const file = await waitFor('setting.json', () => app.readSettings());
      assert.deepEqual(file[c.section], want);
    });
  }

  it('refuses a section the shell does not store', { skip }, async () => {
    const outcome = await app.main.evaluate(`window.__HV_IPC__.invoke('setting_set', { section: 'ai', value: {} }).then(() => 'ok', (e) => 'refused: ' + e)`);
    assert.match(String(outcome), /^refused: /);
    assert.equal(app.readSettings()?.ai, undefined);
  });
});
