import { describe, expect, it } from 'vitest';
import { describeNetworkError, failureMessage, isAuthFailure, judgeEnvelope } from './replies';

describe('isAuthFailure', () => {
  it.each([
    { name: 'null', value: null, want: false },
    { name: 'undefined', value: undefined, want: false },
    { name: 'status 401', value: { status: 401 }, want: true },
    { name: 'status 410000 with any message', value: { status: 410000, msg: 'x' }, want: true },
    { name: 'code 401', value: { code: 401, message: '' }, want: true },
    { name: 'status wins over code', value: { status: 200, code: 401 }, want: false },
    { name: 'code as text "410000"', value: { code: '410000' }, want: true },
    { name: 'response.status 401 of an HTTP error', value: { message: 'x', response: { status: 401 } }, want: true },
    { name: 'expired message with status 400', value: { status: 400, msg: '登录已过期' }, want: true },
    { name: 'English, any case and padding', value: { message: '  Token Expired ' }, want: true },
    { name: 'detail field', value: { detail: 'Unauthorized' }, want: true },
    { name: 'reason field', value: { reason: '请先登录' }, want: true },
    { name: 'bare text', value: '登录失效，请重新登录', want: true },
    { name: 'msg wins over message', value: { msg: '参数错误', message: '登录已过期' }, want: false },
    { name: 'message of a non-text type', value: { msg: { text: '登录已过期' } }, want: false },
    { name: 'unrelated failure', value: { status: 400, msg: '库存不足' }, want: false },
    { name: 'an array', value: ['登录已过期'], want: false },
    { name: 'a number', value: 401, want: false },
  ])('$name', ({ value, want }) => {
    expect(isAuthFailure(value)).toBe(want);
  });
});

describe('judgeEnvelope', () => {
  it.each([
    { name: 'status 200 unwraps data', body: { status: 200, msg: 'ok', data: { a: 1 } }, want: { ok: true, value: { a: 1 } } },
    { name: 'status 200 with data null keeps null', body: { status: 200, data: null }, want: { ok: true, value: null } },
    { name: 'status 200 without data is the whole body', body: { status: 200, msg: 'ok' }, want: { ok: true, value: { status: 200, msg: 'ok' } } },
    { name: 'code 20000 without data is the whole body', body: { code: 20000 }, want: { ok: true, value: { code: 20000 } } },
    { name: 'code 20000 unwraps data', body: { code: 20000, message: '', data: [1] }, want: { ok: true, value: [1] } },
    { name: 'status failure takes msg', body: { status: 400, msg: '库存不足', message: 'other' }, want: { ok: false, message: '库存不足', auth: false } },
    { name: 'status failure falls back to message', body: { status: 500, msg: '', message: '内部错误' }, want: { ok: false, message: '内部错误', auth: false } },
    { name: 'code failure takes message', body: { code: 40000, message: '参数错误', msg: 'x' }, want: { ok: false, message: '参数错误', auth: false } },
    { name: 'numeric status wins over a successful code', body: { status: 400, code: 20000, msg: 'bad' }, want: { ok: false, message: 'bad', auth: false } },
    { name: 'status 410000 is an expired login', body: { status: 410000, msg: 'x' }, want: { ok: false, message: 'x', auth: true } },
    { name: 'status 400 with the expired text', body: { status: 400, msg: '登录已过期' }, want: { ok: false, message: '登录已过期', auth: true } },
    { name: 'failure without any text', body: { status: 400 }, want: { ok: false, message: '', auth: false } },
    { name: 'failure with a non-text msg', body: { status: 400, msg: { x: 1 } }, want: { ok: false, message: '', auth: false } },
    { name: 'status as text is no envelope', body: { status: '200', data: 1 }, want: null },
    { name: 'plain object passes through', body: { list: [] }, want: null },
    { name: 'text passes through', body: '<html>oops</html>', want: null },
    { name: 'array passes through', body: [{ status: 400 }], want: null },
    { name: 'null passes through', body: null, want: null },
  ])('$name', ({ body, want }) => {
    expect(judgeEnvelope(body)).toEqual(want);
  });
});

describe('failureMessage', () => {
  it.each([
    { name: 'plain text body', body: ' 服务维护中 ', want: '服务维护中' },
    { name: 'HTML error page', body: '<!DOCTYPE html><html><body>502 Bad Gateway</body></html>', want: '' },
    { name: 'nginx page without doctype', body: '<html>\n<head><title>504</title></head></html>', want: '' },
    { name: 'long text', body: 'x'.repeat(201), want: '' },
    { name: 'msg first', body: { msg: 'a', message: 'b', detail: 'c' }, want: 'a' },
    { name: 'detail last', body: { detail: 'c' }, want: 'c' },
    { name: 'first present wins even if empty', body: { msg: '', message: 'b' }, want: '' },
    { name: 'no body', body: undefined, want: '' },
    { name: 'object message', body: { message: { a: 1 } }, want: '' },
  ])('$name', ({ body, want }) => {
    expect(failureMessage(body)).toBe(want);
  });
});

describe('describeNetworkError', () => {
  const http = (status: number) => ({ message: `Request failed with status code ${status}`, response: { status } });
  it.each([
    { name: 'axios timeout code', error: { code: 'ECONNABORTED', message: 'x' }, want: '请求超时，服务器响应过慢，请稍后重试' },
    { name: 'timeout in the message', error: new Error('timeout of 15000ms exceeded'), want: '请求超时，服务器响应过慢，请稍后重试' },
    { name: 'Timeout in any case', error: { message: 'Gateway TIMEOUT' }, want: '请求超时，服务器响应过慢，请稍后重试' },
    { name: 'network error', error: new Error('Network Error'), want: '网络连接失败，请检查网络或稍后重试' },
    { name: '404', error: http(404), want: '接口不存在（404）' },
    { name: '500', error: http(500), want: '服务器内部错误（500），请稍后重试' },
    { name: '502', error: http(502), want: '服务暂时不可用，请稍后重试' },
    { name: '503', error: http(503), want: '服务暂时不可用，请稍后重试' },
    { name: 'other 4xx', error: http(429), want: '请求失败（429）' },
    { name: 'no status', error: new Error('socket hang up'), want: '网络异常，请稍后重试' },
    { name: 'not an error at all', error: null, want: '网络异常，请稍后重试' },
    { name: 'a bare string', error: 'Network Error', want: '网络连接失败，请检查网络或稍后重试' },
  ])('$name', ({ error, want }) => {
    expect(describeNetworkError(error)).toBe(want);
  });
});
