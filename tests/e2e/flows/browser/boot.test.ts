// Browser mode: the built pages in Debian's Chromium, a fake shell in this
// process and the stand-in servers.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { Browser, Page } from 'puppeteer-core';
import { browserRigForSuite, type BrowserRig } from '../../lib/browserRig.ts';
import { FakeShell } from '../../lib/fakeShell.ts';
import { standinOverride, type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';

describe('boot in a browser with the fake shell', () => {
  let standin: Standin;
  let site: BrowserRig['site'];
  let browser: Browser;
  browserRigForSuite((rig) => void ({ standin, site, browser } = rig));

  /** A fresh page as window `label`, with local storage seeded before the bundle runs. */
  async function openPage(shell: FakeShell | null, label: string, seed: Record<string, string>): Promise<Page> {
    const ctx = await browser.createIncognitoBrowserContext();
    const page = await ctx.newPage();
    const [k, v] = standinOverride(standin);
    // Once per tab, before the bundle runs (text: see lib/fakeShell.ts).
    const entries = JSON.stringify([[k, v], ...Object.entries(seed)]);
    await page.evaluateOnNewDocument(`if (!sessionStorage.getItem('__seeded')) {
      sessionStorage.setItem('__seeded', '1');
      for (const [key, value] of ${entries}) localStorage.setItem(key, value);
    }`);
    if (shell) await shell.attach(page, label);
    return page;
  }

  const cases: Array<{ name: string; credentials: Record<string, string>; seed: Record<string, string>; path: string; selector: string; wantPath: string }> = [
    {
      name: 'logged in: any path shows the workbench, legacy keys move into the shell',
      credentials: { auth_token: 'standin-token-alice' },
      seed: { hv_work_autostart: '1', hv_work_account: 'alice', merchantToken: 'old' },
      path: '/orders/list',
      selector: '.workbench',
      wantPath: '/orders/list',
    },
    {
      name: 'logged out: any path goes to /login',
      credentials: {},
      seed: {},
      path: '/orders/list',
      selector: '.login-page',
      wantPath: '/login',
    },
  ];

  for (const c of cases) {
    it(c.name, async () => {
      await fetch(`${standin.bases.php_base}/__standin/reset`, { method: 'POST' });
      const shell = new FakeShell({ credentials: c.credentials });
      const page = await openPage(shell, 'main', c.seed);
      await page.goto(site.origin + c.path);
      await page.waitForSelector(c.selector, { timeout: 15000 });
      assert.equal(new URL(page.url()).pathname, c.wantPath);

      if (c.credentials.auth_token) {
        assert.equal(await page.title(), '衡岫 Zuzu · 商家私域经营工作台');
        assert.deepEqual(shell.sections.system, { autostart: true });
        assert.deepEqual(shell.sections.account, { remember_account: null, user_info: null });
        assert.equal(shell.credentials.remember_account, 'alice');
        const left = await page.evaluate(() => ['hv_work_autostart', 'hv_work_account', 'merchantToken'].map((k) => localStorage.getItem(k)));
        assert.deepEqual(left, [null, null, null]);
        const user = standin.log.entries.find((e) => e.path === '/api/user');
        assert.ok(user, 'the user record was fetched');
        assert.equal(user.token, 'standin-token-alice');
        assert.equal(user.origin, site.origin);
      }
      const browse = await waitFor('a browse report', () =>
        standin.log.entries.find((e) => e.path === '/api/stat/track' && (e.body as Record<string, string>)?.event === 'browse'));
      assert.equal((browse.body as Record<string, string>).device_id, 'mac-0123456789ab');
      assert.equal(browse.status, 200);
      await page.browserContext().close();
    });
  }

  const toolCases = [
    { win: 'mask', rootClass: 'mask-root', selector: '.mask-page' },
    { win: 'snapshot', rootClass: 'pick-root', selector: '.pick-page' },
    { win: 'behalf', rootClass: '', selector: '.behalf-page' },
  ];
  for (const c of toolCases) {
    it(`?win=${c.win} renders its page with root class "${c.rootClass}"`, async () => {
      // Logged in: the order-on-behalf page asks the server at once, and a refused
      // login would send it to the login page.
      const shell = new FakeShell({ credentials: { auth_token: 'standin-token-alice' } });
      const page = await openPage(shell, c.win, {});
      await page.goto(`${site.origin}/index.html?win=${c.win}`);
      // A condition, not an element handle: a page may replace its first root while it loads.
      await page.waitForFunction((sel: string) => document.querySelector(sel) !== null, { timeout: 15000 }, c.selector);
      assert.equal(await page.evaluate(() => document.documentElement.className), c.rootClass);
      await page.browserContext().close();
    });
  }

  it('without the shell, the boot only drops the old account keys', async () => {
    const page = await openPage(null, 'main', { hv_work_account: 'a', hv_work_user_info: '{}', hv_work_autostart: '1' });
    await page.goto(`${site.origin}/login`);
    await page.waitForSelector('.login-page', { timeout: 15000 });
    const keys = await page.evaluate(() => ['hv_work_account', 'hv_work_user_info', 'hv_work_autostart'].map((k) => localStorage.getItem(k)));
    assert.deepEqual(keys, [null, null, '1']);
    await page.browserContext().close();
  });
});
