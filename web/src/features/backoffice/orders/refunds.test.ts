import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { replaceBrowserFeatures } from '../../../desktop/browser';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { exportRefunds } from './refunds.page';
import { refundCounts, refundLines, refundNotes } from './refundValues';

type Req = { url: string; method: string; params?: Record<string, unknown> };
const apiRequest = vi.hoisted(() => vi.fn<(c: Req) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

describe('导出退款单', () => {
  const saved: string[] = [];
  let restore: () => void;
  beforeEach(() => {
    apiRequest.mockReset();
    setFallbackStoreId(101);
    saved.length = 0;
    restore = replaceBrowserFeatures({ download: (_b, name) => void saved.push(name) });
  });
  afterEach(() => restore());

  it('one request; "a,b" is quoted, a picture tag dropped, a record row read by position', async () => {
    apiRequest.mockResolvedValue({ header: ['单号', '商品', '备注'], export: [['R1', 'a,b', '<img src="x.png">好']], filename: '' });
    apiRequest.mockResolvedValueOnce({ header: ['单号', '商品', '备注'], export: [['R1', 'a,b', '<img src="x.png">好'], { x: 'R2', y: 'c', z: 'd' }] });
    const toasts: string[] = [];
    const out = await exportRefunds({ status: 0 }, (t) => toasts.push(t));
    expect(apiRequest.mock.calls.map(([c]) => [c.url, c.params?.status])).toEqual([['/api/workbench/order/refundorder/excel', 0]]);
    if (!out.ok) throw new Error('no file');
    expect(out.text).toBe('\ufeff单号,商品,备注\nR1,"a,b",好\nR2,c,d');
    expect(saved).toEqual(['退款导出结果.csv']);
    expect(toasts).toEqual(['已导出']);
  });

  it('no rows says so and writes nothing', async () => {
    apiRequest.mockResolvedValue({ header: ['单号'], export: [] });
    const toasts: string[] = [];
    await exportRefunds({}, (t) => toasts.push(t));
    expect(toasts).toEqual(['暂无数据可导出']);
    expect(saved).toEqual([]);
  });
});

describe('a refund row', () => {
  it.each([
    { name: 'presale price first', attr: { presell_price: '8', assist_price: '6', price: '10' }, price: '8' },
    { name: 'then the assist price', attr: { assist_price: '6', price: '10' }, price: '6' },
    { name: 'else the SKU price', attr: { price: '10', sku: '' }, price: '10' },
  ])('unit price: $name', ({ attr, price }) => {
    const r = { refundProduct: [{ refund_num: 2, product: { cart_info: { product: { store_name: '茶' }, productAttr: attr } } }] };
    expect(refundLines(r)).toEqual([{ image: '', name: '茶', sku: (attr as { sku?: string }).sku || '默认', price, num: 2 }]);
  });

  it.each([
    { status: -1, want: ['拒绝原因：太晚', '退款原因：不要了', '状态变更：t'] },
    { status: 0, want: ['退款原因：不要了', '状态变更：t'] },
  ])('notes of status $status', ({ status, want }) => {
    expect(refundNotes({ status, fail_message: '太晚', refund_message: '不要了', status_time: 't' })).toEqual(want);
  });

  it('tab counts come from stat by their keys', () => {
    expect(refundCounts({ stat: { count: 9, audit: 2, refuse: { count: 1 }, cancelled: 0 } })).toEqual({ '': 9, 0: 2, '-1': 1, '-2': 0 });
  });
});
