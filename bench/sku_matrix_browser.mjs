// Runs the SKU matrix benchmark in Chromium (Debian's, or HV_CHROMIUM): bundles
// bench/sku_matrix.browser.ts with the web project's Vite in production mode,
// loads it headless and prints the figures (goal: 50 ms or less per change).
//   cd web && node ../bench/sku_matrix_browser.mjs [specs values rounds]
import { bundle, inChromium } from './lib/chromiumBench.mjs';

const [specs, values, rounds] = [...process.argv.slice(2).map(Number), 4, 5, 40].slice(0, 3);
const lines = await inChromium(await bundle('sku_matrix.browser.ts', 'skuBench'),
  (tab) => tab.evaluate((n, k, r) => window.__run(n, k, r), specs, values, rounds));
for (const l of lines) console.log(l);
