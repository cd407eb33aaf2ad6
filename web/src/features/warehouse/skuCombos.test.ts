import { describe, expect, it } from 'vitest';
import { groupsOf, skuCombinations, toCents, type SkuRow, type SpecGroup } from './skuCombos';

const attrs = (rows: SkuRow[]) => rows.map((r) => Object.values(r.attr).join('/'));

describe('SKU combinations', () => {
  it.each<[string, SpecGroup[], string[]]>([
    ['颜色 × 尺寸, first group slowest', [{ name: '颜色', values: ['红', '蓝'] }, { name: '尺寸', values: ['M'] }], ['红/M', '蓝/M']],
    ['three by two', [{ name: 'a', values: ['1', '2', '3'] }, { name: 'b', values: ['x', 'y'] }], ['1/x', '1/y', '2/x', '2/y', '3/x', '3/y']],
    ['an empty third group empties them', [{ name: '颜色', values: ['红', '蓝'] }, { name: '尺寸', values: ['M'] }, { name: '材质', values: [''] }], []],
    ['an empty nameless group empties them too', [{ name: '颜色', values: ['红'] }, { name: '', values: ['  '] }], []],
    ['a nameless group with values is ignored', [{ name: '颜色', values: ['红'] }, { name: ' ', values: ['x'] }], ['红']],
    ['no named group, none', [{ name: '', values: ['x'] }], []],
    ['values are trimmed, blanks skipped', [{ name: ' 颜色 ', values: [' 红 ', '', '蓝'] }], ['红', '蓝']],
  ])('%s', (_n, groups, want) => expect(attrs(skuCombinations(groups))).toEqual(want));

  it('keeps the rows that remain when a value goes, new ones start at zero', () => {
    const before = skuCombinations([{ name: '颜色', values: ['红', '蓝'] }, { name: '尺寸', values: ['M'] }])
      .map((r, i) => ({ ...r, price: 1000 + i, cost: 500, stock: 3, barcode: `B${i}` }));
    const after = skuCombinations([{ name: '颜色', values: ['蓝', '绿'] }, { name: '尺寸', values: ['M'] }], before);
    expect(after).toEqual([
      { attr: { 颜色: '蓝', 尺寸: 'M' }, price: 1001, cost: 500, stock: 3, barcode: 'B1' },
      { attr: { 颜色: '绿', 尺寸: 'M' }, price: 0, cost: 0, stock: 0, barcode: '' },
    ]);
  });

  it('a stored product opens with its groups in order of first appearance', () => {
    const skus = [{ attr: { 颜色: '红', 尺寸: 'M' } }, { attr: { 颜色: '红', 尺寸: 'L' } }, { attr: { 颜色: '蓝', 尺寸: 'M' } }];
    expect(groupsOf(skus)).toEqual([{ name: '颜色', values: ['红', '蓝'] }, { name: '尺寸', values: ['M', 'L'] }]);
  });

  it.each([['12.5', 1250], ['', 0], ['abc', 0], ['0.1', 10], ['19.99', 1999], [3, 300]] as const)('%s yuan is %i cents', (t, c) => expect(toCents(t)).toBe(c));
});
