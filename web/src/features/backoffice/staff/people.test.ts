import { describe, expect, it } from 'vitest';
import { productLines } from '../pages/statistics.page';
import { DELIVERY_PERSON, personRefusal, SERVICE_STAFF, type PersonValues } from './PersonDialog';
import { addKeyword, sortNumber } from './people';

const person = (over: Partial<PersonValues>): PersonValues => ({ uid: '9', photo: '', name: '王师傅', phone: '13700000001', remark: '', sort: '', status: true, ...over });

describe('people pages', () => {
  it.each([
    { v: {}, kind: DELIVERY_PERSON, want: null },
    { v: { phone: '23700000001' }, kind: DELIVERY_PERSON, want: '请输入正确的手机号' },
    { v: { phone: '1370000000' }, kind: DELIVERY_PERSON, want: '请输入正确的手机号' },
    { v: { name: ' ' }, kind: DELIVERY_PERSON, want: '请输入姓名' },
    { v: { uid: '' }, kind: DELIVERY_PERSON, want: null },
    { v: { uid: '' }, kind: SERVICE_STAFF, want: '请输入关联用户ID' },
  ])('person dialog %#', ({ v, kind, want }) => {
    expect(personRefusal(person(v), kind)).toBe(want);
  });

  it.each([
    [['发货'], ' 快递 ', ['发货', '快递']],
    [['发货'], '发货', ['发货']],
    [['发货'], '  ', ['发货']],
  ])('keyword chips %j + %j', (words, typed, want) => {
    expect(addKeyword(words, typed)).toEqual(want);
  });

  it.each([['3', 3], ['abc', 0], ['', 0]])('sort %j', (v, want) => expect(sortNumber(v)).toBe(want));

  it('statistics details give one row per product line, counting by the first line', () => {
    const rows = productLines([{ order_sn: 'a', orderProduct: [{ product_name: 'x', product_num: 2 }, { product_name: 'y', product_num: 5 }] }], (o) => o);
    expect(rows.map((r) => [(r.product as { product_name: string }).product_name, r.product_num])).toEqual([['x', 2], ['y', 2]]);
  });
});
