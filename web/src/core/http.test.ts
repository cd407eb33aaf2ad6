import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { message } from 'antd';
import { AxiosError, type AxiosResponse, type InternalAxiosRequestConfig } from 'axios';
import { apiClient, apiRequest, wasShown } from './http';
import { EXPIRED_TOAST, loginRedirect, resetForcedOutForTests } from './forcedOut';
import { LocalStore } from './localStore';
import { agentBase, phpBase } from './serverBases';
import { getSessionToken, setSessionToken } from './session';

type Answer = { status: number; data?: unknown } | { network: string; code?: string };
let answer: Answer;
let seen: InternalAxiosRequestConfig[];

beforeEach(() => {
  seen = [];
  resetForcedOutForTests();
  setSessionToken('');
  apiClient.defaults.adapter = async (config) => {
    seen.push(config);
    if ('network' in answer) throw new AxiosError(answer.network, answer.code, config);
    const res = { data: answer.data, status: answer.status, statusText: '', headers: {}, config } as AxiosResponse;
    if (answer.status >= 200 && answer.status < 300) return res;
    throw new AxiosError(`Request failed with status code ${answer.status}`, 'ERR_BAD_RESPONSE', config, null, res);
  };
});
afterEach(() => {
  vi.useRealTimers();
});

function spies() {
  return {
    toast: vi.spyOn(message, 'error').mockImplementation((() => undefined) as never),
    redirect: vi.spyOn(loginRedirect, 'go').mockImplementation(() => undefined),
  };
}

/** The outcome of one request, as data for the tables. */
async function outcome(url = '/api/x'): Promise<{ value?: unknown; error?: string }> {
  try {
    return { value: await apiRequest({ url, method: 'get' }) };
  } catch (e) {
    // Every failure the wrapper rejects with has been shown already (its toast or the forced logout).
    expect({ error: (e as Error).message, shown: wasShown(e) }).toEqual({ error: (e as Error).message, shown: true });
    return { error: (e as Error).message };
  }
}

describe('apiRequest replies', () => {
  it.each([
    { name: 'status envelope', answer: { status: 200, data: { status: 200, msg: 'ok', data: { n: 1 } } }, want: { value: { n: 1 } }, toast: null },
    { name: 'code envelope without data', answer: { status: 200, data: { code: 20000, message: '' } }, want: { value: { code: 20000, message: '' } }, toast: null },
    { name: 'other body passes through', answer: { status: 200, data: 'plain' }, want: { value: 'plain' }, toast: null },
    { name: 'status failure', answer: { status: 200, data: { status: 400, msg: '库存不足' } }, want: { error: '库存不足' }, toast: '库存不足' },
    { name: 'status failure without text', answer: { status: 200, data: { status: 400 } }, want: { error: 'Error' }, toast: '请求失败' },
    { name: 'code failure', answer: { status: 200, data: { code: 50000, message: '参数错误' } }, want: { error: '参数错误' }, toast: '参数错误' },
    { name: 'HTTP 500 with a message', answer: { status: 500, data: { message: '内部错误' } }, want: { error: '内部错误' }, toast: '内部错误' },
    { name: 'HTTP 502 HTML page', answer: { status: 502, data: '<html><body>Bad Gateway</body></html>' }, want: { error: 'Request failed with status code 502' }, toast: '服务暂时不可用，请稍后重试' },
    { name: 'HTTP 404 without body', answer: { status: 404 }, want: { error: 'Request failed with status code 404' }, toast: '接口不存在（404）' },
    { name: 'timeout', answer: { network: 'timeout of 15000ms exceeded', code: 'ECONNABORTED' }, want: { error: 'timeout of 15000ms exceeded' }, toast: '请求超时，服务器响应过慢，请稍后重试' },
    { name: 'no reply', answer: { network: 'Network Error', code: 'ERR_NETWORK' }, want: { error: 'Network Error' }, toast: '网络连接失败，请检查网络或稍后重试' },
  ])('$name', async ({ answer: a, want, toast }) => {
    const { toast: t, redirect } = spies();
    answer = a as Answer;
    expect(await outcome()).toEqual(want);
    expect(t.mock.calls.map((c) => c[0])).toEqual(toast === null ? [] : [toast]);
    expect(redirect).not.toHaveBeenCalled();
  });
});

