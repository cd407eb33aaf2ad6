// Writes the interface-screen OCR corpus (tests/native/ocr/screens/): regions of
// this program's own pages, rendered by the real program (Qt WebEngine) against
// the stand-in, as PNGs beside their truth, the text the DOM shows inside each
// region in reading order (lib/screenText.browser.js). Light and dark (see
// setTheme), at the default window and a larger one. The larger dark set is
// held out of tuning.
//
//   cmake --build build --target halvoran-work
//   bash tests/e2e/run.sh tools/ocr_screens.ts
//
// The OCR benchmark (bench/ocr_bench.cpp) and tests/native/ocr/ui_corpus_test.cpp
// read what it writes; run it again when a page's look changes on purpose.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, ipc, openWorkbench, type AppInstance } from '../lib/app.ts';
import { clickText, openStoreRoute, standinAppSuite } from '../lib/appSuite.ts';
import { APP_BINARY, E2E_DIR } from '../lib/paths.ts';
import { waitFor } from '../lib/wait.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;
const OUT = process.env.HV_OCR_SCREENS_OUT ?? path.join(E2E_DIR, '..', 'native', 'ocr', 'screens');
const SIZES = [{ width: 1160, height: 680 }, { width: 1600, height: 900 }];
const THEMES = ['light', 'dark'] as const;
const textScript = readFileSync(path.join(E2E_DIR, 'lib', 'screenText.browser.js'), 'utf8');

interface Rect { x: number; y: number; width: number; height: number }
interface Scene {
  name: string;
  kind: 'table' | 'rail' | 'form' | 'card' | 'dialog' | 'list';
  /** Brings the page there and answers the region to read. */
  open(app: AppInstance): Promise<Rect>;
}

/** The box of the first element matching `sel`, within the window. */
async function box(page: Page, sel: string, maxHeight?: number): Promise<Rect> {
  const r = await page.$eval(sel, (e, max) => {
    const b = e.getBoundingClientRect();
    const x = Math.max(0, Math.floor(b.left)), y = Math.max(0, Math.floor(b.top));
    const right = Math.min(innerWidth, Math.ceil(b.right));
    let bottom = Math.min(innerHeight, Math.ceil(b.bottom));
    if (max) bottom = Math.min(bottom, y + (max as number));
    return { x, y, width: right - x, height: bottom - y };
  }, maxHeight ?? 0);
  if (r.width < 20 || r.height < 10) throw new Error(`${sel}: no room (${JSON.stringify(r)})`);
  return r;
}

/** Waits until `sel`'s text holds `text` and nothing shows as loading. */
const shows = (page: Page, sel: string, text: string) => waitFor(`${sel} shows ${text}`, async () => {
  const t = await page.$eval(sel, (e) => (e as HTMLElement).innerText).catch(() => '');
  return t.includes(text) && !/加载中/.test(t);
}, 20000);

