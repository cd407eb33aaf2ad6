import { describe, expect, it } from 'vitest';
import { readAllStep, readAllText } from './alerts';
import { chooseDays, choosePlan, grossTotal, planOf, reportCsvRows, shareUrl, snapshotOf, webAddress } from './report';

describe('report rules', () => {
  it('the gross total sums in cents: 26.7 in the row, 27 in the subtitle; 0 without sales', () => {
    expect(grossTotal([{ amount: 100, cost: 70, profit: 30 }, { amount: 50, cost: 40, profit: 10 }])).toEqual({ amount: 150, cost: 110, profit: 40, margin: 26.7, rate: 27 });
    expect(grossTotal([{ amount: 0.1, profit: 0.2 }, { amount: 0.2, profit: 0.1 }]).amount).toBe(0.3);
    expect(grossTotal([])).toMatchObject({ margin: 0, rate: 0 });
  });

  it('a plan of 14 days sets the range; a chip of 30 afterwards clears the plan; clearing the picker keeps the days', () => {
    const plans = [planOf({ id: 4, name: '双周', config: '{"days":14}' })];
    const picked = choosePlan({ days: 30, plan: null }, plans, 4);
    expect(picked).toEqual({ days: 14, plan: 4 });
    expect(chooseDays(picked, 30)).toEqual({ days: 30, plan: null });
    expect(choosePlan(picked, plans, null)).toEqual({ days: 14, plan: null });
  });

  it.each([
    ['rs+1/30', 'app://pages/index.html?erp_share=rs%2B1%2F30'],
    ['a b&c', 'app://pages/index.html?erp_share=a%20b%26c'],
  ])('the token %s is encoded in the share address', (t, url) => expect(shareUrl('app://pages/index.html', t)).toBe(url));

  it.each([
    ['https://example.com/n1', 'https://example.com/n1'],
    ['http://a.b/', 'http://a.b/'],
    ['javascript:alert(1)', null],
    ['file:///etc/passwd', null],
    ['qrc:/index.html', null],
    ['', null],
  ])('the address %s opens as %s', (v, out) => expect(webAddress(v)).toBe(out));

  it('the CSV has the shown sections, filtered by name, without the stock warnings', () => {
    const cards = { gross: [{ name: '油', qty: 1, amount: 10, cost: 7, profit: 3, margin: 30 }, { name: '米', qty: 1 }], aging: [{ range: '0-30天', qty: 2, amount: 5 }], abc: [{ name: '油', value: 9, pct: 100, grade: 'A' }], top_sales: [] };
    expect(reportCsvRows(cards, '', '油')).toEqual([
      ['油', '销量1 销售额10 成本7 毛利3 毛利率30%'], ['0-30天', '数量2 金额5'], ['油', '库存金额9 累计占比100% 等级A'],
    ]);
    expect(reportCsvRows(cards, 'aging', '')).toEqual([['0-30天', '数量2 金额5']]);
  });

  it('"全部已读" with no alerts marks nothing; the notice counts what the server updated, else what was sent', () => {
    expect(readAllStep([])).toEqual({ warn: '暂无预警项' });
    expect(readAllStep([{ key: 'a' }, { key: 'b' }])).toEqual({ keys: ['a', 'b'] });
    expect(readAllText({ updated: 1 }, 2)).toBe('已标记 1 条为已读');
    expect(readAllText({}, 2)).toBe('已标记 2 条为已读');
  });
});

it.each([
  ['the snapshot itself', { name: '双周', days: 14, expire_at: 1, data: { kpi: {} } }],
  ['the snapshot in an envelope', { status: 200, data: { name: '双周', days: 14, expire_at: 1, data: { kpi: {} } } }],
])('%s keeps its name and its own overview', (_c, reply) => expect(snapshotOf(reply)).toEqual({ name: '双周', days: 14, expire_at: 1, data: { kpi: {} } }));
