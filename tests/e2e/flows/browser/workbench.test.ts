// Browser mode: the workbench against the stand-in, with the fake shell.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { Browser, Page } from 'puppeteer-core';
import { browserRigForSuite, type BrowserRig } from '../../lib/browserRig.ts';
import { FakeShell } from '../../lib/fakeShell.ts';
import { standinOverride, type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';

describe('workbench in a browser with the fake shell', () => {
  let standin: Standin;
  let site: BrowserRig['site'];
  let browser: Browser;
  browserRigForSuite((rig) => void ({ standin, site, browser } = rig));

  async function open(token: string): Promise<{ page: Page; shell: FakeShell }> {
    standin.state.reset();
    standin.log.clear();
    const shell = new FakeShell({ credentials: { auth_token: token } });
    shell.handlers['notification.is_permission_granted'] = () => true;
    shell.handlers['notification.notify'] = () => null;
    shell.handlers['window.is_maximized'] = () => false;
    const ctx = await browser.createIncognitoBrowserContext();
    const page = await ctx.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    const [k, v] = standinOverride(standin);
    await page.evaluateOnNewDocument(`localStorage.setItem(${JSON.stringify(k)}, ${JSON.stringify(v)})`);
    await shell.attach(page, 'main');
    await page.goto(`${site.origin}/`);
    await page.waitForSelector('.workbench', { timeout: 15000 });
    return { page, shell };
  }

  const text = (page: Page, sel: string) => page.$$eval(sel, (els) => els.map((e) => (e.textContent ?? '').trim()));

  it('lists stores, module sections, channels and tasks; switching store loads its menu', async () => {
    const { page } = await open('standin-token-alice');
    await waitFor('the store rows', async () => (await text(page, '[data-sec="store"] .rail-row-name')).length === 5);
    assert.deepEqual(await text(page, '[data-sec="store"] .rail-row-name'), ['待补资料店', '新开小程序', '衡岫旗舰店', '衡岫跨境店', '合作伙伴店']);
    assert.deepEqual(await text(page, '[data-sec="kb"] .rail-row-name'), ['智能客服', 'AI 识图开单', '笔记', '知识库', '消息日志', '商品资料库']);
    assert.deepEqual(await text(page, '[data-sec="channel"] .rail-row-name'), ['公众号', '抖音']);
    await waitFor('the tasks', async () => (await text(page, '.rail-task-name')).length === 2);
    assert.equal(await page.evaluate(() => localStorage.getItem('hv_work_hv_cur_store')), '101');

    // Pick the cross-border store: its built-in platform menu shows (the server has none for it).
    const rows = await page.$$('[data-sec="store"] .rail-row');
    await rows[3].click();
    await waitFor('the platform menu', async () => (await text(page, '.store-group-name')).includes('资产'));
    assert.equal(await page.evaluate(() => localStorage.getItem('hv_work_hv_cur_store')), '102');
    const set = await waitFor('set_current', () => standin.log.entries.find((e) => e.path === '/api/merchant/my/set_current'));
    assert.deepEqual(set.body, { mer_id: 102 });
    assert.deepEqual(await text(page, '.store-item.on'), ['店铺日报']);
    await page.browserContext().close();
  });

  it('searches, opens a drawer and goes back through the store pages', async () => {
    const { page } = await open('standin-token-alice');
    await waitFor('the server menu of 101', async () => {
      const rows = await page.$$('[data-sec="store"] .rail-row');
      if (rows.length < 5) return false;
      await rows[2].click();
      return (await text(page, '.store-group-name')).includes('分销');
    });
    await waitFor('the first entry selected', async () => (await text(page, '.store-item.on')).join() === '店铺首页');
    await (await page.$$('.store-group'))[1].click();
    await waitFor('商品列表 selected', async () => (await text(page, '.store-item.on')).join() === '商品列表');
    await page.click('.crumb-btn[title="返回上一页"]');
    await waitFor('back to 店铺首页', async () => (await text(page, '.store-item.on')).join() === '店铺首页');

    await page.evaluate('window.__w.onSearch()');
    await page.waitForSelector('.search-input');
    await page.type('.search-input', 'SKU 10052');
    assert.deepEqual(await text(page, '.search-group-h'), ['商品 · 1']);
    assert.deepEqual(await text(page, '.search-item-title'), ['羊毛围巾']);

    await page.evaluate(`window.__w.openDw('更多专家')`);
    assert.deepEqual(await text(page, '.wb-drawer-name'), ['运营专家', '客服专家']);
    await (await page.$$('.wb-drawer-row'))[0].click();
    await waitFor('the expert view', async () => (await text(page, '.crumb-text')).join() === '运营专家');
    assert.equal(await page.$('.wb-drawer'), null);
    await page.browserContext().close();
  });
});
