// App-level benchmarks of the shell, printed as tables; they never fail.
//   cold start: spawn -> the login card on screen (logged out) and spawn -> the
//     workbench on screen (logged in, against the stand-in), each against the first
//     contentful paint of a bare Qt WebEngine page; several first starts apart.
//   bridge: single calls timed one by one (p50/p90/p99), 1 MB arguments and 1 MB
//     and capture-sized answers, beside the bare channel's own echo in the same run.
//   views: a view opened for the first time after a page load (logged in), from
//     the open to its content drawn, beside the end of the data request it waits for;
//     and store-menu entries clicked one after the other, from the click to the rows
//     drawn, beside the end of the requests the rows wait for.
// With HV_APP_BEFORE=<binary> an earlier build runs interleaved with this one, so
// a change is measured before and after in one run.
// Run inside a display: scripts/with-desktop.sh node bench/app_bench.mjs
//   HV_BENCH_RUNS   samples per start kind (default 7)
//   HV_BENCH_ONLY   "bridge", "start" or "views": one part only
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
const require = createRequire(path.join(root, 'tests/e2e/package.json'));
const puppeteer = require('puppeteer-core');
const runs = Number(process.env.HV_BENCH_RUNS || 7);
const bare = process.env.HV_BARE_BINARY || path.join(root, 'build/hv_bare_webengine');
const programs = [{ name: 'this build', bin: process.env.HV_APP_BINARY || path.join(root, 'build/halvoran-work') }];
if (process.env.HV_APP_BEFORE) programs.push({ name: 'before', bin: process.env.HV_APP_BEFORE });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};
const median = (xs) => quantile(xs, 0.5);

// A home of its own per program: profile, settings and web storage. The binary is
// copied in, as an installed program sits in a folder of its own.
function freshHome(bin) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hv-bench-'));
  fs.copyFileSync(bin, path.join(dir, 'halvoran-work'));
  fs.chmodSync(path.join(dir, 'halvoran-work'), 0o755);
  const env = {
    ...process.env, HOME: dir, XDG_DATA_HOME: path.join(dir, 'share'),
    XDG_CACHE_HOME: path.join(dir, 'cache'), XDG_CONFIG_HOME: path.join(dir, 'config'),
  };
  return { dir, bin: path.join(dir, 'halvoran-work'), env };
}

async function connect(port) {
  for (let i = 0; i < 1500; i++) {
    try { return await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}`, defaultViewport: null }); }
    catch { await sleep(20); }
  }
  throw new Error('no debugging port');
}

async function findPage(browser, pageOf) {
  for (let i = 0; i < 1500; i++) {
    const page = (await browser.pages()).find(pageOf);
    if (page) return page;
    await sleep(20);
  }
  throw new Error('no page');
}

// Evaluates `fn` until it answers, across the navigation of a starting page.
async function settle(page, fn, arg) {
  for (let i = 0; ; i++) {
    try { return await page.evaluate(fn, arg); }
    catch (e) {
      if (i > 500 || !/context|Target closed|navigat/i.test(String(e))) throw e;
      await sleep(20);
    }
  }
}

// Wall-clock time of the first paint of content inside `sel` (a largest-contentful-
// paint candidate is reported for every new largest text or image, with its element),
// or of the first contentful paint when `sel` is null.
function paintOf(sel) {
  return new Promise((resolve, reject) => {
    const t = setTimeout(() => reject(new Error(`nothing painted in ${sel}`)), 30000);
    const done = (ms) => { clearTimeout(t); resolve(performance.timeOrigin + ms); };
    if (sel === null) {
      new PerformanceObserver((l) => {
        const e = l.getEntries().find((x) => x.name === 'first-contentful-paint');
        if (e) done(e.startTime);
      }).observe({ type: 'paint', buffered: true });
      return;
    }
    new PerformanceObserver((l) => {
      const e = l.getEntries().find((x) => x.element && x.element.closest(sel));
      if (e) done(e.startTime);
    }).observe({ type: 'largest-contentful-paint', buffered: true });
  });
}

// One start: spawn -> the paint `sel` names, read from the page over the debugging
// port (its time origin is wall-clock time, as is the spawn's).
async function timeStart(cmd, args, env, pageOf, sel, then) {
  const port = 9800 + Math.floor(Math.random() * 150);
  const t0 = performance.timeOrigin + performance.now();
  const child = spawn(cmd, args, { env: { ...env, QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}` }, stdio: ['ignore', 'ignore', 'ignore'] });
  try {
    const browser = await connect(port);
    const page = await findPage(browser, pageOf);
    const at = await settle(page, paintOf, sel);
    if (then) await then(page);
    browser.disconnect();
    return at - t0;
  } finally {
    child.kill('SIGTERM');
    await new Promise((r) => (child.exitCode !== null || child.signalCode !== null ? r() : child.once('exit', r)));
  }
}

