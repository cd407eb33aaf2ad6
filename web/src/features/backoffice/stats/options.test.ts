import { describe, expect, it } from 'vitest';
import { listOf, paidOrdersOption, trendOption } from './options';

describe('chart options', () => {
  it('scales the paid-orders axes from the figures', () => {
    const o = paidOrdersOption([{ day: 'a', total: 3, user: 1, pay_price: '120.7' }, { day: 'b', total: 9, user: 2, pay_price: 80 }]);
    expect(o.yAxis).toEqual([
      { type: 'value', name: '订单/支付人数', max: 14 },
      { type: 'value', name: '支付金额', max: 170, min: 80 },
    ]);
    expect((o.series as Array<{ yAxisIndex?: number; name: string }>).map((s) => [s.name, s.yAxisIndex ?? 0])).toEqual([['订单数', 0], ['支付人数', 0], ['支付金额', 1]]);
  });

  it('draws nothing for an empty list', () => {
    expect(paidOrdersOption([]).series).toEqual([]);
    expect(trendOption([], [{ name: 'x', key: 'x' }]).series).toEqual([]);
  });

  it.each([
    [[{ a: 1 }], [{ a: 1 }]],
    [{ list: [{ a: 1 }] }, [{ a: 1 }]],
    [{ data: [{ a: 1 }] }, []],
    [null, []],
  ])('reads %j as the list %j', (reply, rows) => {
    expect(listOf(reply)).toEqual(rows);
  });
});
