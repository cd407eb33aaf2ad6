// What the Chromium benchmarks share: bundling a bench entry with the web
// project's Vite in production mode, and running it headless in Debian's
// Chromium (or HV_CHROMIUM) from a page of its own.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const bench = path.join(path.dirname(fileURLToPath(import.meta.url)), '..');
const web = path.join(bench, '..', 'web');
const fromWeb = createRequire(path.join(web, 'package.json'));
const fromE2e = createRequire(path.join(bench, '..', 'tests', 'e2e', 'package.json'));
const load = async (req, name) => import(pathToFileURL(req.resolve(name)).href);

/** The entry (a file in bench/) as one script and its styles. */
export async function bundle(entry, name, { minify = true } = {}) {
  const { build } = await load(fromWeb, 'vite');
  const react = (await load(fromWeb, '@vitejs/plugin-react')).default;
  const out = await build({
    configFile: false,
    logLevel: 'warn',
    root: bench,
    plugins: [react()],
    mode: 'production',
    define: { 'process.env.NODE_ENV': '"production"' },
    resolve: { alias: [{ find: /^(react|react-dom|react-markdown|remark-gfm)(\/.*)?$/, replacement: path.join(web, 'node_modules', '$1$2') }] },
    build: { write: false, minify, cssCodeSplit: false, lib: { entry: path.join(bench, entry), formats: ['iife'], name, cssFileName: name } },
  });
  const files = (Array.isArray(out) ? out[0] : out).output;
  const code = files.find((f) => f.type === 'chunk').code;
  const css = files.filter((f) => f.type === 'asset' && f.fileName.endsWith('.css')).map((f) => String(f.source)).join('\n');
  return { code, css };
}

/** Loads the bundle in a headless Chromium tab and hands the tab to `run`. */
export async function inChromium({ code, css }, run) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'hv-bench-'));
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
    tab.on('pageerror', (e) => console.error('page error:', e.message));
    await tab.goto(pathToFileURL(page).href);
    return await run(tab);
  } finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
  }
}
