import { describe, expect, it } from 'vitest';
import { wheelAcross } from './Panels';

function bar(scrollWidth: number, clientWidth: number, scrollLeft = 0): HTMLElement {
  const el = document.createElement('div');
  Object.defineProperty(el, 'scrollWidth', { value: scrollWidth });
  Object.defineProperty(el, 'clientWidth', { value: clientWidth });
  el.scrollLeft = scrollLeft;
  return el;
}

describe('the store group bar takes the wheel sideways', () => {
  it.each([
    { name: 'a turn down moves right', w: 3000, c: 800, at: 0, dx: 0, dy: 100, left: 100, moved: true },
    { name: 'a turn up at the start stays', w: 3000, c: 800, at: 0, dx: 0, dy: -100, left: 0, moved: false },
    { name: 'stops at the end of 32 groups', w: 3000, c: 800, at: 2150, dx: 0, dy: 100, left: 2200, moved: true },
    { name: 'a sideways swipe counts when larger', w: 3000, c: 800, at: 500, dx: -60, dy: 10, left: 440, moved: true },
    { name: 'a bar that fits does not move', w: 800, c: 800, at: 0, dx: 0, dy: 100, left: 0, moved: false },
  ])('$name', ({ w, c, at, dx, dy, left, moved }) => {
    const el = bar(w, c, at);
    expect(wheelAcross(el, dx, dy)).toBe(moved);
    expect(el.scrollLeft).toBe(left);
  });
});
