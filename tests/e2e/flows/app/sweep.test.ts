// The real program against the stand-in, every page as a merchant reaches it:
// each store row of the rail whose click opens a store menu, every group and
// entry of that menu, the add or edit dialog a page offers, then every other
// entry of the rail (modules, channels, tasks, the account menu, the drawers),
// at the default window (1160 × 680) and at 1600 × 900. What is swept comes
// from what the workbench shows, not from a list kept here.
//
// Each page is looked at by lib/pageAudit.browser.js (see there for the kinds
// of fault) and kept as a screenshot under tests/e2e/out/sweep/<size>/; the
// faults go to tests/e2e/out/sweep/faults.md as they are found, one list per
// page, and the test fails with the whole list at the end.
import assert from 'node:assert/strict';
import { appendFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import type { ElementHandle, HTTPRequest, Page } from 'puppeteer-core';
import { appBinaryPresent, ipc, launchApp, openWorkbench, texts, useStandin, type AppInstance } from '../../lib/app.ts';
import { standinOverride, startStandinOnFreePorts } from '../../lib/standin.ts';
import { APP_BINARY, E2E_DIR, WEB_DIST } from '../../lib/paths.ts';
import { waitFor } from '../../lib/wait.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;
const OUT = process.env.HV_SWEEP_OUT ?? path.join(E2E_DIR, 'out', 'sweep');
const SIZES = [{ width: 1160, height: 680 }, { width: 1600, height: 900 }];
// Programs per window size, sweeping their shares of the pages side by side (both sizes run at once too).
const WORKERS = Math.max(1, Number(process.env.HV_SWEEP_WORKERS ?? 2));

// Classes without a rule that are not faults: what scripts and tests look for, and
// libraries' own markers. Anything else without a rule is a fault.
const HOOKS = [
  // behaviour: the title bar's drag exclusion, the mobile pop-over's outside-click test
  'tb-nodrag', 'conn-btn',
  // found by the flows and unit tests
  'rail-site', 'rail-tool', 'store-group-name', 'bo-actions', 'bo-check-cell', 'bo-filter-buttons', 'bo-own-window',
  'cmp-add', 'cmp-chip-label', 'erp-home', 'team-role', 'ua', 'ua-def',
  'vo-amount', 'vo-customer', 'vo-footer-text', 'vo-op-confirm', 'vo-waiting',
  // the page designer's preview parts the renderers' unit tests count
  'dz-ph', 'dz-dots',
  // libraries' markers: the icon set's, the text editor's root, the UI kit's click wave
  'remixicon', 'tiptap', 'wave-motion-appear', 'wave-motion-appear-active', 'wave-motion',
];
// Pop-overs anchored to their control (a dialog in role, without a mask by design).
const POPOVERS = ['.conn-pop', '.rv-cal'];
// Rail rows not swept: the screen tools start a capture over the whole screen
// (their own flows cover them).
const NOT_SWEPT = '.rail-tool';
// A page's add or create control, by its label.
const ADD = /^[+＋]?\s*(添加|新增|新建|创建|授权|开通)/;

interface Fault { kind: string; el: string; text: string; detail: string; count: number }
interface Visit { unit: number; where: string; shot: string; faults: Fault[] }

const auditScript = readFileSync(path.join(E2E_DIR, 'lib', 'pageAudit.browser.js'), 'utf8');
// The style sheets of the bundle the program embeds (web/dist, built with it).
const builtSheets = () => readdirSync(path.join(WEB_DIST, 'assets')).filter((f) => f.endsWith('.css')).sort()
  .map((name) => ({ name, text: readFileSync(path.join(WEB_DIST, 'assets', name), 'utf8') }));

/** Chunks (scripts, style sheets) the page is fetching; the app's scheme does not always report their end, so one counts for 1.5 s at most. */
function chunksLoading(page: Page): () => number {
  const live = new Map<HTTPRequest, number>();
  page.on('request', (r) => {
    if (['script', 'stylesheet'].includes(r.resourceType())) live.set(r, Date.now());
  });
  const done = (r: HTTPRequest) => live.delete(r);
  page.on('requestfinished', done);
  page.on('requestfailed', done);
  page.on('response', (res) => live.delete(res.request()));
  return () => {
    const now = Date.now();
    let n = 0;
    for (const t of live.values()) if (now - t < 1500) n++;
    return n;
  };
}

const slug = (s: string) => s.replace(/[\s/\\:*?"<>|·]+/g, '_').replace(/_+/g, '_').slice(0, 60);

/** One share of a size's sweep on one program: the work units whose index modulo `of` is `share`. */
async function sweepShare(app: AppInstance, share: number, of: number, size: { width: number; height: number }, dir: string,
  known: Set<string>, report: string): Promise<Visit[]> {
  const page = app.main;
  const pending = chunksLoading(page);
  const visits: Visit[] = [];
  let unit = 0;
  let n = 0;
  const mine = () => unit % of === share;

  await ipc(page, 'window.set_size', { label: 'main', width: size.width, height: size.height, logical: true });
  await openWorkbench(app);
  await waitFor('the window size', () => page.evaluate(`innerWidth === ${size.width} && innerHeight === ${size.height}`), 10000);
  await page.evaluate(auditScript);
  await page.evaluate(`window.__hvAudit.prepare(${JSON.stringify(builtSheets())}, ${JSON.stringify(HOOKS)}, ${JSON.stringify(POPOVERS)})`);
  await waitFor('the store rows', async () => (await page.$$('[data-sec="store"] .rail-row')).length > 0, 20000);

  /** Waits until nothing loads (see busy() in the audit script, and the chunks), three looks in a row. */
  const settle = async (what: string) => {
    let calm = 0;
    await waitFor(`${what} to load`, async () => {
      const busy = pending() > 0 || (await page.evaluate('window.__hvAudit.busy()'));
      calm = busy ? 0 : calm + 1;
      return calm >= 3;
    }, 15000, 60).catch((e) => {
      visits.push({ unit, where: what, shot: '', faults: [{ kind: 'still loading', el: '', text: '', detail: String(e.message).slice(0, 120), count: 1 }] });
    });
  };
  const look = async (where: string) => {
    const t0 = Date.now();
    await settle(where);
    const t1 = Date.now();
    const shot = path.join(dir, `${String(unit).padStart(2, '0')}-${String(++n).padStart(3, '0')}-${slug(where)}.png`);
    await page.screenshot({ path: shot });
    const t2 = Date.now();
    // A fault shows once, on the first page it is seen on (the rail's own faults would repeat on every page).
    const faults = ((await page.evaluate('window.__hvAudit.run()')) as Fault[]).filter((f) => {
      const k = f.kind === 'no rule' || f.kind === 'style not loaded' ? `${f.kind}|${f.detail}` : `${f.kind}|${f.el}|${f.text}|${f.detail}`;
      if (known.has(k)) return false;
      known.add(k);
      return true;
    });
    if (process.env.HV_SWEEP_TIMING) console.error(`${Date.now() % 1000000} ${where}: settle ${t1 - t0} ms, shot ${t2 - t1} ms, audit ${Date.now() - t2} ms`);
    visits.push({ unit, where, shot: path.relative(OUT, shot), faults });
    if (faults.length) {
      appendFileSync(report, `## ${where}\n(${path.relative(OUT, shot)})\n\n${faults.map((f) =>
        `- ${f.kind}: \`${f.el}\` "${f.text}" ${f.detail}${f.count > 1 ? ` (×${f.count})` : ''}`).join('\n')}\n\n`);
    }
  };
  const dialogOpen = () => page.evaluate(`Array.from(document.querySelectorAll('.ant-modal-wrap, .ant-drawer-open .ant-drawer-content-wrapper, [role="dialog"], [aria-modal="true"]'))
    .some((e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden')`) as Promise<boolean>;
  // The topmost open dialog's own close control (its ×, 取消 or 关闭), clicked in the page.
  const clickClose = () => page.evaluate(`(() => {
    const open = Array.from(document.querySelectorAll('.ant-modal-wrap, .ant-drawer-open .ant-drawer-content-wrapper, [role="dialog"], [aria-modal="true"]'))
      .filter((e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden');
    const d = open.at(-1);
    if (!d) return false;
    const byLook = d.querySelector('.ant-modal-close, .ant-drawer-close, [aria-label="close" i], [aria-label="关闭"], [title="关闭"], [class*="close"], [class$="-x"]');
    const byText = Array.from(d.querySelectorAll('button, a')).find((b) => ['取消', '关闭', '返回', '×', '✕'].includes((b.textContent || '').replace(/\\s/g, '')));
    const b = byLook || byText;
    if (b) { b.click(); return true; }
    const mask = d.parentElement;
    if (mask) mask.dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
    return false;
  })()`);
  const closeDialogs = async () => {
    for (let i = 0; i < 4 && (await dialogOpen()); i++) {
      await page.keyboard.press('Escape');
      if (await waitFor('the dialog to close', async () => !(await dialogOpen()), 300).catch(() => false)) return;
      await clickClose();
      await waitFor('the dialog to close', async () => !(await dialogOpen()), 800).catch(() => undefined);
    }
  };
  /** The add or create control of what the centre shows, else the first row's 编辑. */
  const addControl = async (): Promise<{ h: ElementHandle; label: string } | null> => {
    const sel = '.wb-stage button, .wb-stage a, .wb-stage [role="button"]';
    const found = await page.$$eval(sel, (els, add) => {
      const shown = els.map((e) => ({ e, t: (e.textContent ?? '').replace(/\s+/g, '') }))
        .filter(({ e }) => e.getClientRects().length > 0 && !(e as HTMLButtonElement).disabled);
      const re = new RegExp(add as string);
      const i = shown.findIndex(({ t }) => re.test(t) && t.length <= 12);
      const hit = i >= 0 ? shown[i] : shown.find(({ t }) => t === '编辑');
      return hit ? { index: els.indexOf(hit.e), label: hit.t } : null;
    }, ADD.source);
    if (!found) return null;
    const h = (await page.$$(sel))[found.index];
    return h ? { h, label: found.label } : null;
  };
  const tryDialog = async (where: string) => {
    const add = await addControl();
    if (!add) return;
    await add.h.click().catch(() => undefined);
    await waitFor('a dialog', dialogOpen, 1500).catch(() => undefined);
    await look(`${where} › ${add.label}`);
    await closeDialogs();
  };
  // Windows an entry opens (the order-on-behalf window): looked at once each, as they open.
  const seenWindows = new Set<string>();
  const lookAtNewWindows = async (where: string) => {
    for (const w of await app.browser.pages()) {
      const url = w.url();
      const label = /[?&]win=([^&]+)/.exec(url)?.[1];
      if (!label || seenWindows.has(label)) continue;
      seenWindows.add(label);
      await w.evaluate(auditScript);
      await w.evaluate(`window.__hvAudit.prepare(${JSON.stringify(builtSheets())}, ${JSON.stringify(HOOKS)}, ${JSON.stringify(POPOVERS)})`);
      await waitFor(`the ${label} window to load`, async () => !(await w.evaluate('window.__hvAudit.busy()')), 15000).catch(() => undefined);
      const shot = path.join(dir, `${String(unit).padStart(2, '0')}-${String(++n).padStart(3, '0')}-${slug(`${where} › 窗口 ${label}`)}.png`);
      await w.screenshot({ path: shot });
      const faults = ((await w.evaluate('window.__hvAudit.run()')) as Fault[]).filter((f) => {
        const k = `${label}|${f.kind}|${f.el}|${f.text}|${f.detail}`;
        if (known.has(k)) return false;
        known.add(k);
        return true;
      });
      visits.push({ unit, where: `${where} › 窗口 ${label}`, shot: path.relative(OUT, shot), faults });
    }
  };
  const storeRow = async (store: string) =>
    (await page.$$('[data-sec="store"] .rail-row'))[(await texts(page, '[data-sec="store"] .rail-row .rail-row-name')).indexOf(store)];
  const onStore = async (store: string) => (await texts(page, '.rail-site.on .rail-row-name')).join() === store && (await page.$$('.store-group')).length > 0;

  // The store rows: each that opens a store menu gives one unit per group; the others are a unit of their own.
  const groupUnits: Array<{ unit: number; store: string; gi: number; group: string }> = [];
  for (const store of await texts(page, '[data-sec="store"] .rail-row .rail-row-name')) {
    await closeDialogs();
    await (await storeRow(store)).click();
    const opened = await waitFor(`the menu of ${store}`, () => onStore(store), 2500).catch(() => false);
    if (!opened) {
      if (mine()) await look(`店铺 ${store}`);
      unit++;
      await closeDialogs();
      continue;
    }
    for (const [gi, group] of (await texts(page, '.store-group .store-group-name')).entries()) {
      if (mine()) groupUnits.push({ unit, store, gi, group });
      unit++;
    }
  }
  const railUnit = unit++;
  const accountUnit = unit++;

  for (const g of groupUnits) {
    unit = g.unit;
    await closeDialogs();
    if (!(await onStore(g.store))) {
      await (await storeRow(g.store)).click();
      await waitFor(`the menu of ${g.store}`, () => onStore(g.store), 10000);
    }
    await (await page.$$('.store-group'))[g.gi].click();
    // The group's click selects its first entry by itself: wait for that before choosing others.
    await waitFor(`the group ${g.group}`, () => page.evaluate(`document.querySelectorAll('.store-group')[${g.gi}].classList.contains('on')
      && !!document.querySelector('.store-item')?.classList.contains('on')`), 10000).catch(() => undefined);
    const items = await page.$$eval('.store-item', (els) => els.map((e) => (e.firstChild?.textContent ?? '').trim()));
    for (let ii = 0; ii < items.length; ii++) {
      await closeDialogs();
      const item = (await page.$$('.store-item'))[ii];
      if (!(await item.evaluate((e) => e.classList.contains('on')))) await item.click();
      await waitFor(`${items[ii]} selected`, () => page.$$eval('.store-item', (els, i) => els[i as number]?.classList.contains('on'), ii), 10000).catch(() => undefined);
      const where = `${g.store} › ${g.group} › ${items[ii]}`;
      await look(where);
      await tryDialog(where);
      await lookAtNewWindows(where);
    }
  }

  // The rest of the rail: module and channel rows, tasks, its buttons and links.
  if (railUnit % of === share) {
    unit = railUnit;
    await closeDialogs();
    const railSel = `.rail [data-sec]:not([data-sec="store"]) .rail-row:not(${NOT_SWEPT}), .rail .rail-task, .rail .rail-btn, .rail .rail-plus, .rail .rail-link, .rail .rail-foot-btn`;
    // Entries by section and label: the rail redraws (counts, the current task) as pages open.
    const railEntries = () => page.$$eval(railSel, (els) => els.map((e) => ({
      label: ((e.textContent ?? '').trim() || e.getAttribute('title') || '').slice(0, 30), sec: e.closest('[data-sec]')?.getAttribute('data-sec') ?? '',
      key: e.getAttribute('data-code') ?? e.getAttribute('data-key') ?? ((e.textContent ?? '').trim() || e.getAttribute('title') || ''),
    })));
    for (const e of await railEntries()) {
      await closeDialogs();
      const now = await railEntries();
      const at = now.findIndex((x) => x.sec === e.sec && x.key === e.key);
      const h = at >= 0 ? (await page.$$(railSel))[at] : undefined;
      if (!h) continue;
      await h.click();
      const where = `栏 ${e.sec ? `${e.sec} › ` : ''}${e.label}`;
      await look(where);
      await tryDialog(where);
      // A pop-over of the rail's foot closes with a second click.
      if (await h.evaluate((x) => x.classList.contains('rail-foot-btn'))) await h.click().catch(() => undefined);
    }
  }
  // The account menu's entries (not 退出登录).
  if (accountUnit % of === share) {
    unit = accountUnit;
    await closeDialogs();
    const accountItems = async () => {
      if (!(await page.$('.acct-menu'))) await page.click('.rail-foot');
      await page.waitForSelector('.acct-menu', { timeout: 5000 });
      return page.$$('.acct-menu-user, .acct-item:not(.danger)');
    };
    const labels = await Promise.all((await accountItems()).map((h) => h.evaluate((e) => (e.textContent ?? '').trim().slice(0, 20))));
    for (let i = 0; i < labels.length; i++) {
      await closeDialogs();
      await (await accountItems())[i].click();
      await look(`账号菜单 › ${labels[i]}`);
      await tryDialog(`账号菜单 › ${labels[i]}`);
    }
  }
  return visits;
}

describe('real app: every page as a merchant opens it', { concurrency: true }, () => {
  for (const size of SIZES) {
    const tag = `${size.width}x${size.height}`;
    it(`every rail and store-menu entry at ${size.width} × ${size.height}`, { skip, timeout: 600000 }, async (t) => {
      const dir = path.join(OUT, tag);
      rmSync(dir, { recursive: true, force: true });
      mkdirSync(dir, { recursive: true });
      const report = path.join(OUT, `faults-${tag}.md`);
      writeFileSync(report, `# Sweep faults at ${size.width} × ${size.height}\n\n`);
      const standin = await startStandinOnFreePorts();
      const apps: AppInstance[] = [];
      let visits: Visit[];
      // On a timeout the runner gives the test up without ending it: the programs and
      // the stand-in close then, or they would keep the file from ever ending.
      t.signal.addEventListener('abort', () => {
        for (const a of apps) void a.close();
        void standin.close();
      });
      try {
        // Every start is waited for, so that a program that did start is closed below
        // even when another start failed (it would keep this file from ending).
        const started = await Promise.allSettled(Array.from({ length: WORKERS }, () => launchApp()));
        for (const s of started) if (s.status === 'fulfilled') apps.push(s.value);
        const failed = started.find((s): s is PromiseRejectedResult => s.status === 'rejected');
        if (failed) throw failed.reason;
        await Promise.all(apps.map((app) => useStandin(app.main, standinOverride(standin), 'standin-token-alice')));
        const known = new Set<string>();
        const shares = await Promise.all(apps.map((app, k) => sweepShare(app, k, WORKERS, size, dir, known, report)));
        visits = shares.flat().sort((a, b) => a.unit - b.unit);
      } finally {
        await Promise.all(apps.map((a) => a.close()));
        await standin.close();
      }
      writeFileSync(path.join(OUT, `visits-${tag}.json`), JSON.stringify(visits, null, 1));
      const failed = visits.filter((v) => v.faults.length);
      assert.ok(visits.length > 20, `only ${visits.length} pages swept`);
      assert.equal(failed.length, 0, `${failed.length} of ${visits.length} pages show faults (${report}):\n${failed.map((v) =>
        `${v.where}\n${v.faults.map((f) => `  - ${f.kind}: ${f.el} "${f.text}" ${f.detail}${f.count > 1 ? ` (×${f.count})` : ''}`).join('\n')}`).join('\n')}`);
    });
  }
});
