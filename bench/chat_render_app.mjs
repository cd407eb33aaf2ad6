// The chat render benchmark in the program's own engine: bundles
// bench/chat_render.app.ts with the chat's style sheet, starts the built program
// (its page on the app's origin, logged out) with the debugging port, injects the
// bundle into the main window's page and streams replies there, one chunk per
// frame. Prints per frame: the render, the style and layout it forces, their sum
// (p50/p95/max, and the p95 of each fifth of the stream), and the engine's own
// style and layout counts and times over the stream.
//   scripts/with-desktop.sh node bench/chat_render_app.mjs [chars ...] [--chunk N]
//   HV_APP_BINARY   the program (default build/halvoran-work)
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, copyFileSync, chmodSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { bundle } from './lib/chromiumBench.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, '..');
const fromE2e = createRequire(path.join(root, 'tests', 'e2e', 'package.json'));
const load = async (req, name) => import(pathToFileURL(req.resolve(name)).href);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const args = process.argv.slice(2);
const at = args.indexOf('--chunk');
const chunk = at >= 0 ? Number(args.splice(at, 2)[1]) : 20;
const lengths = args.length ? args.map(Number) : [20000];
const bin = process.env.HV_APP_BINARY || path.join(root, 'build/halvoran-work');

const { code, css } = await bundle('chat_render.app.ts', 'chatAppBench');
if (!css.includes('.chat-bubble')) throw new Error("the chat's style sheet is missing from the bundle");

// A home of its own: profile, settings and web storage.
const dir = mkdtempSync(path.join(os.tmpdir(), 'hv-chat-app-'));
copyFileSync(bin, path.join(dir, 'halvoran-work'));
chmodSync(path.join(dir, 'halvoran-work'), 0o755);
const env = { ...process.env, HOME: dir, XDG_DATA_HOME: path.join(dir, 'share'), XDG_CACHE_HOME: path.join(dir, 'cache'), XDG_CONFIG_HOME: path.join(dir, 'config') };
const port = 9600 + Math.floor(Math.random() * 150);
const child = spawn(path.join(dir, 'halvoran-work'), [], { env: { ...env, QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}` }, stdio: 'ignore' });
const puppeteer = (await load(fromE2e, 'puppeteer-core')).default;
try {
  let browser;
  for (let i = 0; !browser; i++) {
    try { browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}`, defaultViewport: null }); }
    catch (e) { if (i > 1500) throw e; await sleep(20); }
  }
  let page;
  for (let i = 0; !page; i++) {
    page = (await browser.pages()).find((p) => p.url().startsWith('hv://app') && !p.url().includes('win='));
    if (!page) { if (i > 1500) throw new Error('no main page'); await sleep(20); }
  }
  // Once the login card is up, the start competes with nothing.
  await page.waitForSelector('.login-card', { timeout: 30000 });
  await sleep(500);
  await page.evaluate((text) => { const s = document.createElement('style'); s.textContent = text; document.head.appendChild(s); }, css);
  await page.evaluate(code);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const f = (x) => x.toFixed(3).padStart(7);
  for (const n of lengths) {
    const before = await metrics();
    const r = await page.evaluate((t, c) => window.__chatBench.run(t, c), n, chunk);
    const after = await metrics();
    const d = (k) => after[k] - before[k];
    // The counters cover the warm-up stream too: per frame over both.
    const frames = r.frames + Math.ceil(3000 / chunk);
    console.log(`program's engine: reply ${n} characters, chunks of ${chunk}, one per frame, ${r.frames} frames`);
    console.log(`  render        p50 ${f(r.render.p50)} ms  p95 ${f(r.render.p95)} ms`);
    console.log(`  style+layout  p50 ${f(r.styleLayout.p50)} ms  p95 ${f(r.styleLayout.p95)} ms`);
    console.log(`  frame work    p50 ${f(r.total.p50)} ms  p95 ${f(r.total.p95)} ms  max ${f(r.total.max)} ms  (goal p95 8 ms)  p95 by fifth: ${r.totalByFifth.map(f).join(' ')}`);
    console.log(`  engine counts per frame: style recalcs ${(d('RecalcStyleCount') / frames).toFixed(2)} (${f((d('RecalcStyleDuration') * 1000) / frames)} ms), layouts ${(d('LayoutCount') / frames).toFixed(2)} (${f((d('LayoutDuration') * 1000) / frames)} ms), script ${f((d('ScriptDuration') * 1000) / frames)} ms, main-thread tasks ${f((d('TaskDuration') * 1000) / frames)} ms`);
  }
  browser.disconnect();
} finally {
  child.kill('SIGKILL');
  rmSync(dir, { recursive: true, force: true });
}
