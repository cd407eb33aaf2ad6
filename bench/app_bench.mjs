// App-level benchmarks of the shell, printed as a small table; they never fail.
//   cold start: spawn -> main page loaded, against a bare Qt WebEngine page load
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

function timeUntil(cmd, args, env, marker) {
  return new Promise((resolve, reject) => {
    const t0 = process.hrtime.bigint();
    const child = spawn(cmd, args, { env, stdio: ['ignore', 'pipe', 'pipe'] });
    let buf = '';
    const timer = setTimeout(() => { child.kill('SIGKILL'); reject(new Error(`${cmd}: no "${marker}"`)); }, 30000);
    child.stdout.on('data', (d) => {
      buf += d;
      if (buf.includes(marker)) {
        const ms = Number(process.hrtime.bigint() - t0) / 1e6;
        clearTimeout(timer);
        child.once('exit', () => resolve(ms));
        child.kill('SIGTERM');
      }
    });
    child.stderr.resume();
  });
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// A start of the program as users see it: the process is new, its web profile and
// settings exist from an earlier start (the very first start, which creates them,
// is measured apart).
async function coldStart() {
  const ours = [], base = [];
  const dir = freshHome();
  const env = { ...process.env, HOME: dir, XDG_DATA_HOME: path.join(dir, 'share'), XDG_CACHE_HOME: path.join(dir, 'cache'), XDG_CONFIG_HOME: path.join(dir, 'config') };
  const marker = '[shell] page of main loaded';
  const first = await timeUntil(path.join(dir, 'halvoran-work'), [], env, marker);
  for (let i = 0; i < runs; i++) {
    base.push(await timeUntil(bare, [], process.env, 'loaded'));
    ours.push(await timeUntil(path.join(dir, 'halvoran-work'), [], env, marker));
  }
  fs.rmSync(dir, { recursive: true, force: true });
  return { ours: median(ours), base: median(base), first };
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
      return {
        facility: await batchMeans('app.version', {}),
        command: await batchMeans('setting_get', { section: 'none' }),
        mb: (performance.now() - a) / 5,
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
console.log(`cold start, bare Qt WebEngine (median)      ${cs.base.toFixed(0)} ms`);
console.log(`cold start, halvoran-work (median)          ${cs.ours.toFixed(0)} ms`);
console.log(`cold start ratio (goal <= 1.3)              ${(cs.ours / cs.base).toFixed(2)}`);
console.log(`first start ever (creates the profile)      ${cs.first.toFixed(0)} ms`);
console.log(`IPC small call round trip, p50 (goal 0.25)  ${rt.facility.toFixed(3)} ms`);
console.log(`IPC command with a settings read, p50       ${rt.command.toFixed(3)} ms`);
console.log(`IPC call carrying 1 MB                      ${rt.mb.toFixed(1)} ms`);
