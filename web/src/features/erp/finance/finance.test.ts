import { describe, expect, it } from 'vitest';
import { afterAction, customerCheck, reverseAction, tagsOf } from './finance';

describe('finance rules', () => {
  it.each([
    [{ uid: 0, name: '' }, '请填写客户 UID'],
    [{ uid: '', name: '城东' }, '请填写客户 UID'],
    [{ uid: 5, name: '  ' }, '请填写客户名称'],
    [{ uid: '5', name: '城东' }, null],
  ])('the customer %o checks to %s', (v, warn) => expect(customerCheck(v)).toBe(warn));

  it.each([
    [{ tags: ' 大客户,，月结 , ' }, ['大客户', '月结']],
    [{ tags_arr: ['a', ''] }, ['a']],
    [{}, []],
  ])('tags of %o', (v, tags) => expect(tagsOf(v)).toEqual(tags));

  it.each([[0, '处理'], [1, '确认入库'], [2, '确认退款'], [3, '查看']])('an after-sales document in state %s offers %s', (s, text) => expect(afterAction(s).text).toBe(text));
  it.each([[0, '质检'], [1, '质检'], [2, '跟进'], [3, '查看']])('a reverse document in state %s offers %s', (s, text) => expect(reverseAction(s).text).toBe(text));
});
