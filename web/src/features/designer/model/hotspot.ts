// Hotspot areas on a picture fitted into the editor: drawn, added, moved,
// resized and removed in pixels of the fitted picture; 完成 needs at least one
// area and a link on each.
export interface Area {
  number: number;
  starX: number;
  starY: number;
  areaWidth: number;
  areaHeight: number;
  nowImgWidth: number;
  nowImgHeight: number;
  link: string;
}

export interface Size { w: number; h: number }

const MIN = 10;
const clamp = (v: number, lo: number, hi: number) => Math.min(Math.max(v, lo), Math.max(lo, hi));

/** The picture fitted into the free area, keeping its aspect ratio. */
export function fitPicture(natural: Size, box: Size): Size {
  if (!(natural.w > 0 && natural.h > 0)) return { w: box.w, h: box.h };
  if (natural.w / natural.h > box.w / box.h) return { w: box.w, h: Math.round((box.w * natural.h) / natural.w) };
  return { w: Math.round((box.h * natural.w) / natural.h), h: box.h };
}

/** The area a drag drew from one corner to the other, or none when a side is 10 pixels or less. */
export function areaFromDrag(areas: readonly Area[], a: { x: number; y: number }, b: { x: number; y: number }, pic: Size): Area | null {
  const x0 = clamp(Math.min(a.x, b.x), 0, pic.w);
  const y0 = clamp(Math.min(a.y, b.y), 0, pic.h);
  const w = clamp(Math.max(a.x, b.x), 0, pic.w) - x0;
  const h = clamp(Math.max(a.y, b.y), 0, pic.h) - y0;
  if (w <= MIN || h <= MIN) return null;
  return { number: areas.length + 1, starX: x0, starY: y0, areaWidth: w, areaHeight: h, nowImgWidth: pic.w, nowImgHeight: pic.h, link: '' };
}

/** The area 添加热区 adds: 100 × 100 beside the last one, wrapping to a new row at the right edge. */
export function nextArea(areas: readonly Area[], pic: Size): Area {
  const last = areas[areas.length - 1];
  let x = last ? last.starX + last.areaWidth + 10 : 10;
  let y = last ? last.starY : 10;
  if (x + 100 > pic.w) {
    x = 10;
    y = (last?.starY ?? 0) + 110;
  }
  return { number: areas.length + 1, starX: x, starY: y, areaWidth: 100, areaHeight: 100, nowImgWidth: pic.w, nowImgHeight: pic.h, link: '' };
}

export function moveArea(a: Area, dx: number, dy: number, pic: Size): Area {
  return { ...a, starX: clamp(a.starX + dx, 0, pic.w - a.areaWidth), starY: clamp(a.starY + dy, 0, pic.h - a.areaHeight) };
}

export function resizeArea(a: Area, dw: number, dh: number, pic: Size): Area {
  return { ...a, areaWidth: clamp(a.areaWidth + dw, MIN, pic.w - a.starX), areaHeight: clamp(a.areaHeight + dh, MIN, pic.h - a.starY) };
}

export function removeArea(areas: readonly Area[], i: number): Area[] {
  return areas.filter((_, j) => j !== i).map((a, j) => ({ ...a, number: j + 1 }));
}

export const FINISH_REFUSAL = '热区是否配置链接、是否至少添加一个热区?';

/** Why 完成 is refused, or null. */
export function finishRefusal(areas: readonly Area[]): string | null {
  return areas.length === 0 || areas.some((a) => !a.link) ? FINISH_REFUSAL : null;
}
