// Where a row's "更多▾" menu opens, in viewport pixels: under its link, or
// above it when less than 260 px remain below; never closer than 8 px to the
// window's right edge (nor past its left edge).
export interface Box { top: number; bottom: number; left: number; right: number }

export const MENU_ROOM_BELOW = 260;
export const MENU_EDGE = 8;

export function menuPlace(link: Box, menu: { width: number; height: number }, view: { width: number; height: number }): { top: number; left: number } {
  const up = view.height - link.bottom < MENU_ROOM_BELOW;
  const top = up ? link.top - menu.height : link.bottom;
  const left = Math.max(0, Math.min(link.right - menu.width, view.width - MENU_EDGE - menu.width));
  return { top, left };
}
