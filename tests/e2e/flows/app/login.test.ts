// The real program against the stand-in: the three logins (password with
// "记住账号", SMS registration behind the slider captcha, QR scan) and the
// forced logout of an expired login, which the next boot honours.
//
// The program gets a D-Bus session and Secret Service of its own, so its
// credentials never meet those of flows running beside it.
import assert from 'node:assert/strict';
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, launchApp, useStandin, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { standinOverride, startStandinOnFreePorts, type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { privateKeyring, type PrivateKeyring } from '../../lib/keyring.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

describe('real app: login', () => {
  let standin: Standin;
  let keyring: PrivateKeyring;
  let app: AppInstance;
  let page: Page;

  const invoke = (cmd: string, args: object) => page.evaluate(`window.__HV_IPC__.invoke(${JSON.stringify(cmd)}, ${JSON.stringify(args)})`);
  const credential = (key: string) => invoke('credential_get', { key });
  const scenario = (switches: Record<string, unknown>) => Object.assign(standin.state.switches, switches);
  const entries = (p: string) => standin.log.entries.filter((e) => e.path === p);
  const form = (e: { body: unknown }) => e.body as Record<string, string>;

  /** Clicks the element under `selector` whose text is `text`. */
  async function clickText(selector: string, text: string): Promise<void> {
    await waitFor(`"${text}" in ${selector}`, () => page.evaluate(`(() => {
      const el = [...document.querySelectorAll(${JSON.stringify(selector)})].find((e) => e.textContent.trim() === ${JSON.stringify(text)});
      if (el) el.click();
      return !!el;
    })()`));
  }
  const field = (cls: string) => `input.${cls}, .${cls} input`;
  async function typeInto(cls: string, text: string): Promise<void> {
    await page.waitForSelector(field(cls), { timeout: 10000 });
    await page.type(field(cls), text);
  }

  /** Logged out (token gone), the main page booted again on "/login". */
  async function loggedOutAtLogin(): Promise<void> {
    await invoke('credential_delete', { key: 'auth_token' });
    page = await app.reloadMain();
    await page.waitForSelector('.login-page', { timeout: 20000 });
    assert.equal(new URL(page.url()).pathname, '/login');
  }

  async function toCodeMode(tab: '验证码注册' | '密码登录'): Promise<void> {
    await clickText('.login-switch', '验证码登录/注册');
    await clickText('.ant-tabs-tab-btn', tab);
  }

  before(async () => {
    if (skip) return;
    standin = await startStandinOnFreePorts();
    keyring = await privateKeyring();
    app = await launchApp({ env: { DBUS_SESSION_BUS_ADDRESS: keyring.address } });
    await useStandin(app.main, standinOverride(standin));
    page = await app.reloadMain();
  });
  after(async () => {
    await app?.close();
    await keyring?.close();
    await standin?.close();
  });

  it('password login with "记住账号" keeps the token and the name', { skip }, async () => {
    await loggedOutAtLogin();
    await toCodeMode('密码登录');
    await typeInto('login-account', '  alice ');
    await typeInto('login-secret', 'alice-pass');
    await page.click('.login-remember');
    await page.click('.login-submit');
    await page.waitForSelector('.workbench', { timeout: 20000 });

    const login = entries('/api/auth/login').at(-1)!;
    assert.deepEqual(login.body, { account: 'alice', password: 'alice-pass' });
    assert.equal(login.origin, 'hv://app');
    assert.equal(await credential('auth_token'), 'standin-token-alice');
    assert.equal(await credential('remember_account'), 'alice');
    const stat = await waitFor('the login statistic', () => entries('/api/stat/biz').find((e) => form(e).event === 'login_success'));
    assert.deepEqual(
      [form(stat).feature_code, form(stat).step, form(stat).success, form(stat).extra],
      ['login', 'password', '1', '{"account_type":"user"}'],
    );

    // The next start is logged in and fetches the user with the token.
    standin.log.clear();
    page = await app.reloadMain();
    await page.waitForSelector('.workbench', { timeout: 20000 });
    const user = await waitFor('the user record', () => entries('/api/user')[0]);
    assert.equal(user.token, 'standin-token-alice');

    // Logged out, the page offers the remembered name; unticking forgets it.
    await loggedOutAtLogin();
    await toCodeMode('密码登录');
    await waitFor('the remembered name', () => page.$eval(field('login-account'), (e) => (e as HTMLInputElement).value));
    assert.equal(await page.$eval(field('login-account'), (e) => (e as HTMLInputElement).value), 'alice');
    assert.equal(await page.$eval('.login-remember input', (e) => (e as HTMLInputElement).checked), true);
    await page.click('.login-remember');
    await waitFor('the name forgotten', async () => (await credential('remember_account')) === null);
  });

  it('SMS registration through the slider captcha', { skip }, async () => {
    await loggedOutAtLogin();
    scenario({ 'captcha.x': 300 });
    await toCodeMode('验证码注册');
    await typeInto('login-phone', '13900000009');
    await page.click('.login-send');

    // The background is 620 natural pixels shown 310 wide: the slot at 300 is 150 CSS pixels away.
    await page.waitForFunction(`(() => {
      const img = document.querySelector('.slider-captcha-bg');
      return img && img.complete && img.naturalWidth === 620 && img.clientWidth === 310;
    })()`, { timeout: 10000 });
    const handle = (await page.$('.slider-captcha-handle'))!;
    const box = (await handle.boundingBox())!;
    const x0 = box.x + box.width / 2;
    const y0 = box.y + box.height / 2;
    await page.mouse.move(x0, y0);
    await page.mouse.down();
    for (const dx of [30, 80, 120, 150]) await page.mouse.move(x0 + dx, y0);
    await page.mouse.up();

    const check = await waitFor('the captcha check', () => entries('/api/ajcheck').at(-1));
    assert.equal(check.status, 200, 'the stand-in decrypted the point and found it in the slot');
    const verify = await waitFor('the SMS send', () => entries('/api/auth/verify').at(-1));
    assert.equal(verify.status, 200, 'the verification decrypted to the passed challenge');
    assert.equal((verify.body as Record<string, unknown>).client, undefined);
    await page.waitForFunction(`document.querySelector('.login-send').textContent.includes('s 后重发')`, { timeout: 5000 });

    await typeInto('login-code', '2468');
    await page.click('.login-next');
    await typeInto('login-pwd', 'secret-1');
    await typeInto('login-pwd2', 'secret-1');
    await page.click('.login-agree');
    await page.click('.login-register');
    await page.waitForSelector('.workbench', { timeout: 20000 });

    const register = entries('/api/auth/register').at(-1)!;
    assert.deepEqual(register.body, { user_type: 'h5', phone: '13900000009', sms_code: '2468', pwd: 'secret-1' });
    assert.equal(await credential('auth_token'), 'standin-token-13900000009');
    // The workbench asks with the new token without a reload.
    const after = register.seq;
    await waitFor('a workbench call with the new token', () =>
      standin.log.entries.find((e) => e.seq > after && e.server === 'rest' && e.path !== '/api/stat/biz' && e.token === 'standin-token-13900000009'));
  });

  it('QR login: waiting, scanned, confirmed', { skip }, async () => {
    await loggedOutAtLogin();
    scenario({ 'qr.state': 'waiting' });
    await page.waitForSelector('.login-qr[data-state="waiting"]', { timeout: 10000 });
    scenario({ 'qr.state': 'scanned' });
    await page.waitForSelector('.login-qr[data-state="scanned"]', { timeout: 10000 });
    scenario({ 'qr.state': 'confirmed' });
    await page.waitForSelector('.workbench', { timeout: 20000 });
    scenario({ 'qr.state': 'waiting' });

    assert.equal(await credential('auth_token'), 'standin-token-alice');
    const stat = await waitFor('the QR login statistic', () =>
      entries('/api/stat/biz').find((e) => form(e).event === 'login_success' && form(e).step === 'qr_scan'));
    assert.equal(form(stat).success, '1');
  });

  it('an HTTP 401 forces one logout, and the next boot starts without a token', { skip }, async () => {
    // Logged in by the QR flow before.
    assert.equal(await credential('auth_token'), 'standin-token-alice');
    standin.log.clear();
    scenario({ 'auth.expired': 'http401' });
    // Documents counted when their DOM is ready: the first boot's "load" (its pictures
    // and fonts) may never come when the forced logout navigates away before it.
    let loads = 0;
    const onLoad = () => void loads++;
    page.on('domcontentloaded', onLoad);
    page = await app.reloadMain();
    // The reload, then the one forced logout's navigation; that page shows the login again.
    await waitFor('the login page after the forced logout', async () =>
      loads >= 2 && new URL(page.url()).pathname === '/login' && (await page.$('.login-qr')) !== null, 20000);
    delete standin.state.switches['auth.expired'];
    // The second boot reports; the first one's report may be cut off by the forced
    // logout's navigation (its page is unloading), so only the second is waited for.
    await waitFor('the second boot\'s report', () => entries('/api/stat/track').length >= 1);
    page.off('domcontentloaded', onLoad);
    assert.equal(loads, 2);
    assert.equal(await credential('auth_token'), null);
    // Only the first boot's requests had the token (its user request, and the
    // store menu when the workbench asked for it in parallel): all were refused,
    // and nothing after the forced logout carried it.
    const withToken = standin.log.entries.filter((e) => e.token !== null);
    assert.ok(withToken.some((e) => e.path === '/api/user'), JSON.stringify(withToken.map((e) => e.path)));
    assert.deepEqual(withToken.filter((e) => e.status !== 401).map((e) => [e.path, e.status]), []);

    // A forced logout whose credential deletion had not finished: the flag wins.
    await invoke('credential_set', { key: 'auth_token', value: 'standin-token-alice' });
    await page.evaluate(`sessionStorage.setItem('hv_auth_force_logout', '1')`);
    standin.log.clear();
    page = await app.reloadMain();
    await page.waitForSelector('.login-page', { timeout: 20000 });
    await waitFor('the credential removed', async () => (await credential('auth_token')) === null);
    await waitFor('the browse report', () => entries('/api/stat/track')[0]);
    assert.deepEqual(standin.log.entries.filter((e) => e.token !== null).map((e) => e.path), []);
  });
});
