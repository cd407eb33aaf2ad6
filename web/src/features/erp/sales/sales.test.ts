import { afterEach, describe, expect, it, vi } from 'vitest';
import { applyFilters, bulkIds, mapRow, mergeSources, NO_FILTERS, ofType, ruleA, timeOf } from './docs';
import { draftRows, extractRows } from './intentRows';
import { addLine, candidates, changeCents, checkoutBody } from './checkout';
import { EXPIRED, MAX_POLLS, openableUrl, POLL_MS, startPolling } from './payAuth';
import { fmtMoney, fromCents } from '../../../list/erp/format';

describe('rule A', () => {
  it.each([
    [{ status: -1, refund_amount: 5 }, '已取消'],
    [{ status: 1, refund_amount: 5 }, '已退款'],
    [{ status: 2, is_refund: 1 }, '已退款'],
    [{ status: 0 }, '待处理'],
    [{ status: 1, picked: 1 }, '待发货'],
    [{ status: 1 }, '待拣货'],
    [{ status: 2 }, '已发货'],
    [{ status: 3 }, '已完成'],
  ])('%j is %s', (r, state) => expect(ruleA(r)).toBe(state));
});

describe('document sources', () => {
  it.each([
    ['mirror', { src_id: 7, order_sn: 'S1', items: [{ product_id: 3 }], total_num: 2, total_price: 9, paid: 1, status: 2, add_time: 5 }, { key: 'mirror-7', no: 'S1', store: '私域小店', product: '#3', amount: 9, pay: '在线支付', state: '已发货', time: 5 }],
    ['erp', { id: 4, order_no: 'E4', remark: '备注', status: 0, add_time: '2024-05-01 10:00:00' }, { store: 'ERP 自有', product: '备注', pay: '账期', state: '待处理', time: new Date(2024, 4, 1, 10).getTime() / 1000 }],
    ['retail', { id: 1, order_no: 'R1', refund_status: 1, total_amount: 3 }, { store: '收银台', product: '零售商品', pay: '现金', state: '已退款' }],
    ['ai', { id: 2, source: 'vision', source_id: 'x9', status: 0 }, { no: 'AI-vision-x9', store: 'Vision 意向', product: 'AI 意向', pay: '待确认', state: '待处理' }],
    ['aftersale', { id: 5, status: 1, items: [{ num: 2 }, { num: 1 }] }, { no: 'AS-5', store: '售后管理', product: '售后单', qty: 3, pay: '退款', state: '已退款' }],
  ] as const)('a %s record', (src, rec, want) => expect(mapRow(src, rec)).toMatchObject(want));

  it('an own order of type 2 is in the AI view and all documents, not in 销售订单; unreadable times are 0', () => {
    const rows = mergeSources({ erp: [{ id: 1, type: 2, add_time: 9 }], mirror: [{ src_id: 2, add_time: 3 }] });
    expect(ofType(rows, 'ai').map((r) => r.key)).toEqual(['erp-1']);
    expect(ofType(rows, 'sale').map((r) => r.key)).toEqual(['mirror-2']);
    expect(ofType(rows, 'all').map((r) => r.key)).toEqual(['erp-1', 'mirror-2']);
    expect(timeOf('not a date')).toBe(0);
  });

  it('filters by state, search in the record and the last days; rows without a time drop out', () => {
    const now = 100 * 86400;
    const rows = mergeSources({ mirror: [{ src_id: 1, status: 0, consignee: 'Alice', add_time: now - 86400 }, { src_id: 2, status: 0, add_time: now - 8 * 86400 }, { src_id: 3, status: 0 }] });
    expect(applyFilters(rows, { ...NO_FILTERS, search: 'alice' }, now).map((r) => r.key)).toEqual(['mirror-1']);
    expect(applyFilters(rows, { ...NO_FILTERS, time: '近 7 天' }, now).map((r) => r.key)).toEqual(['mirror-1']);
    expect(applyFilters(rows, { ...NO_FILTERS, state: '待发货' }, now)).toEqual([]);
  });

  it('a bulk action on a mixed selection sends only the own orders', () => {
    const rows = mergeSources({ mirror: [{ src_id: 1 }], erp: [{ id: 4 }, { id: 0 }], retail: [{ id: 4 }] });
    expect(bulkIds(rows, new Set(['mirror-1', 'erp-4', 'erp-0', 'retail-4']))).toEqual([4]);
    expect(bulkIds(rows, new Set(['mirror-1']))).toEqual([]);
  });
});

