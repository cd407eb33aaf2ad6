import { describe, expect, it } from 'vitest';
import { filterQuery } from '../../../list/definePage';
import { customersList } from '../pages/customers.page';
import { searchRecordList } from '../pages/searchRecord.page';
import { labelRuleText, ruleRange, searcher } from './rules';

describe('customer pages', () => {
  it.each([
    { row: { type: 1, min: '0.00', max: '0.00' }, text: '从未支付的客户', range: ['0.00', '0.00'] },
    { row: { type: 0, min: '0.00', max: '0.00' }, text: '从未支付的客户', range: ['0', '0'] },
    { row: { type: 1, min: '10.50', max: '99.00' }, text: '订单金额在 10.50 - 99.00 的客户', range: ['10.50', '99.00'] },
    { row: { type: 0, min: '3.00', max: '10.00' }, text: '支付订单数在 3 - 10 的客户', range: ['3', '10'] },
  ])('automatic label rule $row.type $row.min–$row.max', ({ row, text, range }) => {
    expect([labelRuleText(row), ruleRange(row)]).toEqual([text, range]);
  });

  it.each([
    { row: { uid: 0, content: 'x' }, want: { uid: '未知', nickname: '未知', type: '未知' } },
    { row: { uid: 7, user: { nickname: '小明', user_type: 'routine' } }, want: { uid: '7', nickname: '小明', type: '小程序' } },
    { row: { uid: 8, user: { nickname: '', user_type: 'weird' } }, want: { uid: '8', nickname: '未知', type: 'weird' } },
  ])('search record user cells %#', ({ row, want }) => {
    expect(searcher(row)).toEqual(want);
  });

  it.each([
    { name: 'a one-ended visit range sends no user_time', def: customersList, applied: { user_time: ['2024-05-01', ''] }, want: {} },
    { name: 'both ends are spaced', def: customersList, applied: { user_time: ['2024-05-01', '2024-05-31'] }, want: { user_time: '2024-05-01 - 2024-05-31' } },
    { name: 'the user text goes under the chosen key', def: customersList, applied: { user: ' 138 ', 'user.by': 'phone', sex: '0' }, want: { phone: '138', sex: '0' } },
    { name: 'a search word and a user name side by side', def: searchRecordList, applied: { keyword: '茶', user: '小明' }, want: { keyword: '茶', nickname: '小明' } },
  ])('$name', ({ def, applied, want }) => {
    expect(filterQuery(def, applied)).toEqual(want);
  });

});
