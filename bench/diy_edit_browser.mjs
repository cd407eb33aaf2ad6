// Runs the page-designer edit benchmark in Chromium (Debian's, or HV_CHROMIUM):
// bundles bench/diy_edit.browser.ts with the web project's Vite in production
// mode, loads it headless with the designer's styles and prints the figures.
//   cd web && node ../bench/diy_edit_browser.mjs [components] [edits]
import { bundle, inChromium } from './lib/chromiumBench.mjs';

const components = Number(process.argv[2] ?? 40);
const edits = Number(process.argv[3] ?? 200);
const built = await bundle('diy_edit.browser.ts', 'diyBench', { minify: !process.env.HV_BENCH_DEBUG });
console.log(await inChromium(built, (tab) => tab.evaluate((n, e) => window.__run(n, e), components, edits)));