const mainPage = (p) => p.url().startsWith('hv://app') && !p.url().includes('win=');
const LOGIN_CARD = '.login-card';
const WORKBENCH = '.workbench';

function startStandin() {
  const dir = path.join(root, 'tests/standin');
  const child = spawn(process.execPath, ['--import', 'tsx', 'src/main.ts', '--random'], { cwd: dir, stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    child.once('exit', (c) => reject(new Error(`stand-in exited (${c})`)));
    readline.createInterface({ input: child.stdout }).once('line', (line) => resolve({ child, bases: JSON.parse(line).bases }));
  });
}

const ipc = (page, cmd, args) => page.evaluate((c, a) => window.__HV_IPC__.invoke(c, a), cmd, args);

// Points a home's pages at the stand-in (read at their next boot).
async function prepareHome(home, bases) {
  await timeStart(home.bin, [], home.env, mainPage, LOGIN_CARD, async (page) => {
    await page.evaluate((v) => localStorage.setItem('hv_standin_bases', v), JSON.stringify(bases));
    // Web storage reaches the disk seconds after the write (the engine batches its commits).
    await sleep(6000);
  });
}

async function coldStart(standin) {
  const homes = programs.map((p) => freshHome(p.bin));
  const first = programs.map(() => []);
  const base = [];
  const login = programs.map(() => []);
  const workbench = programs.map(() => []);
  try {
    // The very first start creates the profile and the settings: a fresh home each.
    for (let i = 0; i < Math.max(3, Math.ceil(runs / 2)); i++) {
      for (const [k, p] of programs.entries()) {
        const h = freshHome(p.bin);
        try { first[k].push(await timeStart(h.bin, [], h.env, mainPage, LOGIN_CARD)); }
        finally { fs.rmSync(h.dir, { recursive: true, force: true }); }
      }
    }
    for (const h of homes) await prepareHome(h, standin.bases);
    for (let i = 0; i < runs; i++) {
      base.push(await timeStart(bare, [], process.env, () => true, null));
      for (const [k, h] of homes.entries()) login[k].push(await timeStart(h.bin, [], h.env, mainPage, LOGIN_CARD));
    }
    // Logged in: the credential store is the session's, shared by the homes.
    await timeStart(homes[0].bin, [], homes[0].env, mainPage, LOGIN_CARD, (page) =>
      ipc(page, 'credential_set', { key: 'auth_token', value: 'standin-token-alice' }));
    for (let i = 0; i < runs; i++) {
      base.push(await timeStart(bare, [], process.env, () => true, null));
      for (const [k, h] of homes.entries()) workbench[k].push(await timeStart(h.bin, [], h.env, mainPage, WORKBENCH));
    }
    await timeStart(homes[0].bin, [], homes[0].env, mainPage, WORKBENCH, (page) =>
      ipc(page, 'credential_delete', { key: 'auth_token' }));
  } finally {
    for (const h of homes) fs.rmSync(h.dir, { recursive: true, force: true });
  }
  return { base: median(base), first: first.map(median), login: login.map(median), workbench: workbench.map(median) };
}

