import { describe, expect, it } from 'vitest';
import { readStyle, stepStyle } from './categoryStyle';

describe('category-page style', () => {
  it.each([
    [{ id: 7, value: { index: 3 } }, { id: 7, index: 3 }],
    [{ id: 7, value: { index: 6 } }, { id: 7, index: 0 }],
    [{ id: 7, value: { index: -1 } }, { id: 7, index: 0 }],
    [{ value: { index: '2' } }, { id: undefined, index: 2 }],
    [null, { id: undefined, index: 0 }],
  ])('%j reads as %j', (reply, style) => {
    expect(readStyle(reply)).toEqual(style);
  });

  it.each([[0, -1, 5], [5, 1, 0], [2, 1, 3]] as const)('from %i by %i goes to %i', (from, by, to) => {
    expect(stepStyle(from, by)).toBe(to);
  });
});
