import { beforeEach, describe, expect, it, vi } from 'vitest';
import { message } from 'antd';
import type { AxiosResponse, InternalAxiosRequestConfig } from 'axios';
import { apiClient } from './http';
import { AuthStore, NO_TOKEN_MESSAGE, onLogin } from './authStore';
import { AuthApi } from './authApi';
import { resetForcedOutForTests } from './forcedOut';

let body: unknown;
let sent: InternalAxiosRequestConfig[];
let reports: Array<Record<string, string>>;

beforeEach(() => {
  sent = [];
  reports = [];
  resetForcedOutForTests();
  vi.spyOn(message, 'error').mockImplementation((() => undefined) as never);
  vi.stubGlobal('fetch', vi.fn(async (_url: string, init: RequestInit) => {
    reports.push(Object.fromEntries(new URLSearchParams(String(init.body))));
    return new Response('{}');
  }));
  apiClient.defaults.adapter = async (config) => {
    sent.push(config);
    return { data: body, status: 200, statusText: '', headers: {}, config } as AxiosResponse;
  };
});

const sentJson = () => JSON.parse(String(sent[0].data)) as Record<string, unknown>;

describe('AuthApi', () => {
  it.each([
    { name: 'absent timeout', data: { key: 'k', qrcode: 'q' }, want: 300 },
    { name: 'timeout 0', data: { key: 'k', qrcode: 'q', timeout: 0 }, want: 300 },
    { name: 'timeout as text', data: { key: 'k', qrcode: 'q', timeout: '60' }, want: 60 },
  ])('QR create: $name', async ({ data, want }) => {
    body = { status: 200, data };
    expect((await AuthApi.qrCreate()).timeout).toBe(want);
  });

  it.each([
    { name: 'with a verification', verification: 'v', want: { phone: '13800000001', type: 'login', captchaType: 'blockPuzzle', captchaVerification: 'v' } },
    { name: 'without one the client is named', verification: '', want: { phone: '13800000001', type: 'login', captchaType: 'blockPuzzle', captchaVerification: '', client: 'admin_work' } },
  ])('send login code: $name', async ({ verification, want }) => {
    body = { status: 200, data: null };
    await AuthApi.sendLoginCode('13800000001', verification);
    expect(sentJson()).toEqual(want);
  });

  it.each([
    { name: 'a token came', reply: { status: 200, data: { token: 't', user: { uid: 1 } } }, outcome: 't', success: '1' },
    { name: 'no token', reply: { status: 200, data: { user: {} } }, outcome: NO_TOKEN_MESSAGE, success: '0' },
    { name: 'server refusal', reply: { status: 400, msg: '账号或密码错误' }, outcome: '账号或密码错误', success: '0' },
    { name: 'reply of another shape', reply: '<html>oops</html>', outcome: NO_TOKEN_MESSAGE, success: '0' },
  ])('AuthStore.login: $name', async ({ reply, outcome, success }) => {
    body = reply;
    const hook = vi.fn();
    const off = onLogin(hook);
    const got = await AuthStore.getState().login('alice', 'pw').catch((e: Error) => e.message);
    off();
    expect(got).toBe(outcome);
    expect(hook).toHaveBeenCalledTimes(outcome === 't' ? 1 : 0);
    expect(AuthStore.getState().token).toBe(outcome === 't' ? 't' : '');
    const stat = reports.find((r) => r.event === 'login_success')!;
    expect([stat.feature_code, stat.step, stat.success, stat.extra]).toEqual(['login', 'password', success, '{"account_type":"user"}']);
    if (outcome === '账号或密码错误') expect(stat.fail_reason).toBe('账号或密码错误');
    AuthStore.setState({ token: '' });
  });
});
