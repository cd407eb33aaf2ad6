// Draws the pictures that are made from a table rather than by hand:
//   src/assets/foot/  the page designer's footer icons, one line drawing per
//                     name as a grey plain picture and a teal "-active" one
//                     (the colours of the designer's footer preview);
//   src/assets/cate/  the six category-page layouts, as phone wireframes.
// Run again after changing a drawing: node scripts/draw-pictures.mjs
// (a unit test keeps the files in step with this script).
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const PLAIN = '#999999';
export const ACTIVE = '#01cba9';

// 24×24 drawings, stroked at 1.8 with round ends.
export const DRAWINGS = {
  bill: '<path d="M6 3h12v18l-3-2-3 2-3-2-3 2z"/><path d="M9 8h6M9 12h6M9 16h3"/>',
  cart: '<path d="M3 4h2.5l2.2 11h10.6L20.5 7H7"/><circle cx="9.5" cy="19" r="1.4"/><circle cx="16.5" cy="19" r="1.4"/>',
  cate: '<rect x="4" y="4" width="6.5" height="6.5" rx="1.5"/><rect x="13.5" y="4" width="6.5" height="6.5" rx="1.5"/><rect x="4" y="13.5" width="6.5" height="6.5" rx="1.5"/><circle cx="16.75" cy="16.75" r="3.25"/>',
  coupon: '<path d="M3 7a1 1 0 0 1 1-1h16a1 1 0 0 1 1 1v3a2 2 0 0 0 0 4v3a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1v-3a2 2 0 0 0 0-4z"/><path d="M9 8v8" stroke-dasharray="1.5 2"/><path d="M13 10.5h4M13 13.5h3"/>',
  gift: '<rect x="4" y="9" width="16" height="11" rx="1.5"/><path d="M3 9h18M12 9v11"/><path d="M12 9c-1-3-5-4-5-1.5S11 9 12 9c1 0 5 1 5-1.5S13 6 12 9z"/>',
  good: '<path d="M5 8l7-4 7 4v8l-7 4-7-4z"/><path d="M5 8l7 4 7-4M12 12v8"/>',
  home: '<path d="M4 11l8-7 8 7"/><path d="M6 9.5V20h12V9.5"/><path d="M10 20v-5h4v5"/>',
  like: '<path d="M12 20s-7.5-4.6-7.5-10A4.2 4.2 0 0 1 12 7.6 4.2 4.2 0 0 1 19.5 10c0 5.4-7.5 10-7.5 10z"/>',
  life: '<circle cx="12" cy="12" r="4"/><path d="M12 3v2M12 19v2M3 12h2M19 12h2M5.6 5.6l1.4 1.4M17 17l1.4 1.4M5.6 18.4L7 17M17 7l1.4-1.4"/>',
  my: '<circle cx="12" cy="8.5" r="4"/><path d="M4.5 20.5a7.5 7.5 0 0 1 15 0"/>',
  order: '<rect x="5" y="4" width="14" height="17" rx="2"/><path d="M9 3v3h6V3M9 11h6M9 15h4"/>',
  order2: '<path d="M4 5h16v12H9l-4 3z"/><path d="M8 9.5h8M8 13h5"/>',
  star: '<path d="M12 3.5l2.6 5.3 5.9.9-4.3 4.1 1 5.8L12 16.9l-5.2 2.7 1-5.8-4.3-4.1 5.9-.9z"/>',
  ticket: '<path d="M4 5h16v4a3 3 0 0 0 0 6v4H4v-4a3 3 0 0 0 0-6z"/><path d="M14 5v2.5M14 10.75v2.5M14 16.5V19"/>',
  vip: '<path d="M3.5 8l4 4L12 5l4.5 7 4-4-2 11h-13z"/><path d="M8 16h8"/>',
};

export function drawIcon(name, color) {
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 24 24" fill="none" ` +
    `stroke="${color}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round">${DRAWINGS[name]}</svg>\n`
  );
}

