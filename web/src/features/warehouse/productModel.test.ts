import { describe, expect, it } from 'vitest';
import {
  emptyForm, fillAll, filterRows, formOf, pushNotice, pushPlan, recombine, saveBody, TEMPLATE_TEXT, toRow, type EditorForm,
} from './productModel';
import { parseProduct } from './warehouseApi';

describe('push rules', () => {
  it.each([
    ['no store chosen', [], [], { kind: 'none' }],
    ['new stores only', [101], [101, 102, 103], { kind: 'push', ids: [102, 103] }],
    ['a second save of the same choice pushes nothing', [101, 102], [101, 102], { kind: 'nothing-new' }],
    ['unticking keeps the copy and pushes nothing', [101, 102], [101], { kind: 'nothing-new' }],
  ])('%s', (_n, before, chosen, plan) => expect(pushPlan(before, chosen)).toEqual(plan));

  it.each([
    ['a partial failure shows only the errors', { success: 1, fail: 2, errors: ['店铺102已存在同编码商品', '店铺103已关闭'] }, 3,
      { kind: 'error', text: '店铺102已存在同编码商品；店铺103已关闭' }],
    ['all pushed', { success: 2, fail: 0, errors: [] }, 2, { kind: 'success', text: '已推送 2 条到 2 家店' }],
  ])('%s', (_n, r, stores, want) => expect(pushNotice(r, stores)).toEqual(want));
});

describe('the import template', () => {
  it('starts with a byte-order mark and the Chinese header, one product on two rows', () => {
    const bytes = new TextEncoder().encode(TEMPLATE_TEXT);
    expect([...bytes.slice(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    const lines = TEMPLATE_TEXT.slice(1).trim().split('\r\n');
    expect(lines[0]).toBe('商品名称,商品编码,分类,品牌,规格,标准售价,进货价,划线价,库存,单位,状态');
    expect(lines).toHaveLength(4);
    expect(lines[2].split(',').slice(0, 2)).toEqual(lines[3].split(',').slice(0, 2));
    expect(lines.slice(2).map((l) => l.split(',')[9])).toEqual(['件', '件']);
  });
});

const multi = (over: Partial<EditorForm> = {}): EditorForm => {
  const groups = [{ name: '颜色', values: ['红', '蓝'] }, { name: '尺寸', values: ['M'] }];
  return { ...emptyForm(), name: ' T恤 ', multi: true, groups, skus: recombine(groups, []), ...over };
};

describe('the editor', () => {
  it.each<[string, EditorForm, unknown]>([
    ['a blank name', { ...emptyForm(), name: ' ' }, { error: '请填写商品名称' }],
    ['multiple without combinations', multi({ skus: [] }), { error: '请至少添加一个规格组，并填写规格值' }],
    ['single, empty numbers are 0 and ask before ¥0 on sale', { ...emptyForm(), name: '鸡', price: '', cost: '12.5' },
      { body: { name: '鸡', barcode: '', cate_id: 0, brand_id: 0, status: 1, spec_type: 0, price: 0, cost: 12.5, stock: 0 }, zeroPrice: true }],
    ['off sale at ¥0 asks nothing', { ...emptyForm(), id: 7, name: '鸡', on: false },
      { body: { id: 7, name: '鸡', barcode: '', cate_id: 0, brand_id: 0, status: 2, spec_type: 0, price: 0, cost: 0, stock: 0 }, zeroPrice: false }],
  ])('%s', (_n, form, want) => expect(saveBody(form)).toEqual(want));

  it('multiple: SKUs in order, the first SKU\'s price and cost, stock 0', () => {
    const f = multi();
    f.skus = fillAll(f.skus, { price: '59.9', cost: '', stock: '5' });
    f.skus[1] = { ...f.skus[1], barcode: ' B2 ' };
    const r = saveBody(f);
    expect(r).toMatchObject({ zeroPrice: false, body: { name: 'T恤', spec_type: 1, price: 59.9, cost: 0, stock: 0 } });
    expect('body' in r && r.body.skus).toEqual([
      { attr_value: { 颜色: '红', 尺寸: 'M' }, price: 59.9, cost: 0, stock: 5, bar_code: '', image: '', sku: '' },
      { attr_value: { 颜色: '蓝', 尺寸: 'M' }, price: 59.9, cost: 0, stock: 5, bar_code: 'B2', image: '', sku: '' },
    ]);
  });

  it('opens a stored multi-spec product with its groups, and a single one from its first SKU', () => {
    const p = parseProduct({ id: 3, name: 'T恤', spec_type: 1, status: 1, skus: [
      { attr_value: { 尺寸: 'M' }, price: 59, cost: 32, stock: 1 }, { attr_value: { 尺寸: 'L' }, price: 61, cost: 32, stock: 2 }] });
    expect(formOf(p)).toMatchObject({ multi: true, groups: [{ name: '尺寸', values: ['M', 'L'] }], skus: [{ price: '59' }, { price: '61' }] });
    expect(formOf(parseProduct({ id: 4, name: '鸡', skus: [{ attr_value: {}, price: 88, cost: 60, stock: 9 }] })))
      .toMatchObject({ multi: false, price: '88', cost: '60', stock: '9' });
  });
});

describe('the board', () => {
  const rows = [
    parseProduct({ id: 1, name: '清远鸡', barcode: 'P1', cate_id: 1, pushed_mer_ids: [101] }),
    parseProduct({ id: 2, name: 'T恤', barcode: 'P2', cate_id: 2, brand_id: 5, pushed_mer_ids: [101, 102] }),
  ].map((p) => toRow(p, [{ id: 1, cate_name: '生鲜' }, { id: 2, cate_name: '服装' }], [{ id: 5, brand_name: '衡岫制衣' }]));
  it.each([
    ['name', { text: '鸡', cate: null, store: null }, [1]],
    ['the meta line', { text: '衡岫制衣', cate: null, store: null }, [2]],
    ['category', { text: '', cate: 1, store: null }, [1]],
    ['store', { text: '', cate: null, store: 102 }, [2]],
    ['all filters at once', { text: 'P', cate: 2, store: 101 }, [2]],
  ])('filters by %s', (_n, f, ids) => expect(filterRows(rows, f).map((r) => r.id)).toEqual(ids));
});