// In the page: single calls timed one by one, after a warm-up.
async function bridgeInPage(kind) {
  const big = 'x'.repeat(1 << 20);
  const single = async (call, n) => {
    for (let i = 0; i < Math.min(n, 100); i++) await call();
    const xs = [];
    for (let i = 0; i < n; i++) {
      const a = performance.now();
      await call();
      xs.push(performance.now() - a);
    }
    return xs;
  };
  if (kind === 'bare') {
    const echo = await window.__bareEcho;
    const call = (t) => new Promise((r) => echo.echo(t, r));
    return {
      small: await single(() => call('x'), 2000),
      mbEcho: await single(() => call(big), 30),
    };
  }
  const ipc = window.__HV_IPC__;
  await ipc.ready;
  const frame = await ipc.invoke('wx_capture_frame', { x: 0, y: 0, w: 800, h: 1000 });
  const r = {
    small: await single(() => ipc.invoke('app.version', {}), 2000),
    command: await single(() => ipc.invoke('setting_get', { section: 'none' }), 2000),
    mbArg: await single(() => ipc.invoke('app.version', { pad: big }), 30),
    frame: await single(() => ipc.invoke('wx_capture_frame', { x: 0, y: 0, w: 800, h: 1000 }), 30),
    frameBytes: frame.png.length,
  };
  // Last: every settings read after this one reads the large file.
  await ipc.invoke('setting_set', { section: 'system', value: { pad: big } });
  r.mbAnswer = await single(() => ipc.invoke('setting_get', { section: 'system' }), 30);
  return r;
}