/** File name → contents, both variants of every drawing. */
export function footIconFiles() {
  const files = {};
  for (const name of Object.keys(DRAWINGS)) {
    files[`foot-mer-${name}.svg`] = drawIcon(name, PLAIN);
    files[`foot-mer-${name}-active.svg`] = drawIcon(name, ACTIVE);
  }
  return files;
}

// Category layouts, 240×400: a phone frame with a search bar, then the
// layout's parts. Each entry lists its rectangles as [x, y, w, h, fill].
const INK = '#dfe3ea';
const ACCENT = '#2f6bff';
const SOFT = '#eef3ff';
function side(rows) {
  const r = [[12, 64, 56, 324, '#f5f7fa']];
  for (let i = 0; i < rows; i += 1) r.push([18, 74 + i * 34, 44, 20, i === 0 ? ACCENT : INK]);
  return r;
}
function grid(x0, y0, cols, rows, w, h, gap) {
  const r = [];
  for (let j = 0; j < rows; j += 1)
    for (let i = 0; i < cols; i += 1) r.push([x0 + i * (w + gap), y0 + j * (h + gap + 12), w, h, SOFT], [x0 + i * (w + gap), y0 + j * (h + gap + 12) + h + 4, w, 6, INK]);
  return r;
}
function list(x0, y0, rows, w) {
  const r = [];
  for (let j = 0; j < rows; j += 1) {
    const y = y0 + j * 62;
    r.push([x0, y, 50, 50, SOFT], [x0 + 58, y + 4, w - 58, 8, INK], [x0 + 58, y + 18, (w - 58) * 0.6, 6, INK], [x0 + 58, y + 38, 28, 8, ACCENT]);
  }
  return r;
}
function tabs(y) {
  const r = [];
  for (let i = 0; i < 4; i += 1) r.push([16 + i * 54, y, 44, 14, i === 0 ? ACCENT : INK]);
  return r;
}
export const LAYOUTS = [
  [...side(9), ...grid(78, 68, 3, 5, 44, 44, 9)],
  [...side(9), ...list(78, 68, 5, 150)],
  [...tabs(64), ...grid(16, 90, 4, 4, 44, 44, 10)],
  [...tabs(64), ...list(16, 90, 5, 208)],
  [[16, 64, 208, 80, SOFT], [28, 92, 90, 10, ACCENT], [28, 110, 60, 8, INK], ...grid(16, 156, 4, 3, 44, 44, 10)],
  [...side(9), [78, 64, 150, 48, SOFT], ...tabs(120).map(([x, y, w, h, f]) => [x * 0.7 + 66, y, w * 0.7, h, f]), ...list(78, 146, 4, 150)],
];
export function drawLayout(rects) {
  const body = rects.map(([x, y, w, h, f]) => `<rect x="${Math.round(x)}" y="${Math.round(y)}" width="${Math.round(w)}" height="${Math.round(h)}" rx="3" fill="${f}"/>`).join('');
  return (
    '<svg xmlns="http://www.w3.org/2000/svg" width="240" height="400" viewBox="0 0 240 400">' +
    '<rect x="1" y="1" width="238" height="398" rx="18" fill="#fff" stroke="#c9d1dd" stroke-width="2"/>' +
    '<rect x="90" y="12" width="60" height="6" rx="3" fill="#c9d1dd"/>' +
    `<rect x="16" y="30" width="208" height="24" rx="12" fill="#f2f4f7"/><circle cx="32" cy="42" r="5" fill="none" stroke="#98a2b3" stroke-width="2"/>${body}</svg>\n`
  );
}

/** Folder-relative file name → contents, for every drawn picture. */
export function drawnFiles() {
  const files = {};
  for (const [file, body] of Object.entries(footIconFiles())) files[`foot/${file}`] = body;
  LAYOUTS.forEach((rects, i) => {
    files[`cate/cate-${i + 1}.svg`] = drawLayout(rects);
  });
  return files;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = join(dirname(fileURLToPath(import.meta.url)), '../src/assets');
  for (const [file, body] of Object.entries(drawnFiles())) {
    mkdirSync(dirname(join(root, file)), { recursive: true });
    writeFileSync(join(root, file), body);
  }
}
