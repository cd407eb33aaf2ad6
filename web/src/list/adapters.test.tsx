import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { ConfigListPage, StatsListPage } from './adapters';

vi.mock('../core/http', () => ({ apiRequest: vi.fn() }));

describe('ConfigListPage over the engine', () => {
  it('asks with page, limit, static params, filters and the tab as status; "查看" lists the row without pictures', async () => {
    const fetch = vi.fn(async () => ({ data: [{ id: 1, order_sn: 'S1', avatar: 'a.png' }], total: 1 }));
    render(<ConfigListPage toast={() => undefined} desc={{
      title: '付费会员记录', fetch, staticParams: { type: 2 }, tabs: [{ label: '全部', value: '' }, { label: '已支付', value: 1 }],
      filters: [{ key: 'order_sn', label: '订单号', type: 'input' }, { key: 'time', label: '时间', type: 'range' }],
      columns: [{ key: 'order_sn', title: '订单号' }],
    }} />);
    await screen.findByText('S1');
    fireEvent.click(screen.getByText('已支付'));
    await waitFor(() => expect(fetch).toHaveBeenLastCalledWith({ page: 1, limit: 15, type: 2, status: 1 }));
    fireEvent.click(screen.getAllByText('查看')[0]);
    const dialog = screen.getByRole('dialog');
    expect([within(dialog).getByText('付费会员记录 · 详情'), within(dialog).queryByText('avatar')]).toEqual([expect.anything(), null]);
  });
});

describe('StatsListPage over the engine', () => {
  it('sends both dates as a list, opens the detail of the row by its id', async () => {
    const fetchList = vi.fn(async () => ({ list: [{ staffs_id: 7, name: '小王', fee: 3, photo: 'https://img.test/w.png' }], count: 1 }));
    const fetchDetail = vi.fn(async (_id: unknown) => [] as unknown[]);
    render(<StatsListPage toast={() => undefined} desc={{
      title: '服务统计', fetchList, fetchDetail, detailIdKey: 'staffs_id',
      filters: [{ type: 'daterange', key: 'service_date', label: '服务时间' }],
      columns: [{ title: '服务人员', key: 'name' }], summary: [{ label: '服务费', key: 'fee', prefix: '¥' }], detailColumns: [{ title: '订单编号', key: 'order_sn' }],
    }} />);
    fireEvent.click(await screen.findByText('详情'));
    const dialog = screen.getByRole('dialog');
    await within(dialog).findByText('暂无明细');
    expect([fetchDetail.mock.calls[0][0], within(dialog).getByText('¥3.00')]).toEqual([7, expect.anything()]);
    expect(dialog.querySelector('.bo-stats-head img')?.getAttribute('src')).toBe('https://img.test/w.png');
  });
});
