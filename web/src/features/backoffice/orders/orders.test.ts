import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { replaceBrowserFeatures } from '../../../desktop/browser';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { exportOrders } from './orderExport';
import { pickingSheetHtml, printPickingSheet } from './printSheet';

type Req = { url: string; method: string; params?: Record<string, unknown> };
const apiRequest = vi.hoisted(() => vi.fn<(c: Req) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

describe('导出订单', () => {
  const saved: Array<{ name: string; type: string }> = [];
  let restore: () => void;
  beforeEach(() => {
    apiRequest.mockReset();
    setFallbackStoreId(101);
    saved.length = 0;
    restore = replaceBrowserFeatures({ download: (blob, name) => void saved.push({ name, type: blob.type }) });
  });
  afterEach(() => restore());

  it('120 orders ask pages 1 to 3 of 50 and write 120 data lines', async () => {
    apiRequest.mockImplementation(async (c) => {
      const page = Number(c.params?.page);
      const rows = Array.from({ length: page < 3 ? 50 : 20 }, (_, i) => [`O${(page - 1) * 50 + i}`, 'a"b']);
      return { export: rows, count: 120, title: ['订单编号', '备注'], filename: '订单导出' };
    });
    const toasts: string[] = [];
    const out = await exportOrders('orders', { status: 2 }, [5, 9], (t) => toasts.push(t));
    expect(apiRequest.mock.calls.map(([c]) => [c.url, c.params?.page, c.params?.limit, c.params?.ids, c.params?.status]))
      .toEqual([1, 2, 3].map((p) => ['/api/workbench/order/excel', p, 50, '5,9', 2]));
    expect(saved).toEqual([{ name: '订单导出.csv', type: 'text/csv;charset=utf-8' }]);
    if (!out.ok) throw new Error('no file');
    const lines = out.text.split('\r\n');
    expect(lines).toHaveLength(121);
    expect(lines[1]).toBe('"O0","a""b"');
    expect(toasts).toEqual(['正在导出…', '导出成功']);
  });
});

describe('打印配货单', () => {
  const order = { order_sn: '<b>1</b>', real_name: '<script>alert(1)</script>', pay_price: '9.5', orderProduct: [{ product_num: 2, cart_info: { product: { store_name: 'a&b' } } }] };

  it('escapes every text taken from an order', () => {
    const html = pickingSheetHtml([order]);
    expect(html).not.toContain('<script>alert');
    expect(html).toContain('&lt;script&gt;alert(1)&lt;/script&gt;');
    expect(html).toContain('&lt;b&gt;1&lt;/b&gt;');
    expect(html).toContain('a&amp;b× 2');
    expect(html).toContain('配货单（1 单）');
    expect(html).toContain('<td>9.50</td>');
  });

  it('a refused window prints nothing', () => {
    expect(printPickingSheet([order], () => null)).toBe(false);
  });
});
