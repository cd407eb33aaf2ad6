import { describe, expect, it } from 'vitest';
import { callbackName, geocode } from './geocode';

type Win = Window & Record<string, unknown>;
const win = window as unknown as Win;
const geoScripts = () => [...document.querySelectorAll('script')].filter((s) => s.src.includes('callback=hv_geo_'));

/** Starts a lookup and hands back the script and the callback it named. */
function start(address: string, random = Math.random) {
  const done = geocode(address, 'KEY', { random, timeoutMs: 60_000 });
  const scripts = geoScripts();
  const script = scripts[scripts.length - 1];
  const name = new URL(script.src).searchParams.get('callback')!;
  return { done, script, name };
}

describe('geocode', () => {
  it.each([
    {
      name: 'a reply with a location',
      finish: (_s: HTMLScriptElement, n: string) => (win[n] as (r: unknown) => void)({ status: 0, result: { location: { lat: 39.9, lng: 116.4 } } }),
      want: { ok: true, value: { lat: '39.9', lng: '116.4' } },
    },
    {
      name: 'a refusal',
      finish: (_s: HTMLScriptElement, n: string) => (win[n] as (r: unknown) => void)({ status: 347, message: '查询无结果' }),
      want: { ok: false, error: '查询无结果' },
    },
    {
      name: 'a script error',
      finish: (s: HTMLScriptElement) => s.dispatchEvent(new Event('error')),
      want: { ok: false, error: '网络错误' },
    },
  ])('$name: the callback and its script are gone afterwards', async ({ finish, want }) => {
    const { done, script, name } = start('北京市 海淀区&key=evil#x');
    expect(name).toMatch(/^hv_geo_[0-9a-z]+$/);
    expect(typeof win[name]).toBe('function');
    const q = new URL(script.src).searchParams;
    expect([q.get('address'), q.get('key'), q.get('output')]).toEqual(['北京市 海淀区&key=evil#x', 'KEY', 'jsonp']);
    expect(q.getAll('key')).toEqual(['KEY']);
    finish(script, name);
    expect(await done).toEqual(want);
    expect(name in win).toBe(false);
    expect(script.isConnected).toBe(false);
  });

  it('each lookup gets its own callback', async () => {
    const a = start('a');
    const b = start('b');
    expect(a.name).not.toBe(b.name);
    (win[b.name] as (r: unknown) => void)({ status: 1, message: 'b' });
    (win[a.name] as (r: unknown) => void)({ status: 1, message: 'a' });
    expect([await a.done, await b.done]).toEqual([{ ok: false, error: 'a' }, { ok: false, error: 'b' }]);
  });

  it('a name already taken is not reused', () => {
    const taken = { hv_geo_1: 1 } as Record<string, unknown>;
    const seq = [1 / 36, 2 / 36];
    expect(callbackName(taken, () => seq.shift()!)).toBe('hv_geo_2');
  });
});
