import { describe, expect, it } from 'vitest';
import { isSimpleMode, regionFromQuery } from './query';

describe('regionFromQuery', () => {
  it.each([
    { name: 'all four', search: '?win=capshoot&x=10&y=20&w=300&h=400', want: { x: 10, y: 20, w: 300, h: 400 } },
    { name: 'fractions kept', search: '?x=1.5&y=2&w=3&h=4', want: { x: 1.5, y: 2, w: 3, h: 4 } },
    { name: 'x missing', search: '?y=20&w=300&h=400', want: null },
    { name: 'x zero', search: '?x=0&y=20&w=300&h=400', want: null },
    { name: 'not a number', search: '?x=a&y=20&w=300&h=400', want: null },
    { name: 'negative height', search: '?x=1&y=20&w=300&h=-4', want: null },
    { name: 'empty value', search: '?x=&y=20&w=300&h=400', want: null },
    { name: 'infinite', search: '?x=Infinity&y=20&w=300&h=400', want: null },
  ])('$name', ({ search, want }) => expect(regionFromQuery(search)).toEqual(want));

  it.each([
    { search: '?mode=simple', want: true },
    { search: '?mode=Simple', want: false },
    { search: '', want: false },
  ])('simple mode from "$search"', ({ search, want }) => expect(isSimpleMode(search)).toBe(want));
});
