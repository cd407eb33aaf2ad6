import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { mergedIssue } from '../pages/invoice.page';
import { payBody, payFormOf } from './payAccount';
import { invoiceOrderState, profitState } from './rules';
import { TransferApplyDialog } from './TransferDialogs';

type Req = { url: string; method: string; params?: Record<string, unknown>; data?: unknown };
const apiRequest = vi.hoisted(() => vi.fn<(c: Req) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

const unpaid = { order_receipt_id: 1, status: 0, storeOrder: { paid: 0, status: 0 } };
const eligible = { order_receipt_id: 2, status: 0, storeOrder: { paid: 1, status: 1 } };
const issued = { order_receipt_id: 3, status: 1, storeOrder: { paid: 1, status: 5 } };

describe('finance rules', () => {
  it.each([
    { name: 'one eligible and one issued: both ids', rows: [eligible, issued], want: { ids: '2,3' } },
    { name: 'every ticked row, in ticking order', rows: [issued, unpaid, eligible], want: { ids: '3,1,2' } },
    { name: 'none may be issued', rows: [unpaid, issued], want: { refusal: '请勾选可开票的订单（未开票且已支付）' } },
    { name: 'nothing ticked', rows: [], want: { refusal: '请勾选可开票的订单（未开票且已支付）' } },
  ])('合并开票: $name', ({ rows, want }) => {
    expect(mergedIssue(rows)).toEqual(want);
  });

  it.each([
    [{ storeOrder: { paid: 0, status: 0 } }, '待付款'],
    [{ storeOrder: { paid: 1, status: 2 } }, '待发货'],
    [{ storeOrder: { paid: 1, status: 9 } }, '-'],
    [{ status: -2, error_msg: '余额不足' }, ['分账失败', '失败原因：余额不足']],
    [{ status: 1, profitsharing_time: '2024-05-01' }, ['已分账', '分账时间：2024-05-01']],
    [{ status: 7 }, ['7', '']],
  ])('state texts %#', (row, want) => {
    expect('storeOrder' in row ? invoiceOrderState(row) : profitState(row)).toEqual(want);
  });

  it('the transfer account posts the chosen type and only its fields, missing ones empty', () => {
    const form = payFormOf([{
      type: 'radio', field: 'financial_type', value: 2, options: [{ value: 1, label: '银行卡' }, { value: 2, label: '微信' }],
      control: [
        { value: 1, rule: [{ type: 'input', field: 'bank_code', title: '银行账号', value: '6222' }] },
        { value: 2, rule: [{ type: 'input', field: 'wechat', title: '微信号', props: { placeholder: '请输入微信号' } }, { type: 'frame', field: 'wechat_code', title: '收款二维码' }] },
      ],
    }]);
    expect(form.byType['2'].map((f) => [f.field, f.input, f.placeholder])).toEqual([['wechat', true, '请输入微信号'], ['wechat_code', false, '']]);
    expect(payBody(form, { ...form.values, wechat: 'wx1' })).toEqual({ financial_type: 2, wechat: 'wx1', wechat_code: '' });
  });
});

describe('申请转账', () => {
  beforeEach(() => {
    apiRequest.mockReset();
    apiRequest.mockResolvedValue(null);
    setFallbackStoreId(101);
  });

  it.each(['0', 'abc', '', '-5'])('the amount %j is refused with no request', async (amount) => {
    const toast = vi.fn();
    render(<TransferApplyDialog toast={toast} onDone={() => undefined} onClose={() => undefined} />);
    fireEvent.change(document.querySelector('input[name="extract_money"]')!, { target: { value: amount } });
    fireEvent.click(screen.getByText('确定'));
    expect(toast).toHaveBeenCalledWith('请输入正确的转账金额', 'warning');
    expect(apiRequest).not.toHaveBeenCalled();
  });

  it('a good amount posts the flat form', async () => {
    const toast = vi.fn();
    render(<TransferApplyDialog toast={toast} onDone={() => undefined} onClose={() => undefined} />);
    fireEvent.change(document.querySelector('input[name="extract_money"]')!, { target: { value: ' 12.5 ' } });
    fireEvent.click(screen.getByText('支付宝'));
    fireEvent.click(screen.getByText('确定'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith('申请已提交', 'success'));
    const c = apiRequest.mock.calls[0][0];
    expect([c.url, String(c.data)]).toEqual(['/api/workbench/financial/create', 'extract_money=12.5&financial_type=3&mark=']);
  });
});
