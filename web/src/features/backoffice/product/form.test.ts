import { describe, expect, it } from 'vitest';
import { addSlides, checkForm, formFromEdit, newForm, paramsFromTemplate, productBody, type ProductForm } from './form';
import { buildCombos, freshRow } from './sku';

const filled = (over: Partial<ProductForm> = {}): ProductForm => ({
  ...newForm(0), store_name: 'T恤', mer_cate_id: [1], unit_name: '件', image: 'a.png', slider_image: ['a.png'],
  single: { ...freshRow(), price: 10, stock: 3 }, ...over,
});
const multi = (price: number, stock: number): Partial<ProductForm> => {
  const specs = [{ value: '颜色', detail: [{ value: '红', pic: '' }, { value: '蓝', pic: '' }] }];
  return { spec_type: 1, specs, attrValue: buildCombos(specs, []).map((r) => ({ ...r, price, stock })) };
};

describe('the checks of 保存, in order', () => {
  it.each<[string, Partial<ProductForm>, string | null]>([
    ['a filled product passes', {}, null],
    ['several specs with stock 0 pass', multi(5, 0), null],
    ['one spec with stock 0 fails', { single: { ...freshRow(), price: 10, stock: 0 } }, '请填写库存'],
    ['a price of 0 fails', multi(0, 1), '请填写每个规格的售价'],
    ['an empty price fails before the stock', { single: { ...freshRow(), price: '', stock: 0 } }, '请填写每个规格的售价'],
    ['no combination', { spec_type: 1, specs: [], attrValue: [] }, '请至少生成一个规格'],
    ['timed shelf without a time', { is_show: 2 }, '请选择定时上架时间'],
    ['no carousel', { slider_image: [] }, '请上传商品轮播图'],
    ['no cover', { image: '', slider_image: [] }, '请上传商品封面图'],
    ['no unit', { unit_name: ' ', image: '' }, '请选择/输入单位'],
    ['no category', { mer_cate_id: [], unit_name: '' }, '请选择商户商品分类'],
    ['the name comes first', { store_name: '', mer_cate_id: [] }, '请输入商品名称'],
  ])('%s', (_n, over, want) => expect(checkForm(filled(over))).toBe(want));
});

describe('the body and the form', () => {
  it.each([
    { is_show: 2, time: '2024-06-01T08:30', want: '2024-06-01 08:30:00' },
    { is_show: 1, time: '2024-06-01T08:30', want: '' },
    { is_show: 0, time: '', want: '' },
  ])('shelf mode $is_show sends the time "$want"', ({ is_show, time, want }) => {
    expect(productBody(filled({ is_show, auto_on_time: time }), 'add').auto_on_time).toBe(want);
  });

  it('reads edit data: labels as text, a copy named " 副本", one spec taking the first row, extra settings kept', () => {
    const data = { type: 7, store_name: '帐篷', mer_labels: '3,5', spec_type: 0, attrValue: [{ price: '20', stock: 4, detail: { 规格: '默认' } }], rent_unit: 2, need_contact: 1 };
    const f = formFromEdit(data, 'copy');
    expect([f.store_name, f.mer_labels, f.single.price, f.single.attr_arr, f.rent_unit, f.need_contact]).toEqual(['帐篷 副本', [3, 5], '20', [], 2, 1]);
    const body = productBody(f, 'copy');
    expect([body.is_copy, body.attrValue, body.rent_unit]).toEqual([1, [expect.objectContaining({ price: 20, stock: 4 })], 2]);
  });

  it('cuts the carousel to 10', () => {
    const three = ['1', '2', '3'];
    const twelve = Array.from({ length: 12 }, (_, i) => `n${i}`);
    expect(addSlides(three, twelve)).toEqual([...three, ...twelve.slice(0, 7)]);
  });

  it('a parameter template without parameters keeps the rows', () => {
    const rows = [{ name: '产地', values: ['云南'], sort: 0 }];
    expect(paramsFromTemplate(rows, { template_value: [] })).toBe(rows);
    expect(paramsFromTemplate(rows, { template_value: [{ name: '重量', values: ['1kg'] }] })).toEqual([{ name: '重量', values: ['1kg'], sort: 0, required: 0 }]);
  });
});
