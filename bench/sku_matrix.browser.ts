// Browser entry of the SKU matrix benchmark (bundled by sku_matrix_browser.mjs):
// four specifications of five values (625 rows) in the editor's SKU table; each
// change renames one value, rebuilds the combinations and redraws the table,
// timed to the end of layout; then the same with the table scrolled to its middle.
import { createElement, useState } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { buildCombos, type SkuRow, type Spec } from '../web/src/features/backoffice/product/sku';
import { SkuTable } from '../web/src/features/backoffice/product/SkuTable';
// The program's own styles, so that layout is timed on the table as it looks.
import '../web/src/features/backoffice/backoffice.css';
import '../web/src/features/backoffice/product/product.css';

const specsOf = (n: number, k: number): Spec[] =>
  Array.from({ length: n }, (_, s) => ({ value: `规格${s + 1}`, detail: Array.from({ length: k }, (_, v) => ({ value: `值${s + 1}-${v + 1}`, pic: '' })) }));

let rename: (round: number) => void = () => undefined;
let total = 0;

function Harness({ start }: { start: Spec[] }) {
  const [state, setState] = useState(() => ({ specs: start, rows: buildCombos(start, []).map((r, i) => ({ ...r, price: 10 + i })) as SkuRow[] }));
  rename = (round) => setState((s) => {
    const specs = s.specs.map((sp, i) => (i === round % s.specs.length
      ? { ...sp, detail: sp.detail.map((d, j) => (j === round % sp.detail.length ? { ...d, value: `${d.value.split('#')[0]}#${round}` } : d)) }
      : sp));
    return { specs, rows: buildCombos(specs, s.rows) };
  });
  total = state.rows.length;
  return createElement(SkuTable, { rows: state.rows, onChange: (rows: SkuRow[]) => setState((s) => ({ ...s, rows })), columns: { member: true, commission: true } });
}

const pct = (xs: number[], p: number) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(p * xs.length))];

(window as unknown as { __run: (specs: number, values: number, rounds: number) => Promise<string[]> }).__run = async (n, k, rounds) => {
  const box = document.createElement('div');
  document.body.appendChild(box);
  const root = createRoot(box);
  const t0 = performance.now();
  flushSync(() => root.render(createElement(Harness, { start: specsOf(n, k) })));
  void document.body.offsetHeight;
  const first = performance.now() - t0;
  const drawn = box.querySelectorAll('tr[data-sku]').length;
  const heights = new Set([...box.querySelectorAll<HTMLElement>('tr[data-sku]')].map((tr) => tr.getBoundingClientRect().height));
  const renames = (from: number) => {
    const times: number[] = [];
    const scripts: number[] = [];
    for (let r = from; r < from + rounds; r++) {
      const t = performance.now();
      flushSync(() => rename(r));
      scripts.push(performance.now() - t);
      void document.body.offsetHeight;
      times.push(performance.now() - t);
    }
    return `p50 ${pct(times, 0.5).toFixed(1)} ms, p95 ${pct(times, 0.95).toFixed(1)} ms, max ${Math.max(...times).toFixed(1)} ms; of which rebuild and React: p50 ${pct(scripts, 0.5).toFixed(1)} ms, p95 ${pct(scripts, 0.95).toFixed(1)} ms`;
  };
  const top = renames(1);
  // The middle of the table: the scroll's own redraw runs before the renames are timed.
  const scroller = box.querySelector<HTMLElement>('.pe-sku-scroll');
  if (scroller) {
    scroller.scrollTop = scroller.scrollHeight / 2;
    // React draws a scroll at a lower priority than a flushed update: let it run.
    await new Promise((done) => setTimeout(done, 50));
  }
  const middle = renames(rounds + 1);
  const firstDrawn = box.querySelector('tr[data-sku]')?.getAttribute('data-sku');
  root.unmount();
  box.remove();
  return [
    `chromium: ${n} specs × ${k} values = ${total} rows, ${drawn} drawn (row heights ${[...heights].join(', ')} px); first render ${first.toFixed(1)} ms`,
    `rename one value (${rounds} changes), top of the table: ${top}`,
    `rename one value (${rounds} changes), middle (from row ${firstDrawn}): ${middle}`,
  ];
};
