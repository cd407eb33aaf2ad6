// Runs the SKU matrix benchmark in Chromium (Debian's, or HV_CHROMIUM): bundles
// bench/sku_matrix.browser.ts with the web project's Vite in production mode,
// loads it headless and prints the figures (goal: 50 ms or less per change).
//   cd web && node ../bench/sku_matrix_browser.mjs [specs values rounds]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const web = path.join(here, '..', 'web');
const fromWeb = createRequire(path.join(web, 'package.json'));
const fromE2e = createRequire(path.join(here, '..', 'tests', 'e2e', 'package.json'));
const load = async (req, name) => import(pathToFileURL(req.resolve(name)).href);

const [specs, values, rounds] = [...process.argv.slice(2).map(Number), 4, 5, 40].slice(0, 3);

const { build } = await load(fromWeb, 'vite');
const react = (await load(fromWeb, '@vitejs/plugin-react')).default;
const out = await build({
  configFile: false,
  logLevel: 'warn',
  root: here,
  plugins: [react()],
  mode: 'production',
  define: { 'process.env.NODE_ENV': '"production"' },
  resolve: { alias: [{ find: /^(react|react-dom|react-markdown|remark-gfm)(\/.*)?$/, replacement: path.join(web, 'node_modules', '$1$2') }] },
  build: { write: false, minify: true, lib: { entry: path.join(here, 'sku_matrix.browser.ts'), formats: ['iife'], name: 'skuBench', cssFileName: 'sku-bench' } },
});
const files = (Array.isArray(out) ? out[0] : out).output;
const code = files.find((f) => f.type === 'chunk').code;
const css = files.filter((f) => f.type === 'asset' && f.fileName.endsWith('.css')).map((f) => String(f.source)).join('\n');

const dir = mkdtempSync(path.join(os.tmpdir(), 'hv-sku-bench-'));
const page = path.join(dir, 'index.html');
writeFileSync(page, `<!doctype html><meta charset="utf-8"><style>${css}</style><body><script>${code.replace(/<\/script/g, '<\\/script')}</script></body>`);
const puppeteer = (await load(fromE2e, 'puppeteer-core')).default;
const browser = await puppeteer.launch({
  executablePath: process.env.HV_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--disable-gpu', '--no-first-run', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  userDataDir: path.join(dir, 'profile'),
});
try {
  const tab = await browser.newPage();
  await tab.goto(pathToFileURL(page).href);
  for (const l of await tab.evaluate((n, k, r) => window.__run(n, k, r), specs, values, rounds)) console.log(l);
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
