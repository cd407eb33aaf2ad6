import { describe, expect, it } from 'vitest';
import { rowWindow } from './rowWindow';

describe('rowWindow', () => {
  // view 100 px of 10 px rows = 10 rows in view, 2 more on each side.
  it.each([
    ['a short list is drawn whole', 0, 4, { start: 0, end: 4, before: 0, after: 0 }],
    ['the top of a long list', 0, 625, { start: 0, end: 12, before: 0, after: 6130 }],
    ['a scroll within a row keeps its window', 57, 625, { start: 3, end: 17, before: 30, after: 6080 }],
    ['the bottom', 6150, 625, { start: 613, end: 625, before: 6130, after: 0 }],
    ['a list that shrank under a deep scroll shows its last rows', 6150, 20, { start: 8, end: 20, before: 80, after: 0 }],
    ['an overscroll bounce above the top', -30, 625, { start: 0, end: 12, before: 0, after: 6130 }],
  ])('%s', (_, top, count, want) => {
    expect(rowWindow(top, 100, 10, count, 2)).toEqual(want);
  });

  it('draws every row exactly once across the spacers', () => {
    for (const top of [0, 333, 2999, 6240]) {
      const w = rowWindow(top, 100, 10, 625, 2);
      expect(w.before + (w.end - w.start) * 10 + w.after).toBe(6250);
    }
  });
});
