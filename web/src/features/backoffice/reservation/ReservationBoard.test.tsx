import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { ymd } from './board';
import { ReservationBoard } from './ReservationBoard';

type Req = { url: string; method: string; params?: Record<string, unknown> };
const apiRequest = vi.hoisted(() => vi.fn<(c: Req) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

const REPLY = {
  count: 1,
  list: [
    { staffs_id: 0, name: 'x', orders: [] },
    { staffs_id: 1, name: '王师傅', orders: [{ order_id: 7, order_type: 0, status: 1, real_name: '张三', user_phone: '139', user_address: '南山', productInfo: { store_name: '保洁', reservation_start: '10:00', reservation_end: '10:10' } }] },
  ],
};

describe('预约服务', () => {
  beforeEach(() => {
    apiRequest.mockReset();
    apiRequest.mockImplementation(async (c) => (c.url.endsWith('service/list') ? REPLY : null));
    setFallbackStoreId(101);
  });

  it('asks for today with every status, draws the booking in its row, and asks again when a check changes', async () => {
    render(<ReservationBoard toast={() => undefined} />);
    const block = await screen.findByTitle('张三 139 保洁');
    expect([block.style.left, block.style.width]).toEqual(['1202px', '60px']);
    expect(screen.getByText('未分配')).toBeTruthy();
    expect(apiRequest.mock.calls[0][0].params).toMatchObject({ page: 1, limit: 100, order_type: 4, reservation_date: ymd(new Date()), reservation_status: [1, 2, 3, 4, 5, 20] });
    fireEvent.click(screen.getByLabelText('已完成'));
    await waitFor(() => expect(apiRequest.mock.calls.at(-1)![0].params?.reservation_status).toEqual([1, 20]));
    fireEvent.click(block);
    await waitFor(() => expect(apiRequest.mock.calls.some(([c]) => c.url.endsWith('order/detail/7'))).toBe(true));
  });
});
