// App-level benchmarks of the shell, printed as a small table; they never fail.
//   cold start: spawn -> main page painted (and -> its load event), against a bare
//   Qt WebEngine page
//   IPC: round trip of a small call from page script (median of batch means)
// Run inside a display (scripts/with-desktop.sh node bench/app_bench.mjs).
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
const require = createRequire(path.join(root, 'tests/e2e/package.json'));
const puppeteer = require('puppeteer-core');
const app = process.env.HV_APP_BINARY || path.join(root, 'build/halvoran-work');
const bare = process.env.HV_BARE_BINARY || path.join(root, 'build/hv_bare_webengine');
const runs = Number(process.env.HV_BENCH_RUNS || 7);

function freshHome() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hv-bench-'));
  fs.copyFileSync(app, path.join(dir, 'halvoran-work'));
  fs.chmodSync(path.join(dir, 'halvoran-work'), 0o755);
  return dir;
}

// One start: spawn -> the load marker on standard output ("loaded"), and spawn ->
// the page's first contentful paint ("painted"), read from the page over the
// debugging port (its time origin is wall-clock time, as is the spawn's).
async function timeStart(cmd, env, marker, pageOf) {
  const port = 9800 + Math.floor(Math.random() * 150);
  const t0 = performance.timeOrigin + performance.now();
  const child = spawn(cmd, [], { env: { ...env, QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}` }, stdio: ['ignore', 'pipe', 'pipe'] });
  child.stderr.resume();
  try {
    const loaded = new Promise((resolve, reject) => {
      let buf = '';
      const timer = setTimeout(() => reject(new Error(`${cmd}: no "${marker}"`)), 30000);
      child.stdout.on('data', (d) => {
        buf += d;
        if (buf.includes(marker)) {
          clearTimeout(timer);
          resolve(performance.timeOrigin + performance.now() - t0);
        }
      });
    });
    let browser;
    for (let i = 0; i < 1500 && !browser; i++) {
      try { browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}`, defaultViewport: null }); }
      catch { await new Promise((r) => setTimeout(r, 20)); }
    }
    if (!browser) throw new Error(`${cmd}: no debugging port`);
    let page;
    for (let i = 0; i < 1500 && !page; i++) {
      page = (await browser.pages()).find(pageOf);
      if (!page) await new Promise((r) => setTimeout(r, 20));
    }
    const fcp = await page.waitForFunction(() => {
      const e = performance.getEntriesByName('first-contentful-paint')[0];
      return e ? performance.timeOrigin + e.startTime : false;
    }, { polling: 20, timeout: 30000 });
    const painted = (await fcp.jsonValue()) - t0;
    browser.disconnect();
    return { loaded: await loaded, painted };
  } finally {
    child.kill('SIGTERM');
    await new Promise((r) => (child.exitCode !== null || child.signalCode !== null ? r() : child.once('exit', r)));
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// A start of the program as users see it: the process is new, its web profile and
// settings exist from an earlier start (the very first start, which creates them,
// is measured apart). The page counts as painted when its first text or image is
// on the screen: for the program that is after the boot steps and the first render.
async function coldStart() {
  const ours = [], base = [];
  const dir = freshHome();
  const env = { ...process.env, HOME: dir, XDG_DATA_HOME: path.join(dir, 'share'), XDG_CACHE_HOME: path.join(dir, 'cache'), XDG_CONFIG_HOME: path.join(dir, 'config') };
  const app = path.join(dir, 'halvoran-work');
  const mainPage = (p) => p.url().startsWith('hv://app') && !p.url().includes('win=');
  const first = await timeStart(app, env, '[shell] page of main loaded', mainPage);
  for (let i = 0; i < runs; i++) {
    base.push(await timeStart(bare, process.env, 'loaded', () => true));
    ours.push(await timeStart(app, env, '[shell] page of main loaded', mainPage));
  }
  fs.rmSync(dir, { recursive: true, force: true });
  const pick = (xs, k) => median(xs.map((x) => x[k]));
  return {
    ours: { loaded: pick(ours, 'loaded'), painted: pick(ours, 'painted') },
    base: { loaded: pick(base, 'loaded'), painted: pick(base, 'painted') },
    first: first.painted,
  };
}

async function ipc() {
  const dir = freshHome();
  const port = 9400 + Math.floor(Math.random() * 400);
  const env = { ...process.env, HOME: dir, XDG_DATA_HOME: path.join(dir, 'share'), QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}` };
  const child = spawn(path.join(dir, 'halvoran-work'), [], { env, stdio: 'ignore' });
  try {
    let browser;
    for (let i = 0; i < 100 && !browser; i++) {
      try { browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}`, defaultViewport: null }); }
      catch { await new Promise((r) => setTimeout(r, 100)); }
    }
    let page;
    for (let i = 0; i < 100 && !page; i++) {
      page = (await browser.pages()).find((p) => p.url().startsWith('hv://app'));
      if (!page) await new Promise((r) => setTimeout(r, 100));
    }
    await page.waitForFunction('window.__HV_IPC__ !== undefined');
    // Once the page has booted and painted: the calls then compete with nothing of the start.
    await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0, { timeout: 30000 });
    await new Promise((r) => setTimeout(r, 500));
    const r = await page.evaluate(async () => {
      const ipc = window.__HV_IPC__;
      await ipc.ready;
      const batchMeans = async (cmd, args) => {
        for (let i = 0; i < 100; i++) await ipc.invoke(cmd, args);
        const means = [];
        for (let k = 0; k < 21; k++) {
          const a = performance.now();
          for (let i = 0; i < 100; i++) await ipc.invoke(cmd, args);
          means.push((performance.now() - a) / 100);
        }
        means.sort((a, b) => a - b);
        return means[10];
      };
      const big = 'x'.repeat(1 << 20);
      const a = performance.now();
      for (let i = 0; i < 5; i++) await ipc.invoke('app.version', { pad: big });
      const mb = (performance.now() - a) / 5;
      return {
        facility: await batchMeans('app.version', {}),
        command: await batchMeans('setting_get', { section: 'none' }),
        mb,
      };
    });
    browser.disconnect();
    return r;
  } finally {
    child.kill('SIGKILL');
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const cs = await coldStart();
const rt = await ipc();
console.log('benchmark                                   value');
console.log(`cold start to painted, bare Qt WebEngine    ${cs.base.painted.toFixed(0)} ms`);
console.log(`cold start to painted, halvoran-work        ${cs.ours.painted.toFixed(0)} ms`);
console.log(`cold start ratio, painted (goal <= 1.3)     ${(cs.ours.painted / cs.base.painted).toFixed(2)}`);
console.log(`cold start to load event, bare / ours       ${cs.base.loaded.toFixed(0)} / ${cs.ours.loaded.toFixed(0)} ms (${(cs.ours.loaded / cs.base.loaded).toFixed(2)})`);
console.log(`first start ever (creates the profile)      ${cs.first.toFixed(0)} ms to painted`);
console.log(`IPC small call round trip, p50 (goal 0.25)  ${rt.facility.toFixed(3)} ms`);
console.log(`IPC command with a settings read, p50       ${rt.command.toFixed(3)} ms`);
console.log(`IPC call carrying 1 MB                      ${rt.mb.toFixed(1)} ms`);
