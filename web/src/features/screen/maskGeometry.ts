// Geometry of the selection mask, free of React and the DOM: the drag rules in
// page (CSS) pixels of the mask window, and the conversion of a page rectangle to
// a screen Region in physical pixels. The mask window covers the primary monitor
// exactly, so page px × device pixel ratio + the snapshot's origin = screen px.

export interface Rect { x: number; y: number; w: number; h: number }
export interface Point { x: number; y: number }
/** A screen rectangle in physical pixels of the virtual screen. */
export interface Region { x: number; y: number; w: number; h: number }

/** Smallest selection that counts, in page px, each way. */
export const MIN_SELECTION = 8;
/** Handles show from this size on, in page px, each way. */
export const HANDLES_FROM = 40;

export type HandleDir = 'nw' | 'n' | 'ne' | 'e' | 'se' | 's' | 'sw' | 'w';
/** The eight handles, as fractions of the rectangle's width and height. */
export const HANDLES: ReadonlyArray<{ dir: HandleDir; fx: number; fy: number }> = [
  { dir: 'nw', fx: 0, fy: 0 },
  { dir: 'n', fx: 0.5, fy: 0 },
  { dir: 'ne', fx: 1, fy: 0 },
  { dir: 'e', fx: 1, fy: 0.5 },
  { dir: 'se', fx: 1, fy: 1 },
  { dir: 's', fx: 0.5, fy: 1 },
  { dir: 'sw', fx: 0, fy: 1 },
  { dir: 'w', fx: 0, fy: 0.5 },
];

export type Drag =
  | { kind: 'none' }
  | { kind: 'new'; start: Point }
  | { kind: 'move'; press: Point; from: Rect }
  | { kind: 'resize'; dir: HandleDir; from: Rect };

/** The page's device pixel ratio; 1 when the page reports 0 or none. */
export function pixelRatio(reported: number | undefined | null): number {
  return typeof reported === 'number' && Number.isFinite(reported) && reported > 0 ? reported : 1;
}

/**
 * Page rectangle → screen Region. Math.round rounds halves toward positive
 * infinity, so 62.5 becomes 63 and −0.5 becomes 0.
 */
export function toRegion(r: Rect, origin: Point, dpr: number): Region {
  // "+ 0" turns the −0 of Math.round(−0.4) into 0.
  const round = (v: number) => Math.round(v) + 0;
  return {
    x: round(origin.x + r.x * dpr),
    y: round(origin.y + r.y * dpr),
    w: round(r.w * dpr),
    h: round(r.h * dpr),
  };
}

export function isSelection(r: Rect | null): r is Rect {
  return r !== null && r.w >= MIN_SELECTION && r.h >= MIN_SELECTION;
}

export function showsHandles(r: Rect): boolean {
  return r.w >= HANDLES_FROM && r.h >= HANDLES_FROM;
}

const clamp = (v: number, lo: number, hi: number) => Math.min(Math.max(v, lo), hi);

/** The rectangle while the pointer is at `p`; null when no drag is under way. */
export function dragRect(drag: Drag, p: Point, view: { width: number; height: number }): Rect | null {
  switch (drag.kind) {
    case 'none':
      return null;
    case 'new': {
      const px = clamp(p.x, 0, view.width);
      const py = clamp(p.y, 0, view.height);
      const s = drag.start;
      return { x: Math.min(s.x, px), y: Math.min(s.y, py), w: Math.abs(px - s.x), h: Math.abs(py - s.y) };
    }
    case 'move': {
      const f = drag.from;
      return { x: f.x + p.x - drag.press.x, y: f.y + p.y - drag.press.y, w: f.w, h: f.h };
    }
    case 'resize': {
      let { x, y, w, h } = drag.from;
      const right = x + w;
      const bottom = y + h;
      if (drag.dir.includes('w')) {
        x = Math.min(p.x, right - MIN_SELECTION);
        w = right - x;
      }
      if (drag.dir.includes('e')) w = Math.max(MIN_SELECTION, p.x - x);
      if (drag.dir.includes('n')) {
        y = Math.min(p.y, bottom - MIN_SELECTION);
        h = bottom - y;
      }
      if (drag.dir.includes('s')) h = Math.max(MIN_SELECTION, p.y - y);
      return { x, y, w, h };
    }
  }
}

/** What is left when the button is released: a new drag below the minimum removes it. */
export function releaseRect(drag: Drag, r: Rect | null): Rect | null {
  if (drag.kind === 'new' && !isSelection(r)) return null;
  return r;
}

const BAR_HALF = 90;
const BAR_GAP = 12;
const BAR_ROOM = 50;

/** Centre x and top of the action bar, in page px. */
export function actionBarPlace(r: Rect, view: { width: number; height: number }): { cx: number; top: number } {
  const cx = Math.min(Math.max(r.x + r.w / 2, BAR_HALF), view.width - BAR_HALF);
  const below = r.y + r.h + BAR_GAP;
  const top = below + BAR_ROOM <= view.height ? below : Math.max(8, r.y - 62);
  return { cx, top };
}
