// What the real-app flows of one suite share: the stand-in on free ports, the
// program pointed at it with a login token, both closed after the suite; and
// the small page helpers those flows use.
import { after, before } from 'node:test';
import type { ElementHandle, Page } from 'puppeteer-core';
import { launchApp, openWorkbench, texts, useStandin, type AppInstance } from './app.ts';
import { waitFor } from './wait.ts';
import { STORE_101_MENU } from '../../standin/src/workbenchFixtures.ts';
import { standinOverride, startStandinOnFreePorts, type Standin } from './standin.ts';

export interface AppSuite {
  standin: Standin;
  app: AppInstance;
}

/** Starts the stand-in and the program before the suite (unless skipped) and hands both to `take`. */
export function standinAppSuite(skip: string | false, take: (s: AppSuite) => void, token = 'standin-token-alice'): void {
  let suite: Partial<AppSuite> = {};
  before(async () => {
    if (skip) return;
    const standin = await startStandinOnFreePorts();
    const app = await launchApp();
    await useStandin(app.main, standinOverride(standin), token);
    suite = { standin, app };
    take(suite as AppSuite);
  });
  after(async () => {
    await suite.app?.close();
    await suite.standin?.close();
  });
}

/** Clicks the first element under `scope` matching `sel` whose trimmed text is `text`. */
export async function clickText(scope: Page | ElementHandle, sel: string, text: string): Promise<void> {
  for (const h of await scope.$$(sel)) {
    if ((await h.evaluate((e) => (e.textContent ?? '').trim())) === text) return h.click();
  }
  throw new Error(`no ${sel} with text ${text}`);
}

/** Opens a back-office page of store 101 on the back office's own route. */
export async function openBackOffice(app: AppInstance, route: string, title: string, ready = '.bo-page'): Promise<Page> {
  const q = new URLSearchParams({ mer_id: '101', route, title });
  await app.main.goto(`hv://app/backoffice?${q}`, { waitUntil: 'domcontentloaded' });
  await app.main.waitForSelector(ready, { timeout: 20000 });
  return app.main;
}

/** The rows of the rail's store section, by name. */
async function storeRow(page: Page, storeName: string): Promise<ElementHandle> {
  const rows = await waitFor(`the store row ${storeName}`, async () => {
    for (const row of await page.$$('[data-sec="store"] .rail-row')) {
      const name = await row.$eval('.rail-row-name', (e) => (e.textContent ?? '').trim()).catch(() => '');
      if (name === storeName) return row;
    }
    return null;
  }, 20000);
  return rows;
}

/** The index of the button under `sel` whose own label (without marks such as "AI") is `text`. */
async function indexOfLabel(page: Page, sel: string, label: string): Promise<number> {
  return page.$$eval(sel, (els, want) => els.findIndex((e) => {
    const own = Array.from(e.childNodes).filter((n) => n.nodeType === 3 || (n as Element).classList?.contains('store-group-name'));
    return own.map((n) => n.textContent ?? '').join('').trim() === want;
  }), label);
}

/**
 * Opens a back-office page where a merchant does: the workbench, the store's row
 * in the rail, the group of its menu, the entry. Waits for `ready` inside the
 * centre view (the page's own root) and answers the main page.
 */
export async function openStorePage(app: AppInstance, storeName: string, group: string, entry: string, ready = '.bo-page'): Promise<Page> {
  const page = app.main;
  // A dialog or window a flow left open is gone after a navigation: start afresh then.
  const leftOpen = await page.evaluate(`Array.from(document.querySelectorAll('.bo-mask, .bo-drawer-mask, .ant-modal-wrap, [role="dialog"]'))
    .some((e) => e.getClientRects().length > 0)`);
  if (leftOpen || !(await page.$('.workbench'))) await openWorkbench(app);
  const onStore = async () => (await texts(page, '.rail-site.on .rail-row-name')).join() === storeName && !!(await page.$('.store-group'));
  if (!(await onStore())) {
    await (await storeRow(page, storeName)).click();
    await waitFor(`the menu of ${storeName}`, onStore, 20000);
  }
  const gi = await waitFor(`the group ${group}`, async () => {
    const i = await indexOfLabel(page, '.store-group', group);
    return i >= 0 ? i + 1 : 0;
  }, 20000) - 1;
  const isOn = async () => (await page.$$eval('.store-item.on', (els) => els.length)) > 0 && (await indexOfLabel(page, '.store-item.on', entry)) === 0;
  if (await isOn()) {
    // Already there: shown afresh, as a navigation would.
    await page.click('.crumb-btn[title="刷新"]');
  } else {
    await (await page.$$('.store-group'))[gi].click();
    // The group's click selects its first entry on its own; the entry is clicked until it is the one selected.
    let held = 0;
    await waitFor(`${entry} of ${group} selected`, async () => {
      if (await isOn()) return ++held >= 2;
      held = 0;
      const i = await indexOfLabel(page, '.store-item', entry);
      if (i >= 0) await (await page.$$('.store-item'))[i].click();
      return false;
    }, 20000, 250).catch(async (e) => {
      throw new Error(`${(e as Error).message}; selected: ${(await texts(page, '.store-item.on')).join()}; items: ${(await texts(page, '.store-item')).join()}`);
    });
  }
  await page.waitForSelector(`.wb-stage ${ready}`, { timeout: 20000 });
  return page;
}

interface MenuNode { title: string; path?: string; children?: MenuNode[] }

/** The group and entry under which store 101's menu (the stand-in's) lists `route`, else the entry titled `title`. */
export function storeMenuEntry(route: string, title?: string): [group: string, entry: string] {
  const groups = STORE_101_MENU as Array<{ title: string; children: MenuNode[] }>;
  const leaves = (g: { children: MenuNode[] }) => g.children.flatMap((c) => (c.children?.length ? c.children : [c]));
  for (const match of [(l: MenuNode) => l.path === route, (l: MenuNode) => !!title && l.title === title]) {
    for (const g of groups) {
      if (!g.children.length && (route === g.title || title === g.title)) return [g.title, g.title];
      const hit = leaves(g).find(match);
      if (hit) return [g.title, hit.title];
    }
  }
  throw new Error(`store 101's menu has no entry for ${route}${title ? ` or ${title}` : ''}`);
}

/** Opens the page of `route` (or titled `title`) from 衡岫旗舰店's store menu, as a merchant reaches it. */
export const openStoreRoute = (app: AppInstance, route: string, title?: string, ready = '.bo-page'): Promise<Page> =>
  openStorePage(app, '衡岫旗舰店', ...storeMenuEntry(route, title), ready);
