// Browser mode: the login page's reports, a refused password login and the
// forced logout of an expired login answered as a message.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { Browser, Page } from 'puppeteer-core';
import { browserRigForSuite, type BrowserRig } from '../../lib/browserRig.ts';
import { FakeShell } from '../../lib/fakeShell.ts';
import { standinOverride, type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';

describe('login page in a browser with the fake shell', () => {
  let standin: Standin;
  let site: BrowserRig['site'];
  let browser: Browser;
  browserRigForSuite((rig) => void ({ standin, site, browser } = rig));

  async function openPage(shell: FakeShell): Promise<Page> {
    standin.state.reset();
    standin.log.clear();
    const ctx = await browser.createIncognitoBrowserContext();
    const page = await ctx.newPage();
    const [k, v] = standinOverride(standin);
    await page.evaluateOnNewDocument(`localStorage.setItem(${JSON.stringify(k)}, ${JSON.stringify(v)})`);
    await shell.attach(page, 'main');
    return page;
  }
  const entries = (p: string) => standin.log.entries.filter((e) => e.path === p);
  const form = (e: { body: unknown }) => e.body as Record<string, string>;

  it('a refused password login shows one toast and reports the failure', async () => {
    const page = await openPage(new FakeShell());
    await page.goto(`${site.origin}/login?utm_source=ad1`);
    await page.waitForSelector('.login-page', { timeout: 15000 });
    const browse = await waitFor('the browse report', () => entries('/api/stat/track').find((e) => form(e).event === 'browse'));
    assert.equal(form(browse).module_key, 'login');
    assert.equal(form(browse).utm_source, 'ad1');

    await page.click('.login-switch');
    await page.evaluate(`[...document.querySelectorAll('.ant-tabs-tab-btn')].find((e) => e.textContent === '密码登录').click()`);
    await page.waitForSelector('input.login-account');
    await page.type('input.login-account', 'alice');
    await page.type('.login-secret input', 'wrong');
    await page.click('.login-submit');
    const stat = await waitFor('the failed login statistic', () => entries('/api/stat/biz').find((e) => form(e).event === 'login_success'));
    assert.deepEqual([form(stat).success, form(stat).fail_reason, form(stat).utm_source], ['0', '账号或密码错误', 'ad1']);
    // The page's own text with the server's reason, in place of the request's toast (which leaves).
    await waitFor('one error toast', async () => {
      const toasts = await page.$$eval('.ant-message-notice:not(.ant-move-up-leave)', (els) => els.map((e) => [e.textContent, e.querySelector('.ant-message-error') !== null]));
      return JSON.stringify(toasts) === JSON.stringify([['登录失败：账号或密码错误', true]]);
    }, 5000);
    assert.equal(new URL(page.url()).pathname, '/login');
    await page.browserContext().close();
  });

  it('an expired login answered as a message logs out for good', async () => {
    const shell = new FakeShell({ credentials: { auth_token: 'standin-token-alice' } });
    const page = await openPage(shell);
    standin.state.switches['auth.expired'] = 'message';
    await page.goto(`${site.origin}/orders`);
    await waitFor('the login page', async () => new URL(page.url()).pathname === '/login' && (await page.$('.login-qr')) !== null, 15000);
    assert.equal(shell.credentials.auth_token, undefined);
    assert.equal(await page.evaluate(`sessionStorage.getItem('hv_auth_force_logout')`), null);
    const user = entries('/api/user');
    assert.deepEqual(user.map((e) => [e.token, (e.status)]), [['standin-token-alice', 200]]);
    await page.browserContext().close();
  });
});
