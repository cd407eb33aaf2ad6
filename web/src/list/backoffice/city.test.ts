import { describe, expect, it, vi } from 'vitest';
import { cityList, readRegions } from './city';

const apiRequest = vi.hoisted(() => vi.fn(async (_c: { url: string; params?: unknown }) => [] as unknown));
vi.mock('../../core/http', () => ({ apiRequest }));

describe('readRegions', () => {
  const one = { id: 1, name: '北京', snum: 2 };
  it.each([
    { name: 'bare list', reply: [one], want: [one] },
    { name: 'under data', reply: { data: [one] }, want: [one] },
    { name: 'under list', reply: { list: [{ id: '7', name: '朝阳' }] }, want: [{ id: 7, name: '朝阳', snum: 0 }] },
    { name: 'not a list', reply: { msg: 'x' }, want: [] },
    { name: 'rows without a numeric id dropped', reply: [{ id: 'x', name: 'bad' }, one], want: [one] },
  ])('$name', ({ reply, want }) => expect(readRegions(reply)).toEqual(want));
});

describe('cityList', () => {
  it.each([
    { name: 'a parent id in the path', parent: 11, url: '/api/v2/system/city/lst/11' },
    { name: 'a bad id asks for the top level', parent: -3, url: '/api/v2/system/city/lst/0' },
  ])('$name', async ({ parent, url }) => {
    apiRequest.mockResolvedValueOnce({ data: [{ id: 1, name: 'a', snum: 0 }] });
    expect(await cityList(parent)).toEqual([{ id: 1, name: 'a', snum: 0 }]);
    expect(apiRequest.mock.lastCall?.[0]).toEqual({ url, method: 'get' });
  });
});
