// The real program against the stand-in: a logged-in user switches store, moves
// through a store's pages and back, and the frameless window's title bar moves,
// maximises and restores the window. The move uses the X server's own pointer
// (xdotool), so the press reaches the page the way a user's press does.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, ipc, openWorkbench, texts, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import type { Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { standinAppSuite } from '../../lib/appSuite.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;
const STORE_GROUPS = ['首页', '商品', '订单', '营销', '分销', '财务', '用户', '客服', '装修', '设置', '配送', '公告'];

function xdotoolPresent(): boolean {
  try {
    execFileSync('xdotool', ['version'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}


describe('real app: the workbench', () => {
  let standin: Standin;
  let app: AppInstance;
  let page: Page;

  standinAppSuite(skip, (s) => void ({ standin, app } = s));
  before(async () => {
    if (skip) return;
    page = await openWorkbench(app);
    await waitFor('the store rows', async () => (await texts(page, '[data-sec="store"] .rail-row-name')).length === 5);
  });

  const clickStore = async (name: string) => {
    const rows = await page.$$('[data-sec="store"] .rail-row');
    const names = await texts(page, '[data-sec="store"] .rail-row-name');
    await rows[names.indexOf(name)].click();
  };
  const selectedItem = async () => (await texts(page, '.store-item.on')).join();

  it('switches store: the key, the server and the menu follow, and a reload keeps it', { skip }, async () => {
    await clickStore('衡岫跨境店');
    await waitFor('the platform menu', async () => (await texts(page, '.store-group-name')).join() === '经营,交易,客户,资产');
    assert.equal(await page.evaluate(`localStorage.getItem('hv_work_hv_cur_store')`), '102');
    const set = await waitFor('set_current', () => standin.log.entries.find((e) => e.path === '/api/merchant/my/set_current'));
    assert.deepEqual(set.body, { mer_id: 102 });
    assert.equal(set.origin, 'hv://app');

    await openWorkbench(app);
    await waitFor('the store rows', async () => (await texts(page, '[data-sec="store"] .rail-row-name')).length === 5);
    await clickStore('衡岫跨境店');
    await waitFor('the store marked current', async () => (await texts(page, '.rail-site.on .rail-row-name')).join() === '衡岫跨境店');
  });

  it('moves through a store\'s pages and modules, and back', { skip }, async () => {
    await clickStore('衡岫旗舰店');
    await waitFor('the server menu', async () => (await texts(page, '.store-group-name')).join() === STORE_GROUPS.join());
    await waitFor('the first entry', async () => (await selectedItem()) === '店铺首页');
    await (await page.$$('.store-group'))[1].click();
    await waitFor('商品列表', async () => (await selectedItem()) === '商品列表');
    assert.deepEqual((await texts(page, '.store-item')).slice(0, 4), ['商品列表', '商品分类', '商品规格', '商品参数']);
    await (await page.$$('.store-item'))[3].click();
    await waitFor('商品参数', async () => (await selectedItem()) === '商品参数');
    // A group whose server list is empty becomes its own single entry.
    await (await page.$$('.store-group')).at(-1)!.click();
    await waitFor('公告', async () => (await selectedItem()) === '公告');

    const back = () => page.click('.crumb-btn[title="返回上一页"]');
    for (const want of ['商品参数', '商品列表', '店铺首页']) {
      await back();
      await waitFor(`back to ${want}`, async () => (await selectedItem()) === want);
    }
    assert.equal(await page.$eval('.crumb-btn[title="返回上一页"]', (b) => b.classList.contains('disabled')), true);

    await page.click('[data-code="kb_note"]');
    await waitFor('the knowledge view', async () => (await texts(page, '.crumb-text')).join() === '笔记');
    assert.equal(await page.$('.store-groups'), null);
    await back();
    await waitFor('the store home', async () => (await texts(page, '.store-group-name')).length === STORE_GROUPS.length);

    await page.click('.tb-pill[title="搜索内容"]');
    await page.waitForSelector('.search-input');
    await page.type('.search-input', '分类');
    await (await page.$$('.search-item'))[0].click();
    await waitFor('商品分类 from search', async () => (await selectedItem()) === '商品分类');
  });

  it('the title bar moves, maximises and restores the window', { skip: skip || (xdotoolPresent() ? false : 'no xdotool') }, async () => {
    const win = { label: 'main' };
    if (await ipc<boolean>(page, 'window.is_maximized', win)) await page.click('.tb-btn[title="还原"]');
    const start = await ipc<{ x: number; y: number }>(page, 'window.outer_position', win);
    const inner = await ipc<{ x: number; y: number }>(page, 'window.inner_position', win);
    const dpr = Number(await page.evaluate('window.devicePixelRatio'));
    const r = await page.$eval('.tb-drag', (e) => {
      const b = e.getBoundingClientRect();
      return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
    });
    const sx = Math.round(inner.x + r.x * dpr);
    const sy = Math.round(inner.y + r.y * dpr);
    const xdo = (...args: string[]) => execFileSync('xdotool', args, { env: process.env });
    xdo('mousemove', String(sx), String(sy));
    await page.evaluate(`window.__pressed = 0; document.addEventListener('mousedown', () => window.__pressed++, { capture: true, once: true })`);
    xdo('mousedown', '1');
    await waitFor('the press in the page', () => page.evaluate('window.__pressed === 1'));
    // The page sent win_drag_start while handling the press; one more call over the
    // same channel is answered after it, so the shell has taken the offset by then.
    await ipc(page, 'window.is_maximized', win);
    for (let i = 1; i <= 6; i++) {
      xdo('mousemove', String(sx + i * 20), String(sy + i * 10));
    }
    xdo('mouseup', '1');
    const moved = await waitFor('the window at the pointer', async () => {
      const p = await ipc<{ x: number; y: number }>(page, 'window.outer_position', win);
      return p.x - start.x === 120 && p.y - start.y === 60 ? p : null;
    }, 10000);
    assert.deepEqual([moved.x - start.x, moved.y - start.y], [120, 60]);

    const size = await ipc<{ width: number; height: number }>(page, 'window.outer_size', win);
    await page.click('.tb-btn[title="最大化"]');
    await waitFor('maximised', () => ipc<boolean>(page, 'window.is_maximized', win));
    await page.waitForSelector('.tb-btn[title="还原"]', { timeout: 10000 });
    await page.click('.tb-btn[title="还原"]');
    await waitFor('restored', async () => !(await ipc<boolean>(page, 'window.is_maximized', win)));
    await page.waitForSelector('.tb-btn[title="最大化"]', { timeout: 10000 });
    const after = await ipc<{ width: number; height: number }>(page, 'window.outer_size', win);
    assert.deepEqual(after, size);

    // A double click on the bar maximises too.
    await page.click('.tb-drag', { clickCount: 2 });
    await waitFor('maximised by double click', () => ipc<boolean>(page, 'window.is_maximized', win));
    await page.click('.tb-btn[title="还原"]');
    await waitFor('restored again', async () => !(await ipc<boolean>(page, 'window.is_maximized', win)));
  });
});
