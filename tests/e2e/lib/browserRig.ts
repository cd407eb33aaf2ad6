// The set-up every browser-mode flow shares: the stand-in servers, the built pages on
// a loopback static server, and Debian's Chromium.
import { after, before } from 'node:test';
import type { Browser } from 'puppeteer-core';
import { launchChromium } from './chromium.ts';
import { WEB_DIST } from './paths.ts';
import { serveDist } from './static.ts';
import { startStandinOnFreePorts, type Standin } from './standin.ts';

export interface BrowserRig {
  standin: Standin;
  site: Awaited<ReturnType<typeof serveDist>>;
  browser: Browser;
  close(): Promise<void>;
}

export async function startBrowserRig(): Promise<BrowserRig> {
  const standin = await startStandinOnFreePorts();
  const site = await serveDist(WEB_DIST);
  const chromium = await launchChromium();
  return {
    standin,
    site,
    browser: chromium.browser,
    async close() {
      await chromium.close();
      await site.close();
      await standin.close();
    },
  };
}

/** For a suite: starts the rig before its tests (handing it to `onStart`) and
 *  closes it after them. */
export function browserRigForSuite(onStart: (rig: BrowserRig) => void): void {
  let rig: BrowserRig | undefined;
  before(async () => {
    rig = await startBrowserRig();
    onStart(rig);
  });
  after(async () => {
    await rig?.close();
  });
}
