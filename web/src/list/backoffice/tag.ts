// A tag's look from its kind's colour: a light tint of the colour behind text in a
// darker shade of it, so any colour a page names reads at 4.5:1 or better.
import type { CSSProperties } from 'react';

type Rgb = [number, number, number];

function parse(hex: string): Rgb | null {
  const m = /^#?([0-9a-f]{3}|[0-9a-f]{6})$/i.exec(hex.trim());
  if (!m) return null;
  const h = m[1].length === 3 ? m[1].replace(/./g, (c) => c + c) : m[1];
  return [0, 2, 4].map((i) => parseInt(h.slice(i, i + 2), 16)) as Rgb;
}

const mix = (a: Rgb, b: Rgb, t: number): Rgb => a.map((v, i) => Math.round(v + (b[i] - v) * t)) as Rgb;
const css = (c: Rgb) => `rgb(${c[0]}, ${c[1]}, ${c[2]})`;

function luminance(c: Rgb): number {
  const [r, g, b] = c.map((v) => {
    const s = v / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

export function contrast(a: Rgb, b: Rgb): number {
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

const WHITE: Rgb = [255, 255, 255];
const BLACK: Rgb = [0, 0, 0];

/** `color` darkened until it reads at `ratio` on `background` (both hex); `color` itself when either is unknown. */
export function readableOn(color: string, background: string, ratio = 4.5): string {
  const c = parse(color);
  const bg = parse(background);
  if (!c || !bg) return color;
  let text = c;
  for (let t = 0.1; contrast(text, bg) < ratio && t <= 1; t += 0.1) text = mix(c, BLACK, t);
  return text === c ? color : css(text);
}

/** Inline style of a tag drawn in `color` (a hex colour); none for an unknown one. */
export function tagStyle(color: string | undefined): CSSProperties | undefined {
  const c = color ? parse(color) : null;
  if (!c) return undefined;
  const background = mix(c, WHITE, 0.88);
  let text = c;
  for (let t = 0.1; contrast(text, background) < 4.5 && t <= 1; t += 0.1) text = mix(c, BLACK, t);
  return { color: css(text), background: css(background), borderColor: css(mix(c, WHITE, 0.6)) };
}
