import { describe, expect, it } from 'vitest';
import { sortAnswer, termsBody, termsText } from './guarantee';

describe('service template terms', () => {
  it('reads each term under any of its names and numbers them', () => {
    expect(termsText([{ value: { guarantee_name: '七天退换' } }, { guarantee_name: '正品' }, { value: '包邮' }])).toBe('1. 七天退换\u30002. 正品\u30003. 包邮');
  });

  it('saves the terms without the empty ones', () => {
    expect(termsBody([' 正品 ', '', '  '])).toEqual([{ guarantee_name: '正品' }]);
  });

  it.each([
    [null, { kind: 'cancel' }],
    ['', { kind: 'invalid' }],
    ['abc', { kind: 'invalid' }],
    [' 12 ', { kind: 'send', sort: 12 }],
    ['0', { kind: 'send', sort: 0 }],
  ])('the sort answer %j is %j', (answer, out) => {
    expect(sortAnswer(answer)).toEqual(out);
  });
});
