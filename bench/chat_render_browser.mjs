// Runs the chat render benchmark in Chromium (Debian's, or HV_CHROMIUM): bundles
// bench/chat_render.browser.ts with the web project's Vite in production mode,
// loads it headless and prints the figures for each reply length asked.
//   cd web && node ../bench/chat_render_browser.mjs [chars ...] [--chunk N]
import { bundle, inChromium } from './lib/chromiumBench.mjs';

const args = process.argv.slice(2);
const at = args.indexOf('--chunk');
const chunk = at >= 0 ? Number(args.splice(at, 2)[1]) : 20;
const lengths = args.length ? args.map(Number) : [5000, 20000, 40000];
await inChromium(await bundle('chat_render.browser.ts', 'chatBench'), async (tab) => {
  for (const n of lengths) for (const l of await tab.evaluate((t, c) => window.__run(t, c), n, chunk)) console.log(l);
});
