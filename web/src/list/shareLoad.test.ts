import { describe, expect, it, vi } from 'vitest';
import { shareLoad } from './shareLoad';

describe('shareLoad', () => {
  it.each([
    ['a reply', (n: number) => Promise.resolve(n), 'resolves'],
    ['a failure', (n: number) => Promise.reject(new Error(`failed ${n}`)), 'rejects'],
  ] as const)('calls made together share one load and %s; a call after it loads again', async (_, reply, how) => {
    let n = 0;
    const load = vi.fn(() => reply(++n));
    const shared = shareLoad(load);
    const [a, b] = [shared(), shared()];
    expect(load).toHaveBeenCalledTimes(1);
    expect(a).toBe(b);
    await (how === 'resolves' ? expect(a).resolves.toBe(1) : expect(a).rejects.toThrow('failed 1'));
    await Promise.resolve();
    const c = shared();
    expect(load).toHaveBeenCalledTimes(2);
    await (how === 'resolves' ? expect(c).resolves.toBe(2) : expect(c).rejects.toThrow('failed 2'));
  });
});
