// Browser entry of the SKU matrix benchmark (bundled by sku_matrix_browser.mjs):
// four specifications of five values (625 rows) in the editor's SKU table; each
// change renames one value, rebuilds the combinations and redraws the table,
// timed to the end of layout.
import { createElement, useState } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { buildCombos, type SkuRow, type Spec } from '../web/src/features/backoffice/product/sku';
import { SkuTable } from '../web/src/features/backoffice/product/SkuTable';

const specsOf = (n: number, k: number): Spec[] =>
  Array.from({ length: n }, (_, s) => ({ value: `规格${s + 1}`, detail: Array.from({ length: k }, (_, v) => ({ value: `值${s + 1}-${v + 1}`, pic: '' })) }));

let rename: (round: number) => void = () => undefined;

function Harness({ start }: { start: Spec[] }) {
  const [state, setState] = useState(() => ({ specs: start, rows: buildCombos(start, []).map((r, i) => ({ ...r, price: 10 + i })) as SkuRow[] }));
  rename = (round) => setState((s) => {
    const specs = s.specs.map((sp, i) => (i === round % s.specs.length
      ? { ...sp, detail: sp.detail.map((d, j) => (j === round % sp.detail.length ? { ...d, value: `${d.value.split('#')[0]}#${round}` } : d)) }
      : sp));
    return { specs, rows: buildCombos(specs, s.rows) };
  });
  return createElement(SkuTable, { rows: state.rows, onChange: (rows: SkuRow[]) => setState((s) => ({ ...s, rows })), columns: { member: true, commission: true } });
}

const pct = (xs: number[], p: number) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(p * xs.length))];

(window as unknown as { __run: (specs: number, values: number, rounds: number) => string[] }).__run = (n, k, rounds) => {
  const box = document.createElement('div');
  document.body.appendChild(box);
  const root = createRoot(box);
  const t0 = performance.now();
  flushSync(() => root.render(createElement(Harness, { start: specsOf(n, k) })));
  void document.body.offsetHeight;
  const first = performance.now() - t0;
  const times: number[] = [];
  const scripts: number[] = [];
  for (let r = 1; r <= rounds; r++) {
    const t = performance.now();
    flushSync(() => rename(r));
    scripts.push(performance.now() - t);
    void document.body.offsetHeight;
    times.push(performance.now() - t);
  }
  const rows = box.querySelectorAll('tr[data-sku]').length;
  root.unmount();
  box.remove();
  return [
    `chromium: ${n} specs × ${k} values = ${rows} rows; first render ${first.toFixed(1)} ms`,
    `rename one value (${rounds} changes): p50 ${pct(times, 0.5).toFixed(1)} ms, p95 ${pct(times, 0.95).toFixed(1)} ms, max ${Math.max(...times).toFixed(1)} ms`,
    `  of which rebuild and React: p50 ${pct(scripts, 0.5).toFixed(1)} ms, p95 ${pct(scripts, 0.95).toFixed(1)} ms`,
  ];
};
