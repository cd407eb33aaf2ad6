import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { ListPage } from '../../../list/ListPage';
import { promoterGiftList } from '../pages/promoter.page';
import { LevelForm, UploadTile } from './PromoterDialogs';
import { clampTyped, commissionType, taskLines } from './promoter';

type Config = { url: string; method: string; params?: Record<string, unknown>; data?: unknown };
const apiRequest = vi.hoisted(() => vi.fn<(c: Config) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

describe('level numbers', () => {
  it.each([
    ['150', 1, 100, 100],
    ['a', 1, 100, 1],
    ['', 0, 100, 0],
    ['-3', 0, 100, 0],
    ['42', 1, 100, 42],
  ])('typing %s into [%s, %s] shows %s', (typed, lo, hi, want) => {
    expect(clampTyped(typed, lo, hi)).toBe(want);
  });

  it('clamps while typing in the dialog', () => {
    const page = { toast: vi.fn(), reload: vi.fn(), confirm: () => true } as never;
    const { container } = render(<LevelForm row={null} page={page} busy={false} save={async () => true} close={() => undefined} ruleFields={{ spread_num: '推广人数' }} />);
    const input = (name: string) => container.querySelector(`input[name="${name}"]`) as HTMLInputElement;
    fireEvent.change(input('extension_one'), { target: { value: '150' } });
    fireEvent.change(input('level'), { target: { value: 'x' } });
    fireEvent.change(input('rule.spread_num'), { target: { value: '101' } });
    expect([input('extension_one').value, input('level').value, input('rule.spread_num').value]).toEqual(['100', '1', '100']);
  });

  it('lists only the tasks above 0, by label or key; an unknown commission type shows as it comes', () => {
    expect(taskLines({ spread_num: 3, pay_num: 0, other: 2 }, { spread_num: '推广人数' })).toEqual(['推广人数 3', 'other 2']);
    expect(commissionType('order_two')).toBe('二级佣金');
    expect(commissionType('bonus')).toBe('bonus');
  });
});

describe('gift bags', () => {
  beforeEach(() => {
    apiRequest.mockReset();
    setFallbackStoreId(101);
  });

  it('switching one off removes it; the picker sets one on and it joins the list', async () => {
    const gift = new Set([1]);
    const products = [{ product_id: 1, store_name: '礼包一' }, { product_id: 2, store_name: '商品二' }];
    apiRequest.mockImplementation(async (c) => {
      const set = /set_gift_bag\/(\d+)$/.exec(c.url);
      if (set) {
        const on = new URLSearchParams(c.data as URLSearchParams).get('is_gift_bag') === '1';
        if (on) gift.add(Number(set[1]));
        else gift.delete(Number(set[1]));
        return null;
      }
      const want = Number(c.params?.is_gift_bag) === 1;
      const list = products.filter((p) => gift.has(p.product_id) === want);
      return { list, count: list.length };
    });
    const toast = vi.fn();
    const { container } = render(<ListPage def={promoterGiftList} toast={toast} />);
    await waitFor(() => expect(container.querySelector('tr[data-id="1"]')).toBeTruthy());
    fireEvent.click(container.querySelector('tr[data-id="1"] [role="switch"], tr[data-id="1"] button')!);
    await waitFor(() => expect(container.querySelector('tr[data-id="1"]')).toBeNull());
    expect(toast).toHaveBeenCalledWith('操作成功', 'success');

    fireEvent.click(screen.getByText('添加礼包'));
    const dialog = await screen.findByRole('dialog');
    await waitFor(() => expect(within(dialog).getByText('商品二')).toBeTruthy());
    fireEvent.click(within(dialog.querySelector('tr[data-id="2"]') as HTMLElement).getByText('设为礼包'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith('已设为分销礼包', 'success'));
    await waitFor(() => expect(container.querySelector('.bo-page[data-page="promoterGift"] tr[data-id="2"]')).toBeTruthy());
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('picture upload', () => {
  it('a 6 MB picture is refused before any request', async () => {
    apiRequest.mockReset();
    const toast = vi.fn();
    const { container } = render(<UploadTile value="" set={() => undefined} toast={toast} />);
    const input = container.querySelector('input[type=file]') as HTMLInputElement;
    const big = new File([new Uint8Array(6 * 1024 * 1024)], 'bg.png', { type: 'image/png' });
    Object.defineProperty(input, 'files', { value: [big], configurable: true });
    fireEvent.change(input);
    await waitFor(() => expect(toast).toHaveBeenCalledWith('图片不能超过 5MB', 'warning'));
    expect(apiRequest).not.toHaveBeenCalled();
  });
});
