import { describe, expect, it, vi } from 'vitest';
import { installFakeIpc, shellStores } from '../test/fakeIpc';
import { getSessionToken, restoreSessionToken, setSessionToken } from './session';

const LEGACY_KEYS = ['merchantToken', 'hv_work_merchantToken'];

describe('restoreSessionToken', () => {
  it.each([
    { name: 'credential only', credential: 'c', raw: null, prefixed: null, forced: false, want: 'c' },
    { name: 'credential wins over legacy keys', credential: 'c', raw: 'r', prefixed: 'p', forced: false, want: 'c' },
    { name: 'legacy key through LocalStore moves in', credential: null, raw: 'r', prefixed: 'p', forced: false, want: 'p' },
    { name: 'raw legacy key moves in', credential: null, raw: 'r', prefixed: null, forced: false, want: 'r' },
    { name: 'nothing anywhere', credential: null, raw: null, prefixed: null, forced: false, want: '' },
    { name: 'forced logout drops a credential', credential: 'c', raw: 'r', prefixed: null, forced: true, want: '' },
  ])('$name', async ({ credential, raw, prefixed, forced, want }) => {
    const stores = shellStores({ credentials: credential ? { auth_token: credential } : {} });
    installFakeIpc(stores.handlers);
    if (raw) localStorage.setItem('merchantToken', raw);
    if (prefixed) localStorage.setItem('hv_work_merchantToken', prefixed);
    if (forced) sessionStorage.setItem('hv_auth_force_logout', '1');

    await restoreSessionToken();

    expect(getSessionToken()).toBe(want);
    expect(stores.credentials.auth_token ?? '').toBe(want);
    expect(LEGACY_KEYS.map((k) => localStorage.getItem(k))).toEqual([null, null]);
    expect(sessionStorage.getItem('hv_auth_force_logout')).toBeNull();
  });

  it('a forced logout is not undone by a credential write that had not finished', async () => {
    const stores = shellStores({ credentials: { auth_token: 'still-there' } });
    installFakeIpc(stores.handlers);
    sessionStorage.setItem('hv_auth_force_logout', '1');
    await restoreSessionToken();
    await restoreSessionToken(); // the boot after that one
    expect(getSessionToken()).toBe('');
    expect(stores.credentials.auth_token).toBeUndefined();
  });

  it('setSessionToken clears the legacy keys and writes the credential', async () => {
    const stores = shellStores();
    const ipc = installFakeIpc(stores.handlers);
    localStorage.setItem('merchantToken', 'old');
    setSessionToken('new');
    await vi.waitFor(() => expect(stores.credentials.auth_token).toBe('new'));
    expect(localStorage.getItem('merchantToken')).toBeNull();
    setSessionToken('');
    await vi.waitFor(() => expect(stores.credentials.auth_token).toBeUndefined());
    expect(ipc.calls.map((c) => c.cmd)).toEqual(['credential_set', 'credential_delete']);
  });
});