async function bridge(cmd, args, env, kind) {
  const port = 9400 + Math.floor(Math.random() * 400);
  const child = spawn(cmd, args, { env: { ...env, QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}` }, stdio: 'ignore' });
  try {
    const browser = await connect(port);
    const page = await findPage(browser, kind === 'bare' ? () => true : mainPage);
    // Once the page has booted and painted: the calls then compete with nothing of the start.
    await settle(page, paintOf, kind === 'bare' ? null : LOGIN_CARD);
    await sleep(500);
    const r = await page.evaluate(bridgeInPage, kind);
    browser.disconnect();
    return r;
  } finally {
    child.kill('SIGKILL');
  }
}

// In the page: opens the SCRM console and times, from the open, the end of its
// overview request and the first frame after its figures are in place.
async function scrmFirstOpen() {
  // The engine keeps 250 request timings by default; the start's requests may fill them.
  performance.setResourceTimingBufferSize(5000);
  performance.clearResourceTimings();
  const t0 = performance.now();
  window.__hv_rig.setView({ type: 'scrm' });
  const drawn = await new Promise((resolve, reject) => {
    const give = setTimeout(() => reject(new Error('SCRM overview not drawn')), 20000);
    const look = () => {
      const ready = document.querySelector('.scrm-console .scrm-cards .scrm-card-value') &&
        ![...document.querySelectorAll('.scrm-console .scrm-hint')].some((e) => e.textContent === '加载中…');
      if (ready) requestAnimationFrame(() => { clearTimeout(give); resolve(performance.now()); });
      else requestAnimationFrame(look);
    };
    look();
  });
  const req = performance.getEntriesByType('resource').filter((e) => e.startTime >= t0 && /overview/.test(e.name)).pop();
  return { drawn: drawn - t0, data: req ? req.responseEnd - t0 : NaN };
}

// In the page: opens 衡岫旗舰店's menu and its group `group`, then clicks each of
// `entries` in turn and times, from the click, the end of the last request that
// ended before the rows were in the table and the first frame after they were.
async function storeMenuRows({ group, entries }) {
  const waitFor = (what, f) => new Promise((resolve, reject) => {
    const give = setTimeout(() => reject(new Error(`no ${what}`)), 20000);
    const look = () => { const v = f(); if (v) { clearTimeout(give); resolve(v); } else requestAnimationFrame(look); };
    look();
  });
  const own = (e) => [...e.childNodes].filter((n) => n.nodeType === 3 || n.classList?.contains('store-group-name'))
    .map((n) => n.textContent).join('').trim();
  const row = await waitFor('store row', () => [...document.querySelectorAll('[data-sec="store"] .rail-row')]
    .find((r) => r.querySelector('.rail-row-name')?.textContent.trim() === '衡岫旗舰店'));
  if (!document.querySelector('.store-group')) row.click();
  (await waitFor('group', () => [...document.querySelectorAll('.store-group')].find((g) => own(g) === group))).click();
  await waitFor('first rows', () => document.querySelector('.wb-stage .bo-table tbody tr[data-id]'));
  const out = [];
  for (const entry of entries) {
    const item = await waitFor(entry, () => [...document.querySelectorAll('.store-item')].find((g) => own(g) === entry));
    const old = new Set(document.querySelectorAll('.wb-stage .bo-table tbody tr'));
    const fresh = () => [...document.querySelectorAll('.wb-stage .bo-table tbody tr[data-id]')].some((r) => !old.has(r));
    // The rows are in the table at the mutation; the next animation frame is the one that draws them.
    let committed = 0;
    let seen;
    const drawn = new Promise((resolve, reject) => {
      const give = setTimeout(() => reject(new Error(`no rows of ${entry}`)), 20000);
      seen = new MutationObserver(() => {
        if (committed || !fresh()) return;
        committed = performance.now();
        requestAnimationFrame(() => { clearTimeout(give); resolve(performance.now()); });
      });
      seen.observe(document.body, { childList: true, subtree: true });
    });
    performance.clearResourceTimings();
    const t0 = performance.now();
    item.click();
    await drawn;
    seen.disconnect();
    const ends = performance.getEntriesByType('resource').filter((e) => e.startTime >= t0 && e.responseEnd <= committed).map((e) => e.responseEnd);
    // Rows drawn from data at hand (no request) count from the click.
    const data = ends.length ? Math.max(...ends) : t0;
    out.push({ entry, data: data - t0, commit: committed - t0, drawn: (await drawn) - t0 });
    await new Promise((r) => setTimeout(r, 200));
  }
  return out;
}

const ROWS_GROUP = '商品';
const ROWS_ENTRIES = ['商品单位', '商品标签', '商品参数', '商品单位', '商品标签', '商品参数'];

async function viewsFirstOpen(standin) {
  const out = programs.map(() => ({ drawn: [], data: [], rows: [], rowsData: [], rowsGap: [], rowsCommit: [] }));
  const homes = programs.map((p) => freshHome(p.bin));
  try {
    for (const h of homes) await prepareHome(h, standin.bases);
    await timeStart(homes[0].bin, [], homes[0].env, mainPage, LOGIN_CARD, (page) =>
      ipc(page, 'credential_set', { key: 'auth_token', value: 'standin-token-alice' }));
    for (let i = 0; i < runs; i++) {
      for (const [k, h] of homes.entries()) {
        await timeStart(h.bin, [], h.env, mainPage, WORKBENCH, async (page) => {
          await sleep(300);
          const r = await page.evaluate(scrmFirstOpen);
          out[k].drawn.push(r.drawn);
          out[k].data.push(r.data);
          // Each entry's first open after the load is left out: it loads the page's code.
          const rs = (await page.evaluate(storeMenuRows, { group: ROWS_GROUP, entries: ROWS_ENTRIES })).slice(ROWS_ENTRIES.length / 2);
          for (const x of rs) {
            out[k].rows.push(x.drawn);
            out[k].rowsData.push(x.data);
            out[k].rowsGap.push(x.drawn - x.data);
            out[k].rowsCommit.push(x.commit - x.data);
          }
        });
      }
    }
    await timeStart(homes[0].bin, [], homes[0].env, mainPage, WORKBENCH, (page) =>
      ipc(page, 'credential_delete', { key: 'auth_token' }));
  } finally {
    for (const h of homes) fs.rmSync(h.dir, { recursive: true, force: true });
  }
  return out.map((o) => ({
    drawn: median(o.drawn), data: median(o.data),
    rows: median(o.rows), rowsData: median(o.rowsData), rowsGap: median(o.rowsGap), rowsGapP90: quantile(o.rowsGap, 0.9), rowsCommit: median(o.rowsCommit),
  }));
}

const only = process.env.HV_BENCH_ONLY || '';
const standin = await startStandin();
try {
  const ms = (x) => `${x.toFixed(0)} ms`;
  const cols = programs.map((p) => p.name.padEnd(26)).join('');
  if (only === '' || only === 'start') {
    const cs = await coldStart(standin);
    console.log(`Bare page: one window, one inline page, no script, no custom scheme, no channel, no named profile.`);
    console.log(`Medians of ${runs} starts (first start: of ${Math.max(3, Math.ceil(runs / 2))} fresh homes).\n`);
    console.log(`${'start'.padEnd(46)}${cols}`);
    const row = (label, f) => console.log(`${label.padEnd(46)}${programs.map((_, k) => f(k).padEnd(26)).join('')}`);
    console.log(`${'bare page, first contentful paint'.padEnd(46)}${ms(cs.base)}`);
    row('login card on screen', (k) => `${ms(cs.login[k])} (${(cs.login[k] / cs.base).toFixed(2)}x, goal 1.3)`);
    row('workbench on screen, logged in', (k) => `${ms(cs.workbench[k])} (${(cs.workbench[k] / cs.base).toFixed(2)}x, goal 1.5)`);
    row('first start ever, login card', (k) => ms(cs.first[k]));
  }
  if (only === '' || only === 'views') {
    const vs = await viewsFirstOpen(standin);
    console.log(`\n${'view, first open after a load (medians)'.padEnd(46)}${cols}`);
    console.log(`${'SCRM console: data in / drawn (goal 100 ms)'.padEnd(46)}${vs.map((v) => `${ms(v.data)} / ${ms(v.drawn)}`.padEnd(26)).join('')}`);
    console.log(`${'store-menu click: data in / rows drawn'.padEnd(46)}${vs.map((v) => `${ms(v.rowsData)} / ${ms(v.rows)}`.padEnd(26)).join('')}`);
    console.log(`${'  data in -> rows drawn, p50 / p90 (goal 16)'.padEnd(46)}${vs.map((v) => `${ms(v.rowsGap)} / ${ms(v.rowsGapP90)}`.padEnd(26)).join('')}`);
    console.log(`${'  data in -> rows in the table, p50'.padEnd(46)}${vs.map((v) => ms(v.rowsCommit).padEnd(26)).join('')}`);
  }
  if (only === '' || only === 'bridge') {
    const floor = await bridge(bare, ['--channel'], process.env, 'bare');
    const rts = [];
    for (const p of programs) {
      const h = freshHome(p.bin);
      try { rts.push(await bridge(h.bin, [], h.env, 'app')); }
      finally { fs.rmSync(h.dir, { recursive: true, force: true }); }
    }
    const pc = (xs) => `${quantile(xs, 0.5).toFixed(3)} / ${quantile(xs, 0.9).toFixed(3)} / ${quantile(xs, 0.99).toFixed(3)} ms`;
    console.log(`\n${'bridge, p50 / p90 / p99'.padEnd(46)}${programs.map((p) => p.name.padEnd(34)).join('')}`);
    const brow = (label, f) => console.log(`${label.padEnd(46)}${rts.map((r) => f(r).padEnd(34)).join('')}`);
    console.log(`${'bare channel echo, small'.padEnd(46)}${pc(floor.small)}`);
    console.log(`${'bare channel echo, 1 MB each way'.padEnd(46)}${pc(floor.mbEcho)}`);
    brow('small call (app.version)', (r) => pc(r.small));
    brow('command (setting_get of nothing)', (r) => pc(r.command));
    brow('1 MB argument (goal 10 ms)', (r) => pc(r.mbArg));
    brow('1 MB answer (setting_get) (goal 10 ms)', (r) => pc(r.mbAnswer));
    brow('wx_capture_frame 800x1000 (goal p99 10 ms)', (r) => `${pc(r.frame)} (${(r.frameBytes / 1024).toFixed(0)} KiB)`);
  }
} finally {
  standin.child.kill('SIGTERM');
}
