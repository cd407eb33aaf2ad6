// The real program against the stand-in: the store home (the back office's
// entry without a chosen page) shows its "¥" KPIs and
// a trend drawn from the stand-in's figures (the last seven of thirty days);
// 商品分类 adds a child category as a flat form, renames it and deletes it
// through the page's own confirmation dialog.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import type { ElementHandle, Page } from 'puppeteer-core';
import { appBinaryPresent, texts, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import type { LoggedRequest } from '../../../standin/src/types.ts';
import { clickText, openStoreRoute, standinAppSuite } from '../../lib/appSuite.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;


describe('real app: the store home and the product categories', () => {
  let standin: Standin;
  let app: AppInstance;
  standinAppSuite(skip, (s) => void ({ standin, app } = s));

  const calls = (method: string, path: string | RegExp): LoggedRequest[] =>
    standin.log.entries.filter((e) => e.method === method && (typeof path === 'string' ? e.path === path : path.test(e.path)));

  it('shows the store home with "¥" KPIs and the trend of the last seven days', { skip }, async () => {
    // The back office's own entry without a chosen page shows the store home: only the route shows it.
    const page = app.main;
    await page.goto('hv://app/backoffice?mer_id=101', { waitUntil: 'domcontentloaded' });
    await waitFor('the KPI tiles', async () => (await texts(page, '.bo-home-kpi-value')).includes('¥1288.50'), 20000);
    assert.deepEqual(await texts(page, '.bo-home-kpi-label'), ['支付金额', '支付人数', '访问人数', '关注人数']);
    assert.ok((await texts(page, '.bo-home-kpi-delta')).includes('较上周同期 +12.3%'));
    await waitFor('the trend', async () => (await page.$$('.bo-home-trend circle')).length === 7);
    assert.deepEqual(await texts(page, '.bo-home-trend text'), ['05-24', '05-25', '05-26', '05-27', '05-28', '05-29', '05-30']);
    const order = calls('GET', '/api/workbench/merchant/statistics/order').at(-1)!;
    assert.equal(order.query.date, 'lately30');
  });

  it('adds a child category, renames it and deletes it', { skip }, async () => {
    const page = await openStoreRoute(app, '/product/classify');
    const names = () => texts(page, '.bo-page[data-page="productClassify"] .bo-table tbody tr td:first-child');
    await waitFor('the seeded tree', async () => (await names()).some((n) => n.includes('上衣')), 20000);

    await clickText(page, '.bo-toolbar button', '添加商品分类');
    await page.waitForSelector('[role=dialog]');
    await page.type('[role=dialog] [data-field=cate_name] input', '衬衫');
    await page.click('[role=dialog] [data-field=pid] .hv-sel');
    await clickText(page, '.hv-sel-opt', '服装');
    await clickText(page, '.bo-dialog-foot button', '确定');
    await waitFor('the child listed', async () => (await names()).some((n) => n.includes('衬衫')));
    const created = calls('POST', '/api/workbench/product/category/create').at(-1)!;
    assert.match(String(created.contentType), /^application\/x-www-form-urlencoded/);
    assert.deepEqual(created.body, { pid: '1', cate_name: '衬衫', pic: '', sort: '0', is_show: '1' });
    const row = async (name: string) => {
      const all = await names();
      return (await page.$$('.bo-page[data-page="productClassify"] .bo-table tbody tr'))[all.findIndex((n) => n.includes(name))];
    };
    assert.equal(await (await row('衬衫')).evaluate((e) => e.getAttribute('data-depth')), '1');

    await clickText(await row('衬衫'), '.bo-actions button', '编辑');
    await page.waitForSelector('[role=dialog]');
    await page.$eval('[role=dialog] [data-field=cate_name] input', (e) => (e as HTMLInputElement).select());
    await page.type('[role=dialog] [data-field=cate_name] input', '长袖衬衫');
    await clickText(page, '.bo-dialog-foot button', '确定');
    await waitFor('the new name', async () => (await names()).some((n) => n.includes('长袖衬衫')));
    assert.equal((calls('POST', /^\/api\/workbench\/product\/category\/update\/\d+$/).at(-1)!.body as Record<string, unknown>).cate_name, '长袖衬衫');

    await clickText(await row('长袖衬衫'), '.bo-actions button', '删除');
    await waitFor('the question', async () => (await texts(page, '.bo-dialog-title')).includes('删除该分类'));
    assert.ok((await texts(page, '.bo-confirm')).includes('确定删除「长袖衬衫」吗？'));
    await clickText(page, '.bo-dialog-foot button', '删除');
    await waitFor('the category gone', async () => !(await names()).some((n) => n.includes('衬衫')));
    assert.equal(calls('DELETE', /^\/api\/workbench\/product\/category\/delete\/\d+$/).length, 1);
  });
});
