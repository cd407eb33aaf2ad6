import { afterEach, describe, expect, it } from 'vitest';
import { setErpRequest } from '../../../list/erp/api';
import { unitLine } from './detail';
import { channelPrice, publish } from './spread';

afterEach(() => setErpRequest(null));

describe('distribution', () => {
  it.each([[10, 15, 11.5], [10, 0, 10], [19.99, 10, 21.99], [0.1, 5, 0.11]])('base %s at %s%% is %s', (base, rate, price) => {
    expect(channelPrice(base, rate)).toBe(price);
  });

  it('publishes product by product in the targets\' order and counts one failure', async () => {
    const seen: string[] = [];
    setErpRequest(async (c) => {
      const b = new URLSearchParams(c.data as URLSearchParams);
      seen.push(`${b.get('product_id')} ${b.get('platform') ?? 'store'}`);
      if (b.get('product_id') === '2' && b.get('platform') === 'xhs') throw new Error('类目未映射');
      return {};
    });
    const r = await publish([{ id: 1, name: '油', price: 10 }, { id: 2, name: '茶', price: 20 }], ['xhs', 'store', 'douyin'], 0);
    expect([r.ok, r.failed]).toEqual([5, 1]);
    expect(seen).toEqual(['1 store', '1 douyin', '1 xhs', '2 store', '2 douyin', '2 xhs']);
    expect(r.lines[5]).toBe('茶 → 小红书：类目未映射');
  });
});

it.each([
  [{}, '件'],
  [{ unit_name: '箱', aux_unit: '瓶', aux_rate: 12, weight: 6, tax_rate: 13 }, '箱（1箱=12瓶） · 6kg · 税率13%'],
  [{ unit_name: '瓶', volume: 0.002 }, '瓶 · 0.002m³'],
])('the detail\'s unit line of %o is %s', (p, line) => expect(unitLine(p)).toBe(line));
