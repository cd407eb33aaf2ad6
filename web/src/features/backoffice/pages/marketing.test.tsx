// The marketing lists where the row decides what is offered, and the coupon
// edit that must keep what the server's form leaves out.
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { ListPage } from '../../../list/ListPage';
import { couponList } from './coupon.page';
import { presellList, assistProductList } from './marketing.page';

type Config = { url: string; method: string; params?: Record<string, unknown>; data?: unknown };
const apiRequest = vi.hoisted(() => vi.fn<(c: Config) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

const heads = (c: HTMLElement) => Array.from(c.querySelectorAll('thead th')).map((th) => th.textContent);

describe('marketing lists', () => {
  beforeEach(() => {
    apiRequest.mockReset();
    setFallbackStoreId(101);
  });

  it('定金预售 shows one more column than 全款预售, and a running presale has no delete', async () => {
    apiRequest.mockImplementation(async (c) => (c.url.endsWith('/lst') && c.url.includes('presell')
      ? { list: [{ product_presell_id: 1, presell_status: 1 }, { product_presell_id: 2, presell_status: 2 }], count: 2, stat: { all: 2, down: 0 } }
      : { list: [], count: 0 }));
    const { container } = render(<ListPage def={presellList} toast={() => undefined} />);
    await waitFor(() => expect(container.querySelector('tr[data-id="2"]')).toBeTruthy());
    const full = heads(container).length;
    expect(screen.getByText('全款预售(2)')).toBeTruthy();
    expect(container.querySelector('tr[data-id="1"] .bo-link.danger')).toBeNull();
    expect(container.querySelector('tr[data-id="2"] .bo-link.danger')?.textContent).toBe('删除');
    fireEvent.click(screen.getByText(/^定金预售/));
    await waitFor(() => expect(apiRequest.mock.calls.at(-1)?.[0].params?.presell_type).toBe(2));
    expect(heads(container).length).toBe(full + 1);
  });

  it('an approved assist product of a running campaign has no delete; a failed review or an ended one does', async () => {
    apiRequest.mockImplementation(async (c) => (c.url.includes('assist/lst')
      ? { list: [{ product_assist_id: 1, product_status: 1, assist_status: 1 }, { product_assist_id: 2, product_status: -1, assist_status: 1 }, { product_assist_id: 3, product_status: 1, assist_status: 2 }], count: 3 }
      : { list: [], count: 0 }));
    const { container } = render(<ListPage def={assistProductList} toast={() => undefined} />);
    await waitFor(() => expect(container.querySelector('tr[data-id="3"]')).toBeTruthy());
    expect(['1', '2', '3'].map((id) => !!container.querySelector(`tr[data-id="${id}"] .bo-link.danger`))).toEqual([false, true, true]);
  });

  it('editing a coupon posts its face value and period, not the defaults', async () => {
    const row = { coupon_id: 7, title: '满100减20', type: 0, coupon_price: '20.00', use_type: 1, use_min_price: '100.00', coupon_type: 1, use_start_time: '2024-06-01 00:00:00', use_end_time: '2024-06-30 23:59:59', status: 1 };
    apiRequest.mockImplementation(async (c) => {
      if (c.url.endsWith('store/coupon/lst')) return { list: [row], count: 1 };
      if (c.url.endsWith('update/7/form')) return { rule: [{ field: 'title', value: '满100减20' }] };
      return null;
    });
    const toast = vi.fn();
    const { container } = render(<ListPage def={couponList} toast={toast} />);
    await waitFor(() => expect(container.querySelector('tr[data-id="7"]')).toBeTruthy());
    fireEvent.click(screen.getByText('编辑'));
    fireEvent.click(await screen.findByText('发布'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith('发布成功', 'success'));
    const post = apiRequest.mock.calls.map(([c]) => c).find((c) => c.method === 'post')!;
    expect(post.url).toBe('/api/workbench/store/coupon/update/7');
    const body = Object.fromEntries(post.data as URLSearchParams);
    expect(body).toMatchObject({ coupon_price: '20', use_min_price: '100', coupon_type: '1', use_start_time: '["2024-06-01 00:00:00","2024-06-30 23:59:59"]' });
  });
});
