import { describe, expect, it } from 'vitest';
import { adjustTarget, batchState, countLines, gapOf, registerBody, shownCountLines } from './stockMath';

describe('stock arithmetic', () => {
  it.each([
    [10, 3, 4, 3],
    [10, 3, 8, 0],
    [0, 5, 0, 0],
  ])('safe %i, stock %i, in transit %i: gap %i', (safe, stock, in_transit, gap) => expect(gapOf({ safe, stock, in_transit })).toBe(gap));

  it.each([
    [null, '长期'], [-1, '已过期'], [0, '临期'], [30, '临期'], [31, '正常'],
  ])('a batch with days %s is %s', (days, text) => expect(batchState(days).text).toBe(text));

  it.each([
    ['其他出库', 5, '', 0, '其他出库 · 报废 / 领用'],
    ['其他入库', 0, ' 赠品 ', 4, '其他入库 · 赠品'],
    ['期初入库', 2, '', 5, '期初入库 · 补货入库'],
  ] as const)('register %s of %i on a stock of 3', (type, qty, party, next, memo) => {
    expect(registerBody({ src_id: 1, unique_key: 'k', stock: 3 }, type, qty, party)).toEqual({ src_id: 1, unique_key: 'k', next_qty: next, reason: '其他', memo });
  });

  it.each([
    [3, 7.8, { target: 7 }],
    [3, -2, { target: 0 }],
    [7, 7.4, { warn: '数量没有变化' }],
  ])('adjusting %i to %s', (current, entered, out) => expect(adjustTarget(current, entered)).toEqual(out));
});

it('a filtered count submits only the shown rows, with the chosen warehouse quantities', () => {
  const rows = Array.from({ length: 50 }, (_, i) => ({ unique_key: `goods:${i}`, name: i < 3 ? `苹果${i}` : `梨${i}`, spec: '', code: '', per_wh: { 主仓库: i === 1 ? 0 : 4, 分仓: 9 }, total: 13 }));
  const lines = countLines(rows, '主仓库');
  const shown = shownCountLines(lines, '苹果', true);
  expect(shown.map((l) => [l.unique_key, l.sys_qty, l.real_qty])).toEqual([['goods:0', 4, 4], ['goods:2', 4, 4]]);
  expect(countLines([{ unique_key: 'x', per_wh: {}, total: 6 }], '分仓')[0].sys_qty).toBe(6);
});
