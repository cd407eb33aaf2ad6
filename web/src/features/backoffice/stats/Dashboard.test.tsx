// The dashboard over request stubs: each period reloads only its own group,
// and the KPI cards' texts.
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { iconGlyph } from '../../../core/icons';
import { Dashboard, QUICK_TILES } from './Dashboard';
import { kpiCards } from './dashboard';

type Config = { url: string; method: string; params?: Record<string, unknown> };
const apiRequest = vi.hoisted(() => vi.fn<(c: Config) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));
vi.mock('../../../ui/chart/EChart', () => ({ EChart: () => <div className="chart-stub" /> }));

const tailOf = (c: Config) => c.url.replace('/api/workbench/merchant/statistics/', '');

beforeEach(() => {
  apiRequest.mockReset();
  apiRequest.mockImplementation(async (c) => (tailOf(c) === 'main' ? { today: { payPrice: 1.5 }, lastWeekRate: { payPrice: -0.1234 } } : []));
  setFallbackStoreId(101);
});

describe('store dashboard', () => {
  it.each([
    ['商品销售金额排行TOP10', ['main', 'get_merchant_count', 'get_product_sales_price_top', 'order']],
    ['成交用户', ['user', 'user_rate']],
    ['商品加购排行', ['product', 'product_visit', 'product_cart']],
  ])('a period change in %s asks only its group %j again', async (panel, tails) => {
    render(<Dashboard toast={() => undefined} />);
    await waitFor(() => expect(apiRequest).toHaveBeenCalledTimes(9));
    apiRequest.mockClear();
    const head = screen.getByText(panel).closest('.bo-stat-head') as HTMLElement;
    fireEvent.click(within(head).getByText('近7天'));
    await waitFor(() => expect(apiRequest).toHaveBeenCalledTimes(tails.length));
    const calls = apiRequest.mock.calls.map(([c]) => c);
    expect(calls.map(tailOf).sort()).toEqual([...tails].sort());
    for (const c of calls) expect(c.params?.date).toBe(['main', 'get_merchant_count'].includes(tailOf(c)) ? undefined : 'lately7');
    expect(screen.getByText('-12.34% ▼')).toBeTruthy();
  });

  it('reads 关注人数 from fans when likeStore is missing', () => {
    const cards = kpiCards({ today: { payPrice: 2, fans: 7 }, yesterday: { likeStore: 3, fans: 9 }, lastWeekRate: { fans: 0 } });
    expect(cards.map((c) => c.today)).toEqual(['2.00', '0', '0', '7']);
    expect(cards[3]).toMatchObject({ label: '关注人数', unit: '关注店铺', yesterday: '3', rate: { text: '0.00%', arrow: '▲' } });
  });
});

// A quick tile whose icon name has no glyph draws the fallback dot instead.
describe('quick tiles', () => {
  it.each(QUICK_TILES.map(([label, icon]) => ({ label, icon })))('$label draws $icon', ({ icon }) => {
    expect(iconGlyph(icon)).toBeDefined();
  });
});
