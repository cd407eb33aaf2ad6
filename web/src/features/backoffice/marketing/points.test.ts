import { describe, expect, it } from 'vitest';
import { INTEGRAL_RULES, clampRule, integralConfigOf, pointsProductBody, pointsProductRefusal, stepRule } from './points';
import { isPictureField, parseParam, parseProps, topicDefaults, topicRefusal } from './topic';

const rule = (key: string) => INTEGRAL_RULES.find((r) => r.key === key)!;

describe('points rules', () => {
  it.each([
    ['integral_pay_max_rate', '1.5', 1],
    ['integral_pay_max_rate', '-0.3', 0],
    ['integral_pay_max_rate', '0.456', 0.46],
    ['integral_pay_max_rate', 'abc', 0],
    ['integral_order_rate', '2.345', 2.35],
    ['integral_order_max', '-5', 0],
    ['integral_order_max', '12.7', 12.7],
  ])('%s typed %s → %s', (key, typed, want) => {
    expect(clampRule(rule(key), typed)).toBe(want);
  });

  it.each([
    ['integral_pay_max_rate', 0.95, 1, 1],
    ['integral_pay_max_rate', 1, 1, 1],
    ['integral_pay_max_rate', 0.05, -1, 0],
    ['integral_order_rate', 0.2, 1, 0.3],
    ['integral_order_max', 0, -1, 0],
  ] as const)('%s at %s stepped %s → %s', (key, at, dir, want) => {
    expect(stepRule(rule(key), at, dir)).toBe(want);
  });

  it('takes only known keys over the defaults; null keeps the default', () => {
    expect(integralConfigOf({ integral_money: 100, integral_freeze: null, other: 1, status: 0 })).toMatchObject({ integral_money: 100, integral_freeze: 0, status: 0, rule: '' });
    expect(integralConfigOf({ other: 1 })).not.toHaveProperty('other');
  });
});

describe('points product', () => {
  const ok = { store_name: '积分杯', integral: '100', price: '0', stock: '5' };
  it.each([
    [{ ...ok, store_name: ' ' }, '请输入商品标题'],
    [{ ...ok, integral: '0' }, '请输入兑换积分（≥1 的整数）'],
    [{ ...ok, integral: '1.5' }, '请输入兑换积分（≥1 的整数）'],
    [{ ...ok, stock: '' }, '请输入库存'],
    [{ ...ok, stock: '-1' }, '请输入库存'],
    [ok, null],
  ])('%o → %s', (v, want) => {
    expect(pointsProductRefusal(v)).toBe(want);
  });

  it('sends numbers, 0 for empty ones, and no specifications', () => {
    expect(pointsProductBody({ ...ok, cate_id: '', sort: '' })).toMatchObject({ integral: 100, price: 0, stock: 5, cate_id: 0, sort: 0, spec_type: 0, attr: [], attr_value: [] });
  });
});

describe('topic fields', () => {
  it.each([
    ['required = true', { required: true }],
    ['required=true maxlength=20', { required: true, maxLength: 20 }],
    ["defaultValue = '春季专场'", { required: false, defaultValue: '春季专场' }],
    ['defaultValue="夏" required =false', { required: false, defaultValue: '夏' }],
    ['', { required: false }],
  ])('props %s', (props, want) => {
    expect(parseProps(props)).toEqual(want);
  });

  it('reads radio options split at the first colon, a bare value as both', () => {
    expect(parseParam('1:开启\n0:关闭:备注\n\nvip')).toEqual([{ value: '1', label: '开启' }, { value: '0', label: '关闭:备注' }, { value: 'vip', label: 'vip' }]);
  });

  it.each([
    [{ field: 'title', type: 'input' }, false],
    [{ field: 'cover', type: 'banner' }, true],
    [{ field: 'topPIC', type: 'input' }, true],
    [{ field: 'imgs', type: 'input' }, true],
  ])('%o is a picture field: %s', (f, want) => {
    expect(isPictureField({ name: 'x', ...f })).toBe(want);
  });

  it('a required images field with an empty list blocks saving', () => {
    const fields = [{ field: 'title', name: '标题', type: 'input', props: "defaultValue='新'" }, { field: 'pics', name: '图集', type: 'images', props: 'required = true' }];
    const v = topicDefaults(fields);
    expect(v).toMatchObject({ title: '新', pics: [], sort: 0, status: 1 });
    expect(topicRefusal(fields, v)).toBe('请填写「图集」');
    expect(topicRefusal(fields, { ...v, pics: ['a.png'] })).toBeNull();
  });
});
