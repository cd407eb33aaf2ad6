// The real program against the stand-in: the account view and store onboarding.
// A theme chosen in the main window reaches a second window at once and comes
// back after a restart; 清空本地数据 lands on /login with the credential gone;
// a pending opening's form is filled (pictures, selects, a map point on the
// stand-in's map stub) and submitted as JSON.
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, ipc, launchApp, openWorkbench, texts, useStandin, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY, E2E_DIR } from '../../lib/paths.ts';
import { standinOverride, startStandinOnFreePorts, type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { TINY_PNG_B64 } from '../../../standin/src/fixtures.ts';
import { TMAP_STUB } from '../../../standin/src/intention.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;
const TOKEN = 'standin-token-alice';

/**
 * Clicks the first visible element matching `sel` whose text is `text` (spaces aside: the kit spaces out
 * two-character buttons), waiting for it: a confirm opens a frame or more after the click that asks for it.
 */
async function clickText(page: Page, sel: string, text: string) {
  const click = () => page.evaluate(`(() => {
    const el = [...document.querySelectorAll(${JSON.stringify(sel)})]
      .find((e) => e.offsetParent !== null && (e.textContent || '').replace(/\\s/g, '') === ${JSON.stringify(text.replace(/\s/g, ''))});
    if (!el) return false;
    el.click();
    return true;
  })()`) as Promise<boolean>;
  await waitFor(`a visible ${sel} with text ${text}`, click, 5000);
}

/** Whether a file of the web profile's local storage under `dir` holds `text` (the engine writes it some seconds after the page). */
function storedOnDisk(dir: string, text: string): boolean {
  const walk = (d: string): boolean => readdirSync(d, { withFileTypes: true }).some((e) => {
    const p = path.join(d, e.name);
    if (e.isDirectory()) return walk(p);
    return p.includes(`${path.sep}Local Storage${path.sep}`) && readFileSync(p).includes(Buffer.from(text, 'latin1'));
  });
  return walk(dir);
}

const auditScript = readFileSync(path.join(E2E_DIR, 'lib', 'pageAudit.browser.js'), 'utf8');

const theme = (page: Page) => page.evaluate('document.documentElement.getAttribute("data-theme")') as Promise<string | null>;

async function openAccount(page: Page, item: string) {
  await page.click('.rail-foot');
  await page.waitForSelector('.acct-menu', { timeout: 5000 });
  await clickText(page, '.acct-item', item);
}

describe('real app: account pages and store onboarding', () => {
  let standin: Standin;
  let app: AppInstance;
  let page: Page;
  let files: string;

  before(async () => {
    if (skip) return;
    files = mkdtempSync(path.join(os.tmpdir(), 'hv-acc-'));
    for (const n of ['logo.png', 'banner.png', 'cert.png']) writeFileSync(path.join(files, n), Buffer.from(TINY_PNG_B64, 'base64'));
    standin = await startStandinOnFreePorts();
    app = await launchApp();
    await useStandin(app.main, standinOverride(standin), TOKEN);
    page = await openWorkbench(app);
  });
  after(async () => {
    await app?.close();
    await standin?.close();
    if (files) rmSync(files, { recursive: true, force: true });
  });

  it('a theme chosen here reaches a second window at once and survives a restart', { skip }, async () => {
    await ipc(page, 'webview.create_webview_window', { label: 'probe', url: 'index.html?win=probe', width: 400, height: 300, decorations: false });
    const second = await app.page((u) => u.includes('win=probe'));
    await waitFor('the second window booted', async () => (await theme(second)) === 'light');

    await openAccount(page, '系统设置');
    await page.waitForSelector('.set-row', { timeout: 10000 });
    await clickText(page, '.set-row-title', '外观');
    await waitFor('the appearance page', async () => (await texts(page, '.set-sec-title')).includes('主题色'));
    await clickText(page, '.ant-segmented-item-label', '深色');
    await waitFor('the main window dark', async () => (await theme(page)) === 'dark');
    await waitFor('the second window dark', async () => (await theme(second)) === 'dark');
    // Dark, every text still stands out from its ground (the workbench's buttons once took the
    // dark page's light text on their own white).
    await page.evaluate(auditScript);
    await page.evaluate('window.__hvAudit.prepare([], [], [])');
    const faint = (await page.evaluate('window.__hvAudit.run(".workbench")') as { kind: string; text: string; detail: string }[])
      .filter((f) => f.kind === 'contrast');
    assert.deepEqual(faint, []);
    await clickText(page, '.acc-swatch', '默');
    await page.click('.acc-swatch[title="#7C5CFF"]');
    await waitFor('the brand in the second window', async () =>
      (await second.evaluate('document.documentElement.style.getPropertyValue("--b")')) === '#7C5CFF');

    const dir = app.dir;
    // The program is ended by a signal, so the restart waits for the engine's own write of the storage.
    await waitFor('the appearance on disk', () => storedOnDisk(dir, '{"theme":"dark","compact":false,"brand":"#7C5CFF"}'), 60000, 250);
    await app.close({ keepDir: true });
    app = await launchApp({ dir });
    assert.equal(await theme(app.main), 'dark');
    assert.equal(await app.main.evaluate('document.documentElement.style.getPropertyValue("--bl")'), 'rgba(124, 92, 255, 0.16)');
    // Each program run has a keyring of its own: the login is stored again.
    await useStandin(app.main, standinOverride(standin), TOKEN);
    page = await openWorkbench(app);
  });

  it('清空本地数据 lands on /login with the stored credential and local keys gone', { skip }, async () => {
    assert.equal(await ipc(page, 'credential_get', { key: 'auth_token' }), TOKEN);
    await openAccount(page, '系统设置');
    await waitFor('the wipe row', async () => (await texts(page, '.set-row-title')).includes('清空本地数据'));
    await clickText(page, '.acc-danger', '清空');
    await page.evaluate('window.__beforeWipe = true');
    await clickText(page, '.ant-modal-confirm button', '确认清空');
    // The wipe ends with a fresh load of /login, a document without the mark.
    await waitFor('a fresh /login page', async () => page.url().endsWith('/login') && !(await page.evaluate('window.__beforeWipe === true')), 10000);
    await page.waitForFunction('window.__HV_IPC__ && typeof window.__HV_IPC__.invoke === "function"', { timeout: 20000 });
    assert.equal(await ipc(page, 'credential_get', { key: 'auth_token' }), null);
    assert.equal(await page.evaluate('localStorage.getItem("hv_work_hv_work.appearance")'), null);
    assert.equal(await theme(page), 'light');
    const user = (app.readSettings()?.account ?? {}) as Record<string, unknown>;
    assert.ok(!user.user_info, JSON.stringify(user));
  });

  it('submits an onboarding form for a pending opening', { skip }, async () => {
    await useStandin(page, standinOverride(standin), TOKEN);
    page = await openWorkbench(app);
    await waitFor('the pending opening', async () => (await texts(page, '[data-sec="store"] .rail-row-name')).includes('待补资料店'));
    await clickText(page, '[data-sec="store"] .rail-row-name', '待补资料店');
    await waitFor('the form', async () => (await texts(page, '.app-panel-title')).includes('完善开店资料'));
    await waitFor('the region starts on 全国', async () => (await texts(page, '.ob-field .ant-select-selection-item')).includes('全国'));

    const fieldIndex = async (label: string) => {
      const labels = await texts(page, '.ob-field > label');
      const i = labels.findIndex((l) => l.replace('*', '').startsWith(label));
      if (i < 0) throw new Error(`no field ${label} in ${labels.join('|')}`);
      return i;
    };
    const inField = async (label: string, sel: string) => {
      const f = (await page.$$('.ob-field'))[await fieldIndex(label)];
      const h = await f.$(sel);
      if (!h) throw new Error(`no ${sel} in ${label}`);
      return h;
    };
    const choose = async (label: string, option: string) => {
      await (await inField(label, '.ant-select-selector')).click();
      await waitFor(`the option ${option}`, async () => {
        await clickText(page, '.ant-select-item-option-content', option);
        return true;
      }, 5000);
      await page.keyboard.press('Escape');
    };

    const name = await inField('店铺名称', 'input');
    await name.click({ clickCount: 3 });
    await name.type('衡岫茶馆');
    for (const [label, file] of [['店铺Logo', 'logo.png'], ['店铺背景图', 'banner.png'], ['申请资质', 'cert.png']]) {
      const input = await page.$(`input[type=file][aria-label="${label}"]`);
      await input!.uploadFile(path.join(files, file));
    }
    await waitFor('three pictures', async () => (await page.$$('.ob-pic img')).length === 3);
    await choose('店铺类型', '私域门店');
    await choose('业务场景', '到店消费');
    await choose('店铺分类', '餐饮');
    await choose('平台分类', '茶饮');
    await clickText(page, '.ob-chip', '到店自提');
    await (await inField('店铺简介', 'textarea')).type('好茶好水');
    await (await inField('店铺地址', 'input')).type('中关村大街 1 号');

    // The outside map script is out of reach here: the stand-in's stub takes its place.
    await page.evaluate(TMAP_STUB);
    await clickText(page, '.ob-field a', '📍 地图选点');
    await page.waitForSelector('[data-stub-map="on"]', { timeout: 5000 });
    await page.click('[data-stub-map="on"]');
    await waitFor('the point', async () => (await texts(page, '.ant-modal .ob-note')).some((t) => t.startsWith('当前坐标：')));
    await clickText(page, '.ant-modal-footer button', '完成');
    await waitFor('the point under the address', async () => (await texts(page, '.ob-note')).some((t) => t.startsWith('已选坐标：')));

    await clickText(page, '.ob-actions button', '提交完善资料');
    const sent = await waitFor('the submit', () => standin.log.entries.find((e) => e.method === 'POST' && e.path === '/api/work/store/submit'));
    assert.equal(sent.status, 200, JSON.stringify(sent));
    const body = sent.body as Record<string, unknown>;
    assert.equal(body.open_order_id, 502);
    assert.equal(body.mer_name, '衡岫茶馆');
    assert.equal(body.circle_id, 1);
    assert.deepEqual(body.delivery_way, ['1']);
    assert.match(String(body.lat), /^\d+\.\d{6}$/);
    assert.equal((body.images as string[]).length, 1);
    await waitFor('back on the workbench', async () => !(await texts(page, '.app-panel-title')).includes('完善开店资料'));
  });
});
