import { afterEach, describe, expect, it, vi } from 'vitest';
import { forgetThemeReads, mapKey, parseTheme, storeTheme } from './theme';

vi.mock('../../../../core/http', async (orig) => ({
  ...(await orig<typeof import('../../../../core/http')>()),
  apiRequest: vi.fn(async () => ({ theme: '--view-theme: #111;' })),
}));

afterEach(forgetThemeReads);

describe('store theme colours', () => {
  it.each([
    {
      what: 'theme and assist only', text: ' --view-theme: #e93323 ; --view-assist:#ff7900;',
      want: { theme: '#e93323', assist: '#ff7900', priceColor: '#e93323', minorColor: '', bntColor: '#282828', gradient: '#e93323' },
    },
    {
      what: 'the gradient stands in for the assist', text: '--view-theme: #1; --view-gradient: #2; --view-bntColor: #3; color: red',
      want: { theme: '#1', assist: '#2', priceColor: '#1', minorColor: '', bntColor: '#3', gradient: '#2' },
    },
    { what: 'no theme entry', text: '--view-assist: #ff7900;', want: null },
    { what: 'not a text', text: null, want: null },
  ])('$what', ({ text, want }) => {
    expect(parseTheme(text)).toEqual(want);
  });

  it('reads each store once, simultaneous reads sharing the request', async () => {
    const { apiRequest } = await import('../../../../core/http');
    const [a, b] = await Promise.all([storeTheme(101), storeTheme(101)]);
    await storeTheme(101);
    expect(a).toBe(b);
    expect(a?.theme).toBe('#111');
    expect(vi.mocked(apiRequest)).toHaveBeenCalledTimes(1);
    expect(vi.mocked(apiRequest).mock.calls[0][0]).toMatchObject({ url: '/api/admin/customer/101/diy/change_color', method: 'get' });
  });

  it.each([
    { what: 'a key', reply: async () => new Response(JSON.stringify({ status: 200, data: { key: 'K' } })), want: 'K' },
    { what: 'a refusal', reply: async () => new Response(JSON.stringify({ status: 410000, msg: '登录已过期' })), want: '' },
    { what: 'no network', reply: async () => { throw new TypeError('offline'); }, want: '' },
  ])('map key from $what', async ({ reply, want }) => {
    const f = vi.fn(reply);
    expect(await mapKey(f as unknown as typeof fetch)).toBe(want);
    expect((f.mock.calls[0] as unknown[])[0]).toMatch(/\/api\/intention\/map_key$/);
  });
});