describe('checkout', () => {
  const [oil, tea] = candidates([{ id: 1, name: '油', price: 50, skus: [{ unique_key: 'goods:1:a', attr_value: '1L', price: 50 }] }, { id: 2, name: '茶', price: 25 }]);
  it('candidates per SKU or product; the same SKU twice is one line of 2', () => {
    expect([oil.product_name, tea.unique_key]).toEqual(['油 / 1L', 'L1-2']);
    const lines = addLine(addLine([], oil), oil);
    expect(lines).toEqual([{ ...oil, num: 2, subtotal: 100 }]);
  });
  it.each([
    [[], 10, { warn: '请添加至少一条商品' }],
    [[oil, tea, tea], 99.99, { warn: '实收金额不足' }],
  ])('refuses %#', (adds, paid, out) => {
    const lines = adds.reduce(addLine, []);
    expect(checkoutBody(lines, { pay_type: '现金', paid, uid: '', remark: '' })).toEqual(out);
  });
  it('120 paid for 100 due gives ¥20.00 of change', () => {
    const lines = [oil, tea, tea].reduce(addLine, []);
    expect(fmtMoney(fromCents(changeCents(lines, 120)))).toBe('¥20.00');
    expect(checkoutBody(lines, { pay_type: '现金', paid: '120', uid: ' 7 ', remark: '' })).toMatchObject({ body: { paid_amount: 120, uid: '7' } });
  });
});

describe('payment authorisation polling', () => {
  afterEach(() => vi.useRealTimers());
  it.each([
    ['[0,0,1] ends done', [0, 0, 1], 3, 'done'],
    ['state 0 for ever expires after 90 polls', [0], MAX_POLLS + 1, EXPIRED],
    ['state 2 stops with the server\'s text', [2], 1, '未通过'],
  ])('%s', async (_c, states, ticks, end) => {
    vi.useFakeTimers();
    let asked = 0;
    const ask = vi.fn(async () => {
      const status = states[Math.min(asked++, states.length - 1)];
      return { status, status_desc: status === 2 ? '未通过' : '' };
    });
    const seen: string[] = [];
    startPolling(ask, 'wechat_pay', { text: (t) => seen.push(t), done: () => seen.push('done'), stopped: (t) => seen.push(t) });
    for (let i = 0; i < ticks + 2; i++) await vi.advanceTimersByTimeAsync(POLL_MS);
    expect(seen.at(-1)).toBe(end);
    expect(ask).toHaveBeenCalledTimes(Math.min(ticks, MAX_POLLS));
  });
});

it.each([
  ['https://pay.example/x', 'https://pay.example/x'],
  ['HTTP://a', 'HTTP://a'],
  ['javascript:alert(1)', null],
  ['file:///etc/passwd', null],
  [42, null],
])('the authorisation address %s opens as %s', (u, out) => expect(openableUrl(u)).toBe(out));

describe('draft synchronisation rows', () => {
  it.each([
    ['an extracted extract with JSON items', { id: 7, extract_status: 1, nick: '阿明', extract: JSON.stringify({ items: [{ product_id: 3, product_name: '鸡', num: 2 }, { name: '' }] }) },
      [{ source: 'vision', source_id: '7', title: '阿明', text: '鸡×2，商品×1', parsed: [{ product_id: 3, product_name: '鸡', qty: 2 }, { product_name: '', qty: 1 }] }]],
    ['an extract not yet extracted', { id: 8, extract_status: 0, content: 'x' }, []],
    ['an extract whose extract is no object', { id: 9, extract_status: 1, extract: '[1]' }, [{ title: 'Vision #9', text: '{}', parsed: [] }]],
  ])('%s', (_c, x, rows) => expect(extractRows([x])).toMatchObject(rows));
  it('drafts take draft_id or id; one without either is dropped', () => {
    expect(draftRows([{ draft_id: 5, items: [] }, { id: 6, customer_name: '王' }, { customer_name: '无号' }]).map((r) => [r.source_id, r.title]))
      .toEqual([['5', '消息开单草稿'], ['6', '王']]);
  });
});
