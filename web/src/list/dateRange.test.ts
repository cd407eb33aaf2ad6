import { describe, expect, it } from 'vitest';
import { encodeDateRange, type DateEncoding } from './dateRange';

describe('encodeDateRange', () => {
  const both = ['2024-05-01', '2024-05-31'];
  it.each<{ name: string; enc: DateEncoding; range: string[] | undefined; want: Record<string, unknown> }>([
    { name: 'slash with both ends', enc: 'slash', range: both, want: { date: '2024/05/01-2024/05/31' } },
    { name: 'slash with a start only sends nothing', enc: 'slash', range: ['2024-05-01', ''], want: {} },
    { name: 'slash without a range', enc: 'slash', range: undefined, want: {} },
    { name: 'dashTrim keeps the dashes', enc: 'dashTrim', range: both, want: { date: '2024-05-01-2024-05-31' } },
    { name: 'dashTrim start alone goes by itself', enc: 'dashTrim', range: ['2024-05-01', ''], want: { date: '2024-05-01' } },
    { name: 'dashTrim end alone goes by itself', enc: 'dashTrim', range: ['', '2024-05-31'], want: { date: '2024-05-31' } },
    { name: 'dashTrim with neither end', enc: 'dashTrim', range: ['', ''], want: {} },
    { name: 'spaced with both ends', enc: 'spaced', range: both, want: { date: '2024-05-01 - 2024-05-31' } },
    { name: 'spaced with an end only sends nothing', enc: 'spaced', range: ['', '2024-05-31'], want: {} },
    { name: 'pair as two keys', enc: 'pair', range: both, want: { date_start: '2024-05-01', date_end: '2024-05-31' } },
    { name: 'pair with a start only', enc: 'pair', range: ['2024-05-01', ''], want: { date_start: '2024-05-01' } },
    { name: 'list of both ends', enc: 'list', range: both, want: { date: ['2024-05-01', '2024-05-31'] } },
    { name: 'list with one end sends nothing', enc: 'list', range: ['2024-05-01'], want: {} },
  ])('$name', ({ enc, range, want }) => {
    expect(encodeDateRange(enc, 'date', range)).toEqual(want);
  });
});
