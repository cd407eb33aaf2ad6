import { describe, expect, it } from 'vitest';
import { CARD_COLORS, statCards, statIcon, verifier, verifyState } from './verifyRecords';

describe('核销记录', () => {
  it.each([
    ['iconfont icon-order', 'order'],
    ['el-icon-goods el-icon-order', 'goods'],
    ['finance-edit', 'finance'],
    ['', 'cooperation'],
    [undefined, 'cooperation'],
  ])('class %s has the icon %s', (cls, icon) => expect(statIcon(cls)).toBe(icon));

  it('cards cycle through the five colour pairs', () => {
    const cards = statCards(Array.from({ length: 6 }, (_, i) => ({ count: i, field: '单', name: `n${i}`, className: '' })));
    expect(cards.map((c) => c.color)).toEqual([...CARD_COLORS, CARD_COLORS[0]]);
    expect(cards[1]).toMatchObject({ count: '1', unit: '单', name: 'n1' });
  });

  it.each([
    { row: { paid: 1, verifyService: { nickname: '小王' } }, by: '小王', state: '已核销' },
    { row: { paid: 1, status: -1 }, by: '管理员核销', state: '已退款' },
    { row: { paid: 0, status: -1, refunding: 2 }, by: '--', state: '部分退款' },
  ])('verifier $by, state $state', ({ row, by, state }) => {
    expect([verifier(row), verifyState(row)]).toEqual([by, state]);
  });
});