const SCENES: Scene[] = [
  {
    name: 'rail', kind: 'rail',
    async open(app) {
      const page = await openWorkbench(app);
      await waitFor('the store rows', async () => (await page.$$('[data-sec="store"] .rail-tag')).length >= 2, 20000);
      return box(page, '.rail');
    },
  },
  {
    name: 'capital_flow', kind: 'table',
    async open(app) {
      const page = await openStoreRoute(app, '/accounts/capitalFlow', '资金流水');
      await waitFor('the flow rows', async () => (await page.$$('.bo-page[data-page="capitalFlow"] .bo-table tbody tr')).length >= 3, 20000);
      return box(page, '.wb-stage .bo-table');
    },
  },
  {
    name: 'system_admin', kind: 'table',
    async open(app) {
      const page = await openStoreRoute(app, '/setting/systemAdmin', '管理员管理');
      await waitFor('the admin rows', async () => (await page.$$('.wb-stage .bo-table tbody tr')).length >= 1, 20000);
      return box(page, '.wb-stage .bo-table');
    },
  },
  {
    name: 'store_config', kind: 'form',
    async open(app) {
      const page = await openStoreRoute(app, '/systemForm/Basics/mer_base', '店铺配置', '.wb-card');
      await waitFor('the form', async () => (await page.$$('[data-field]')).length >= 3, 20000);
      return box(page, '.wb-stage .wb-card');
    },
  },
  {
    name: 'unit_dialog', kind: 'dialog',
    async open(app) {
      const page = await openStoreRoute(app, '/product/unit', '商品单位');
      await waitFor('the units', async () => (await page.$$('.wb-stage .bo-table tbody tr')).length >= 1, 20000);
      await clickText(page, '.bo-toolbar button', '添加商品单位');
      await page.waitForSelector('[role=dialog]');
      // the dialog zooms in: read it once it stands still
      let last = '';
      await waitFor('the dialog in place', async () => {
        const now = JSON.stringify(await box(page, '[role=dialog]'));
        const still = now === last;
        last = now;
        return still;
      }, 5000, 200);
      return box(page, '[role=dialog]');
    },
  },
  {
    name: 'erp_home', kind: 'card',
    async open(app) {
      const page = await openWorkbench(app);
      await page.waitForSelector('.rail-row[data-code="erp_jinxiao"]', { timeout: 20000 });
      await page.click('.rail-row[data-code="erp_jinxiao"]');
      await page.waitForSelector('.erp-home', { timeout: 20000 });
      await shows(page, '.erp-home', '');
      return box(page, '.erp-home');
    },
  },
  {
    name: 'scrm_members', kind: 'list',
    async open(app) {
      const page = await openWorkbench(app);
      await page.waitForSelector('.rail-row[data-code="scrm_member"]', { timeout: 20000 });
      await page.click('.rail-row[data-code="scrm_member"]');
      await page.waitForSelector('.scrm-head', { timeout: 20000 });
      await clickText(page, '.scrm-head button', '会员管理');
      await clickText(page, '.scrm-subtabs button', '企微映射');
      await waitFor('the contacts', async () => (await page.$$('.scrm-table tbody tr')).length >= 3, 20000);
      return box(page, '.scrm-table');
    },
  },
];

// The program's own appearance, set for this page alone (nothing stored): dark is
// the light drawing turned over with its hues kept, pictures turned back.
async function setTheme(page: Page, theme: string): Promise<void> {
  await page.evaluate(`(() => {
    localStorage.removeItem('hv_work_hv_work.appearance');
    document.documentElement.setAttribute('data-theme', ${JSON.stringify(theme)});
  })()`);
}

/** Re-encodes a PNG as small as it goes (optipng when present; the pixels stay as they are). */
function shrink(file: string): void {
  try {
    execFileSync('optipng', ['-quiet', '-o2', '-strip', 'all', file], { stdio: 'ignore' });
  } catch {
    // optipng missing: the engine's PNG as it is
  }
}

describe('the interface-screen OCR corpus', () => {
  let app: AppInstance;
  standinAppSuite(skip, (s) => void ({ app } = s));

  it('writes every region', { skip, timeout: 600000 }, async () => {
    rmSync(OUT, { recursive: true, force: true });
    mkdirSync(OUT, { recursive: true });
    const page = app.main;
    for (const size of SIZES) {
      await ipc(page, 'window.set_size', { label: 'main', width: size.width, height: size.height, logical: true });
      for (const theme of THEMES) {
        for (const scene of SCENES) {
          await setTheme(page, theme);
          await waitFor('the window size', () => page.evaluate(`innerWidth === ${size.width} && innerHeight === ${size.height}`), 10000);
          const asked = await scene.open(app);
          await setTheme(page, theme);
          await page.evaluate(textScript);
          // the theme's colours have taken (a transition may be running)
          await page.evaluate('new Promise((r) => setTimeout(r, 400))');
          const { region, lines } = (await page.evaluate(`window.__hvScreenText(${JSON.stringify(asked)})`)) as { region: Rect; lines: string[] };
          const name = `${scene.name}-${theme}-${size.width}x${size.height}`;
          console.error(`${name}: ${lines.length} lines`);
          const png = path.join(OUT, `${name}.png`);
          await page.screenshot({ path: png, clip: region });
          shrink(png);
          const truth = {
            name, kind: scene.kind, theme, window: size, region,
            heldOut: theme === 'dark' && size.width === 1600,
            lines,
          };
          writeFileSync(path.join(OUT, `${name}.json`), `${JSON.stringify(truth, null, 1)}\n`);
          // A dialog left open would cover the next page.
          await page.keyboard.press('Escape');
        }
      }
    }
    const written = readdirSync(OUT).filter((f) => f.endsWith('.png')).length;
    if (written !== SIZES.length * THEMES.length * SCENES.length) throw new Error(`${written} regions written`);
  });
});
