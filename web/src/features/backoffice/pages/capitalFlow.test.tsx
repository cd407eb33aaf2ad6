import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { replaceBrowserFeatures } from '../../../desktop/browser';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { ListPage } from '../../../list/ListPage';
import { capitalFlowPage, exportCapitalFlow, flowCells } from './capitalFlow.page';

type Req = { url: string; method: string; params?: Record<string, unknown> };
const apiRequest = vi.hoisted(() => vi.fn<(c: Req) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

const ROWS = [
  { financial_record_id: 1, financial_record_sn: 'FR1', order_sn: 'O1', order_id: 11, orderInfo: { transaction_id: 'T1' }, create_time: '2024-05-01 10:00:00', user_info: '小明', financial_type: 'order', pay_type: 1, financial_pm: 1, number: '99.00' },
  { financial_record_id: 2, financial_record_sn: 'FR2', order_sn: 'O2', create_time: '2024-05-02 11:00:00', user_info: '说"好",的', financial_type: 'mer_accoubts', pay_type: 3, financial_pm: 0, number: '10.50' },
  { financial_record_id: 3, financial_record_sn: 'FR3', financial_type: 'brokerage_x', pay_type: 9, financial_pm: 0 },
];

describe('capital flow', () => {
  beforeEach(() => {
    apiRequest.mockReset();
    setFallbackStoreId(101);
  });

  it.each([
    { name: 'an order payment', row: ROWS[0], want: ['O1', 'FR1', 'T1', '2024-05-01 10:00:00', '小明', '订单支付', '微信', '+99.00'] },
    { name: 'a store account takes its own number', row: ROWS[1], want: ['FR2', 'FR2', '', '2024-05-02 11:00:00', '说"好",的', '商户账目', '线下支付', '-10.50'] },
    { name: 'unknown kinds as they come, no amount is 0', row: ROWS[2], want: ['', 'FR3', '', '', '', 'brokerage_x', '9', '-0'] },
  ])('cells: $name', ({ row, want }) => {
    expect(flowCells(row)).toEqual(want);
  });

  describe('列表导出', () => {
    const saved: Array<{ name: string; blob: Blob }> = [];
    let restore: () => void;
    beforeEach(() => {
      saved.length = 0;
      restore = replaceBrowserFeatures({ download: (blob, name) => void saved.push({ blob, name }) });
    });
    afterEach(() => restore());

    it('asks pages of 50 with the applied filters and writes the fixed header and quoted rows', async () => {
      const many = Array.from({ length: 60 }, (_, i) => ({ ...ROWS[0], financial_record_sn: `FR${i}` }));
      apiRequest.mockImplementation(async (c) => {
        const p = Number(c.params?.page);
        return { list: [...ROWS.slice(0, 2), ...many].slice((p - 1) * 50, p * 50), count: 62 };
      });
      const toast = vi.fn();
      const got = await exportCapitalFlow({ date: ['2024-05-01', '2024-05-31'], user: ' 小明 ', 'user.by': 'nickname', order_sn: '', pay_type: '1' }, toast);
      expect(apiRequest.mock.calls.map(([c]) => [c.url, c.params])).toEqual([1, 2].map((page) => [
        '/api/workbench/financial_record/list',
        { date: '2024/05/01-2024/05/31', nickname: '小明', pay_type: '1', page, limit: 50, mer_id: 101 },
      ]));
      expect(toast.mock.calls.map((c) => c[0])).toEqual(['正在导出…', '已导出']);
      expect(saved.map((s) => [s.name, s.blob.type])).toEqual([['资金流水.csv', 'text/csv;charset=utf-8']]);
      if (!got.ok) throw new Error('no file');
      const lines = got.text.split('\n');
      expect(lines.slice(0, 3)).toEqual([
        '\ufeff订单号,交易流水号,第三方交易单号,交易时间,对方信息,交易类型,支付方式,收支金额（元）',
        '"O1","FR1","T1","2024-05-01 10:00:00","小明","订单支付","微信","+99.00"',
        '"FR2","FR2","","2024-05-02 11:00:00","说""好"",的","商户账目","线下支付","-10.50"',
      ]);
      expect(lines).toHaveLength(63);
    });

    it('stops at 20 pages: 1 200 matching rows give 1 000 lines', async () => {
      apiRequest.mockImplementation(async (c) => ({ list: Array.from({ length: 50 }, (_, i) => ({ ...ROWS[0], financial_record_sn: `P${String(c.params?.page)}-${i}` })), count: 1200 }));
      const got = await exportCapitalFlow({}, () => undefined);
      expect(apiRequest).toHaveBeenCalledTimes(20);
      if (!got.ok) throw new Error('no file');
      expect(got.text.split('\n')).toHaveLength(1001);
    });

    it.each([
      { name: 'no rows', reply: async () => ({ list: [], count: 0 }), toasts: ['正在导出…', '没有可导出数据'] },
      { name: 'a failed request', reply: async () => Promise.reject(new Error('服务器错误')), toasts: ['正在导出…', '导出失败：服务器错误'] },
    ])('$name writes nothing', async ({ reply, toasts }) => {
      apiRequest.mockImplementation(reply);
      const toast = vi.fn();
      await exportCapitalFlow({}, toast);
      expect([toast.mock.calls.map((c) => c[0]), saved.length]).toEqual([toasts, 0]);
    });
  });

  it('shows the detail dialog of a row, and a failed load empties the table', async () => {
    let fail = false;
    apiRequest.mockImplementation(async () => (fail ? Promise.reject(new Error('x')) : { list: ROWS, count: 3 }));
    render(<ListPage def={capitalFlowPage} toast={() => undefined} />);
    const amount = await screen.findByText('+99.00');
    expect(amount.className).toBe('bo-money-in');
    expect(screen.getByText('-10.50').className).toBe('bo-money-out');

    fireEvent.click(screen.getAllByText('详情')[1]);
    const dialog = screen.getByRole('dialog');
    expect(within(dialog).getByText('资金流水 · 详情')).toBeTruthy();
    const facts = [...dialog.querySelectorAll('.bo-detail-row')].map((r) => [r.querySelector('dt')!.textContent, r.querySelector('dd')!.textContent]);
    expect(facts).toEqual([
      ['交易流水号', 'FR2'], ['订单号', 'FR2'], ['交易类型', '商户账目'], ['支付方式', '线下支付'],
      ['金额', '10.50'], ['收支方向', '支出'], ['对方信息', '说"好",的'], ['交易时间', '2024-05-02 11:00:00'],
    ]);
    fireEvent.click(within(dialog).getByLabelText('close'));

    // A row of an order opens the order's drawer, which reads the order by its id.
    fireEvent.click(screen.getAllByText('详情')[0]);
    expect(await screen.findByRole('dialog', { name: '订单详情' })).toBeTruthy();
    await waitFor(() => expect(apiRequest.mock.calls.some(([c]) => c.url.includes('/order/detail/11'))).toBe(true));
    fireEvent.click(within(screen.getByRole('dialog', { name: '订单详情' })).getByLabelText('close'));

    fail = true;
    fireEvent.click(screen.getByText('搜索'));
    await waitFor(() => expect(screen.getByText('暂无数据')).toBeTruthy());
  });
});
