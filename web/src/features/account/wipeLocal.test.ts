import { describe, expect, it, vi } from 'vitest';
import { credentialGet, credentialSet } from '../../desktop/bridge';
import { AuthStore } from '../../core/authStore';
import { getSessionToken } from '../../core/session';
import { wipeLocalData } from './wipeLocal';

vi.mock('../../core/http', () => ({ apiRequest: () => Promise.resolve(null) }));

describe('清空本地数据', () => {
  it('removes the program keys, the session storage, the token with its credential and the remembered account', async () => {
    AuthStore.getState().setToken('tok-1');
    await credentialSet('remember_account', 'alice');
    for (const k of ['hv_work_hv_work.appearance', 'hv_work_s1_open', 'merchantToken']) localStorage.setItem(k, 'x');
    localStorage.setItem('someone_else', 'kept');
    sessionStorage.setItem('sms_cap_pass_13800000001', '1');

    await wipeLocalData();

    expect(await credentialGet('auth_token')).toBeNull();
    expect(await credentialGet('remember_account')).toBeNull();
    expect(getSessionToken()).toBe('');
    expect(AuthStore.getState().token).toBe('');
    expect(sessionStorage.length).toBe(0);
    expect(localStorage.getItem('someone_else')).toBe('kept');
    expect(localStorage.getItem('merchantToken')).toBeNull();
    // What is written afterwards holds nothing of the user: the emptied account section and the wipe's log line.
    const left = Object.keys(localStorage).filter((k) => k !== 'someone_else').sort();
    expect(left).toEqual(['hv_work_hv_work_log_ring', 'hv_work_hv_work_setting_account']);
    expect(JSON.parse(localStorage.getItem('hv_work_hv_work_setting_account')!)).toEqual({ user_info: null });
  });
});
