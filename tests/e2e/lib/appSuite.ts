// What the real-app flows of one suite share: the stand-in on free ports, the
// program pointed at it with a login token, both closed after the suite; and
// the small page helpers those flows use.
import { after, before } from 'node:test';
import type { ElementHandle, Page } from 'puppeteer-core';
import { launchApp, useStandin, type AppInstance } from './app.ts';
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
