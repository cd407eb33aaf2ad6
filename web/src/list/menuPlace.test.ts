import { describe, expect, it } from 'vitest';
import { menuPlace } from './menuPlace';

const view = { width: 1200, height: 800 };
const menu = { width: 120, height: 200 };

describe('menuPlace', () => {
  it.each([
    { name: 'room below: under the link, right-aligned', link: { top: 100, bottom: 120, left: 500, right: 540 }, want: { top: 120, left: 420 } },
    { name: 'less than 260 px below: above the link', link: { top: 560, bottom: 580, left: 500, right: 540 }, want: { top: 360, left: 420 } },
    { name: 'at the right edge: kept 8 px inside', link: { top: 100, bottom: 120, left: 1150, right: 1198 }, want: { top: 120, left: 1072 } },
    { name: 'at the left edge: not past it', link: { top: 100, bottom: 120, left: 0, right: 40 }, want: { top: 120, left: 0 } },
  ])('$name', ({ link, want }) => expect(menuPlace(link, menu, view)).toEqual(want));
});
