import { beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeIpc } from '../test/fakeIpc';
import { clearLogRing, diagLog, initStatDevice, readLogRing, reportBiz, statDeviceId, trackStat } from './stats';
import { formatLogLine } from './localLog';

let posts: Array<{ url: string; form: Record<string, string>; headers: Record<string, string> }>;
beforeEach(() => {
  posts = [];
  vi.stubGlobal('fetch', vi.fn(async (url: string, init: RequestInit) => {
    posts.push({ url, form: Object.fromEntries(new URLSearchParams(String(init.body))), headers: init.headers as Record<string, string> });
    return new Response('{}');
  }));
});

describe('reportBiz', () => {
  it.each([
    { name: 'success 0 sends "0"', o: { success: 0 }, want: { success: '0' } },
    { name: 'success false sends "0"', o: { success: false }, want: { success: '0' } },
    { name: 'success omitted sends "1"', o: {}, want: { success: '1', tokens: '0', cost_ms: '0', amount: '0', points: '0' } },
    { name: 'negative tokens send 0', o: { tokens: -5, cost_ms: 12.7 }, want: { tokens: '0', cost_ms: '12' } },
    { name: 'points may be negative, amount keeps decimals', o: { points: -3, amount: 9.5 }, want: { points: '-3', amount: '9.5' } },
    { name: 'numbers of the wrong type fall back', o: { tokens: 'many', amount: {} }, want: { tokens: '0', amount: '0' } },
    { name: 'ids as text', o: { order_id: 42, plan_id: 'p' }, want: { order_id: '42', plan_id: 'p' } },
    { name: 'extra text unchanged', o: { extra: 'raw' }, want: { extra: 'raw' } },
    { name: 'extra object as JSON', o: { extra: { account_type: 'user' } }, want: { extra: '{"account_type":"user"}' } },
  ])('$name', ({ o, want }) => {
    reportBiz('login_success', o as never);
    expect(posts).toHaveLength(1);
    expect(posts[0].url).toMatch(/\/api\/stat\/biz$/);
    expect(posts[0].form).toMatchObject({ product: 'work', event: 'login_success', ...want });
  });

  it('cuts an extra object to 4000 characters and leaves it out when absent', () => {
    reportBiz('e', { extra: { text: 'x'.repeat(10000) } });
    reportBiz('e', {});
    expect(posts[0].form.extra).toHaveLength(4000);
    expect('extra' in posts[1].form).toBe(false);
  });

  it('never throws, even when fetch does', () => {
    vi.stubGlobal('fetch', () => {
      throw new Error('blocked');
    });
    expect(() => reportBiz('e', { extra: { self: undefined } })).not.toThrow();
    expect(() => trackStat('browse')).not.toThrow();
  });
});

describe('trackStat', () => {
  it.each([
    { name: 'login page with utm_source', path: '/login?utm_source=ad1', want: { module_key: 'login', utm_source: 'ad1', page_url: '/login?utm_source=ad1' } },
    { name: 'root', path: '/', want: { module_key: 'work', utm_source: '' } },
  ])('$name', ({ path, want }) => {
    window.history.replaceState(null, '', path);
    trackStat('browse', { channel: 'app_launch' });
    expect(posts[0].form).toMatchObject({ event: 'browse', action: 'browse', channel: 'app_launch', app_code: 'work', ...want });
    window.history.replaceState(null, '', '/');
  });
});

describe('device id', () => {
  it.each([
    { name: 'empty reply', mac: '', stored: null, want: /^web-[0-9a-z]+$/ },
    { name: '11 hex digits', mac: 'mac-0123456789a', stored: null, want: /^web-/ },
    { name: 'stored id without the prefix', mac: 'x', stored: 'abc', want: /^web-abc$/ },
  ])('$name uses the web id', async ({ mac, stored, want }) => {
    installFakeIpc({ device_mac: () => mac, device_info: () => 'a|b|c', 'app.version': () => '1.0.1' });
    if (stored) localStorage.setItem('hv_stat_device_id', stored);
    await initStatDevice();
    expect(statDeviceId()).toMatch(want);
  });
});

describe('local log', () => {
  it('formats local time with milliseconds and the detail', () => {
    const at = new Date(2024, 4, 1, 9, 3, 7, 45);
    expect(formatLogLine('task.finish', '日报 → done', at)).toBe('[2024-05-01 09:03:07.045] [INFO] task.finish · 日报 → done');
    expect(formatLogLine('app.start', undefined, at)).toBe('[2024-05-01 09:03:07.045] [INFO] app.start');
  });

  it('the 201st ring line drops the first', async () => {
    for (let i = 0; i < 201; i++) await diagLog('e', String(i));
    const ring = readLogRing();
    expect(ring).toHaveLength(200);
    expect(ring[0]).toMatch(/ · 1$/);
    expect(ring[199]).toMatch(/ · 200$/);
    expect(localStorage.getItem('hv_work_hv_work_log_ring')).not.toBeNull();
    clearLogRing();
    expect(readLogRing()).toEqual([]);
  });

  it('goes to the application log in the shell, to the ring when that fails', async () => {
    const lines: string[] = [];
    installFakeIpc({ 'log.log': ({ message }) => void lines.push(String(message)) });
    await diagLog('settings.notify', 'on');
    expect(lines).toEqual([expect.stringMatching(/\] \[INFO\] settings\.notify · on$/)]);
    expect(readLogRing()).toEqual([]);
    installFakeIpc({});
    await diagLog('settings.notify', 'off');
    expect(readLogRing()).toEqual([expect.stringMatching(/settings\.notify · off$/)]);
  });

  it('an unreadable ring counts as empty', async () => {
    localStorage.setItem('hv_work_hv_work_log_ring', '{broken');
    await diagLog('app.start');
    expect(readLogRing()).toHaveLength(1);
  });
});
