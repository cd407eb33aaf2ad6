import { describe, expect, it } from 'vitest';
import { actionBarPlace, dragRect, pixelRatio, releaseRect, showsHandles, toRegion, type Drag, type Rect } from './maskGeometry';

describe('toRegion', () => {
  it.each([
    { name: 'dpr 1.25 rounds 62.5 up', r: { x: 100, y: 50, w: 200, h: 100 }, o: { x: 0, y: 0 }, dpr: 1.25, want: { x: 125, y: 63, w: 250, h: 125 } },
    { name: 'origin left of the primary monitor', r: { x: 10, y: 10, w: 20, h: 20 }, o: { x: -1920, y: 0 }, dpr: 1, want: { x: -1910, y: 10, w: 20, h: 20 } },
    { name: 'negative halves round toward +infinity', r: { x: -0.5, y: -1.5, w: 0.5, h: 1.5 }, o: { x: 0, y: 0 }, dpr: 1, want: { x: 0, y: -1, w: 1, h: 2 } },
    { name: 'fractional page px at dpr 1.5 with an origin', r: { x: 33.3, y: 0.4, w: 8, h: 8 }, o: { x: 1920, y: -200 }, dpr: 1.5, want: { x: 1970, y: -199, w: 12, h: 12 } },
  ])('$name', ({ r, o, dpr, want }) => {
    expect(toRegion(r, o, dpr)).toEqual(want);
  });
});

describe('pixelRatio', () => {
  it.each([
    { reported: 2, want: 2 },
    { reported: 0, want: 1 },
    { reported: undefined, want: 1 },
    { reported: Number.NaN, want: 1 },
    { reported: -1, want: 1 },
  ])('$reported gives $want', ({ reported, want }) => {
    expect(pixelRatio(reported)).toBe(want);
  });
});

describe('dragRect', () => {
  const view = { width: 1000, height: 800 };
  const from: Rect = { x: 100, y: 100, w: 200, h: 100 };
  it.each<{ name: string; drag: Drag; p: { x: number; y: number }; want: Rect | null }>([
    { name: 'no drag', drag: { kind: 'none' }, p: { x: 5, y: 5 }, want: null },
    { name: 'new, down-right', drag: { kind: 'new', start: { x: 10, y: 20 } }, p: { x: 50, y: 70 }, want: { x: 10, y: 20, w: 40, h: 50 } },
    { name: 'new, up-left', drag: { kind: 'new', start: { x: 50, y: 70 } }, p: { x: 10, y: 20 }, want: { x: 10, y: 20, w: 40, h: 50 } },
    { name: 'new, clamped to the window', drag: { kind: 'new', start: { x: 900, y: 700 } }, p: { x: 1200, y: -30 }, want: { x: 900, y: 0, w: 100, h: 700 } },
    { name: 'move is not clamped', drag: { kind: 'move', press: { x: 150, y: 150 }, from }, p: { x: -100, y: 1000 }, want: { x: -150, y: 950, w: 200, h: 100 } },
    { name: 'west handle past the east edge stops 8 wide', drag: { kind: 'resize', dir: 'w', from }, p: { x: 900, y: 0 }, want: { x: 292, y: 100, w: 8, h: 100 } },
    { name: 'east handle left of the west edge keeps 8', drag: { kind: 'resize', dir: 'e', from }, p: { x: 0, y: 0 }, want: { x: 100, y: 100, w: 8, h: 100 } },
    { name: 'north handle below the bottom stops 8 high', drag: { kind: 'resize', dir: 'n', from }, p: { x: 0, y: 500 }, want: { x: 100, y: 192, w: 200, h: 8 } },
    { name: 'south-east grows both', drag: { kind: 'resize', dir: 'se', from }, p: { x: 400, y: 260 }, want: { x: 100, y: 100, w: 300, h: 160 } },
    { name: 'north-west, outside the window', drag: { kind: 'resize', dir: 'nw', from }, p: { x: -20, y: -10 }, want: { x: -20, y: -10, w: 320, h: 210 } },
    { name: 'south-west', drag: { kind: 'resize', dir: 'sw', from }, p: { x: 50, y: 120 }, want: { x: 50, y: 100, w: 250, h: 20 } },
  ])('$name', ({ drag, p, want }) => {
    expect(dragRect(drag, p, view)).toEqual(want);
  });
});

describe('releaseRect and handles', () => {
  const neu: Drag = { kind: 'new', start: { x: 0, y: 0 } };
  it.each([
    { name: '7 × 30 new drag is removed', drag: neu, r: { x: 0, y: 0, w: 7, h: 30 }, want: null },
    { name: '8 × 8 new drag stays', drag: neu, r: { x: 0, y: 0, w: 8, h: 8 }, want: { x: 0, y: 0, w: 8, h: 8 } },
    { name: 'a click without travel leaves nothing', drag: neu, r: null, want: null },
    { name: 'a move keeps whatever size', drag: { kind: 'move', press: { x: 0, y: 0 }, from: { x: 0, y: 0, w: 8, h: 8 } } as Drag, r: { x: 3, y: 3, w: 8, h: 8 }, want: { x: 3, y: 3, w: 8, h: 8 } },
  ])('$name', ({ drag, r, want }) => {
    expect(releaseRect(drag, r)).toEqual(want);
  });

  it.each([
    { w: 39, h: 60, want: false },
    { w: 40, h: 40, want: true },
  ])('handles for $w × $h: $want', ({ w, h, want }) => {
    expect(showsHandles({ x: 0, y: 0, w, h })).toBe(want);
  });
});

describe('actionBarPlace', () => {
  const view = { width: 1000, height: 800 };
  it.each([
    { name: 'below, centred', r: { x: 400, y: 100, w: 200, h: 100 }, want: { cx: 500, top: 212 } },
    { name: 'kept 90 from the left', r: { x: 0, y: 100, w: 40, h: 40 }, want: { cx: 90, top: 152 } },
    { name: 'kept 90 from the right', r: { x: 960, y: 100, w: 40, h: 40 }, want: { cx: 910, top: 152 } },
    { name: 'exactly fits below', r: { x: 400, y: 600, w: 100, h: 138 }, want: { cx: 450, top: 750 } },
    { name: 'above when no room below', r: { x: 400, y: 600, w: 100, h: 139 }, want: { cx: 450, top: 538 } },
    { name: 'never above 8', r: { x: 0, y: 20, w: 1000, h: 780 }, want: { cx: 500, top: 8 } },
  ])('$name', ({ r, want }) => {
    expect(actionBarPlace(r, view)).toEqual(want);
  });
});
