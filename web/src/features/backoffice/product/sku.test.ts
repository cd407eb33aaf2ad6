import { describe, expect, it } from 'vitest';
import { applyBatch, blankBatchRow, buildCombos, freshRow, rowBody, type Spec } from './sku';

const spec = (value: string, ...values: string[]): Spec => ({ value, detail: values.map((v) => ({ value: v, pic: '' })) });

describe('buildCombos', () => {
  it.each([
    { name: 'two specs, a blank value skipped', specs: [spec('颜色', '红', '蓝'), spec('尺码', 'S', 'M', ' ')], want: [['红', 'S'], ['红', 'M'], ['蓝', 'S'], ['蓝', 'M']] },
    { name: 'a spec without values gives no rows', specs: [spec('颜色', '红'), spec('尺码', '')], want: [] },
    { name: 'no spec gives one empty row', specs: [], want: [[]] },
  ])('$name', ({ specs, want }) => {
    const rows = buildCombos(specs, []);
    expect(rows.map((r) => r.attr_arr)).toEqual(want);
    if (want.length === 4) expect(rows[1].detail).toEqual({ 颜色: '红', 尺码: 'M' });
  });

  it('keeps the typed fields of rows whose whole combination still exists', () => {
    const specs = [spec('颜色', '红', '蓝'), spec('尺码', 'S', 'M')];
    const rows = buildCombos(specs, []).map((r, i) => ({ ...r, price: 10 + i, stock: 5 }));
    const renamed = buildCombos([specs[0], spec('尺码', 'S', 'L')], rows);
    expect(renamed.map((r) => [r.attr_arr.join('/'), r.price])).toEqual([['红/S', 10], ['红/L', 0], ['蓝/S', 12], ['蓝/L', 0]]);
    // A prefix of an old combination is another combination.
    expect(buildCombos([spec('颜色', '红', '蓝')], rows).map((r) => r.price)).toEqual([0, 0]);
  });
});

describe('the batch row and the row body', () => {
  it('copies the typed fields and the picture into every row, leaving the combination', () => {
    const rows = buildCombos([spec('颜色', '红', '蓝')], []).map((r) => ({ ...r, cost: 3 }));
    const out = applyBatch({ ...blankBatchRow(), price: '9.9', image: 'p.png', bar_code: ' ' }, rows);
    expect(out.map((r) => [r.attr_arr[0], r.price, r.cost, r.image, r.bar_code])).toEqual([['红', '9.9', 3, 'p.png', ''], ['蓝', '9.9', 3, 'p.png', '']]);
  });

  it('sends numbers as numbers, unreadable input as 0', () => {
    const b = rowBody({ ...freshRow(), price: '12.5', stock: '', weight: 'abc', bar_code: 'C1' });
    expect([b.price, b.stock, b.weight, b.bar_code, b.is_show]).toEqual([12.5, 0, 0, 'C1', 1]);
  });
});