describe('a request that keeps the success text', () => {
  it.each([
    { name: 'status envelope with data', body: { status: 200, msg: '已同步 3 位客户', data: [] }, want: { data: [], message: '已同步 3 位客户' } },
    { name: 'code envelope', body: { code: 20000, message: '保存成功啦', data: { id: 1 } }, want: { data: { id: 1 }, message: '保存成功啦' } },
    { name: 'no text', body: { status: 200, data: 1 }, want: { data: 1, message: '' } },
    { name: 'no envelope', body: 'plain', want: { data: 'plain', message: '' } },
  ])('$name', async ({ body, want }) => {
    answer = { status: 200, data: body };
    expect(await apiRequest({ url: '/api/x', method: 'post', hvKeepMessage: true } as never)).toEqual(want);
  });
});

describe('expired login', () => {
  it.each([
    { name: 'status 410000', answer: { status: 200, data: { status: 410000, msg: 'x' } }, error: 'x' },
    { name: 'status 400 with the expired text', answer: { status: 200, data: { status: 400, msg: '登录已过期' } }, error: '登录已过期' },
    { name: 'code 401', answer: { status: 200, data: { code: 401, message: '' } }, error: '登录已过期' },
    { name: 'HTTP 401 with an empty body', answer: { status: 401, data: '' }, error: '登录已过期' },
    { name: 'HTTP 403 saying unauthorized', answer: { status: 403, data: { detail: 'Unauthorized' } }, error: 'Unauthorized' },
    { name: 'HTTP 400 text body', answer: { status: 400, data: 'token expired' }, error: 'token expired' },
  ])('$name forces one logout with one toast', async ({ answer: a, error }) => {
    const { toast, redirect } = spies();
    setSessionToken('t-1');
    answer = a as Answer;
    const results = await Promise.all([outcome(), outcome(), outcome()]);
    expect(results).toEqual([{ error }, { error }, { error }]);
    await vi.waitFor(() => expect(redirect).toHaveBeenCalledTimes(1));
    expect(toast.mock.calls).toEqual([[EXPIRED_TOAST]]);
    expect(getSessionToken()).toBe('');
    expect(window.sessionStorage.getItem('hv_auth_force_logout')).toBe('1');
    // Once forced out, later failures show nothing.
    answer = { status: 200, data: { status: 400, msg: '库存不足' } };
    await outcome();
    expect(toast).toHaveBeenCalledTimes(1);
  });
});

describe('request headers and store id', () => {
  it.each([
    { name: 'REST path', url: '/api/user', token: 't', want: 'Bearer t' },
    { name: 'full REST URL', url: () => `${phpBase()}/api/user`, token: 't', want: 'Bearer t' },
    { name: 'agent server', url: () => `${agentBase()}/v1/kb/list`, token: 't', want: 'Bearer t' },
    { name: 'another origin', url: 'https://elsewhere.example/api', token: 't', want: undefined },
    { name: 'a look-alike host', url: () => `${phpBase()}.evil.example/api`, token: 't', want: undefined },
    { name: 'no token', url: '/api/user', token: '', want: undefined },
  ])('X-Token: $name', async ({ url, token, want }) => {
    spies();
    setSessionToken(token);
    answer = { status: 200, data: {} };
    await outcome(typeof url === 'function' ? url() : url);
    expect(seen[0].headers.get('X-Token') ?? undefined).toBe(want);
  });

  it.each([
    { name: 'workbench URL gets the store', url: '/api/workbench/x', store: '7', params: undefined, want: 7 },
    { name: 'mer URL gets the store', url: '/api/mer/x', store: '7', params: { page: 1 }, want: 7 },
    { name: 'caller mer_id 0 is kept', url: '/api/workbench/x', store: '7', params: { mer_id: 0 }, want: 0 },
    { name: 'caller mer_id null is replaced', url: '/api/workbench/x', store: '7', params: { mer_id: null }, want: 7 },
    { name: 'no current store adds nothing', url: '/api/workbench/x', store: null, params: undefined, want: undefined },
    { name: 'store that is not a number adds nothing', url: '/api/workbench/x', store: 'abc', params: undefined, want: undefined },
    { name: 'other URLs get nothing', url: '/api/user', store: '7', params: undefined, want: undefined },
  ])('mer_id: $name', async ({ url, store, params, want }) => {
    spies();
    if (store !== null) LocalStore.set('hv_cur_store', store);
    answer = { status: 200, data: {} };
    await apiRequest({ url, params });
    expect((seen[0].params as Record<string, unknown> | undefined)?.mer_id).toBe(want);
  });
});
