// The real program against the stand-in: 商品列表 of store 101. A product made
// in the editor with two specifications of two values reaches the server with
// its four SKUs and loads them again; two products in the warehouse go on sale
// with one batch action on the selection.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, texts, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { clickText, openStoreRoute, standinAppSuite } from '../../lib/appSuite.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;
const bodyText = (page: Page) => page.$eval('.wb-card', (e) => (e as HTMLElement).innerText).catch(() => '');

async function pickFirstPicture(page: Page, opener: string) {
  await page.click(opener);
  await page.waitForSelector('.md-tile-pic');
  await page.click('.md-tile-pic');
  await page.waitForSelector('button.md-primary:not([disabled])');
  await clickText(page, 'button.md-primary', '确定（1）');
  await waitFor('the picker closes', async () => (await page.$('.md-tile-pic')) === null);
}

async function addValue(page: Page, spec: number, value: string) {
  const adders = await page.$$('.pe-spec');
  const links = await adders[spec].$$('.bo-link');
  for (const l of links) if ((await l.evaluate((e) => e.textContent)) === '+ 添加规格值') await l.click();
  await page.waitForSelector('input[name=new_spec_value]');
  await page.type('input[name=new_spec_value]', value);
  await page.keyboard.press('Enter');
}

describe('real app: products', () => {
  let standin: Standin;
  let app: AppInstance;
  standinAppSuite(skip, (s) => void ({ standin, app } = s));
  const posts = (path: string) => standin.log.entries.filter((e) => e.method === 'POST' && e.path === path);

  it('a product of two specs of two values is saved with its four SKUs and loads them again; batch 上架 of two', { skip }, async () => {
    const page = await openStoreRoute(app, '/product/list');
    await waitFor('the list', async () => (await bodyText(page)).includes('纯棉T恤'));
    await waitFor('the named tabs', async () => (await texts(page, '.bo-tabs .bo-tab')).includes('仓库中商品(1)'));

    await clickText(page, '.bo-toolbar button', '添加商品');
    await clickText(page, '.bo-dialog button', '确定');
    await page.waitForSelector('.pe-editor input[name=store_name]');
    await page.type('input[name=store_name]', '双规格卫衣');
    await page.click('.bo-tms-field');
    await page.click('.bo-tms-row input[type=checkbox]');
    await page.click('.pe-title');
    await page.click('button[name=unit_name]');
    await clickText(page, '.hv-sel-opt', '件');
    const slots = await page.$$('.pe-field');
    for (const [i, s] of slots.entries()) {
      const label = await s.$eval('.pe-field-label', (e) => e.textContent ?? '');
      if (label.includes('商品封面图')) await pickFirstPicture(page, `.pe-field:nth-of-type(${i + 1}) .bo-image-slot`);
    }
    await pickFirstPicture(page, '.pe-slides .bo-image-slot');
    await clickText(page, '.pe-editor .bo-radio', '放入仓库');

    await clickText(page, '.pe-tabs .bo-tab', '规格设置');
    await clickText(page, '.pe-editor .bo-radio', '多规格');
    for (const [n, name, values] of [[0, '颜色', ['红', '蓝']], [1, '尺码', ['S', 'M']]] as const) {
      await clickText(page, '.pe-spec-buttons button', '添加新规格');
      await page.waitForFunction((k: number) => document.querySelectorAll('input[name=spec_name]').length === k, {}, n + 1);
      const names = await page.$$('input[name=spec_name]');
      await names[n].type(name);
      const first = (await (await page.$$('.pe-spec'))[n].$$('input[name=spec_value]'))[0];
      await first.type(values[0]);
      await addValue(page, n, values[1]);
    }
    await waitFor('four rows', async () => (await page.$$('tr[data-sku]')).length === 4);
    await page.type('input[name=batch_price]', '99');
    await page.click('.pe-title');
    await clickText(page, '.pe-tabs .bo-tab', '其他设置');
    await clickText(page, '.pe-foot button', '保存');
    await waitFor('the toast', async () => (await texts(page, '.ant-message-notice')).includes('添加成功'));

    const created = posts('/api/workbench/product/create').at(-1)!;
    assert.equal(created.status, 200, JSON.stringify(created));
    const body = created.body as { attrValue: Array<{ attr_arr: string[]; price: number }>; is_show: number; auto_on_time: string };
    assert.deepEqual(body.attrValue.map((r) => [r.attr_arr.join('/'), r.price]), [['红/S', 99], ['红/M', 99], ['蓝/S', 99], ['蓝/M', 99]]);
    assert.deepEqual([body.is_show, body.auto_on_time], [0, '']);

    await clickText(page, '.bo-tabs .bo-tab', '仓库中商品(2)');
    await waitFor('the new row', async () => (await bodyText(page)).includes('双规格卫衣'));
    const id = await page.$$eval('.bo-table tbody tr', (trs) => trs.find((tr) => tr.textContent?.includes('双规格卫衣'))?.getAttribute('data-id'));
    await clickText(page, `tr[data-id="${id}"] .bo-link`, '编辑');
    await waitFor('the edit data', async () => (await page.$eval('input[name=store_name]', (e) => (e as HTMLInputElement).value).catch(() => '')) === '双规格卫衣');
    await clickText(page, '.pe-tabs .bo-tab', '规格设置');
    await waitFor('the SKUs loaded', async () => (await texts(page, 'tr[data-sku] .pe-sku-title')).join(',') === '红 / S,红 / M,蓝 / S,蓝 / M');
    await clickText(page, '.pe-head .bo-link', '← 返回');

    await page.waitForSelector(`tr[data-id="${id}"] .bo-check-cell input`);
    await page.click('tr[data-id="12"] .bo-check-cell input');
    await page.click(`tr[data-id="${id}"] .bo-check-cell input`);
    await clickText(page, '.bo-toolbar button', '批量上架');
    await waitFor('the batch toast', async () => (await texts(page, '.ant-message-notice')).includes('已批量上架 2 项'));
    const batch = posts('/api/workbench/product/batch_status').at(-1)!;
    assert.deepEqual(batch.body, { ids: [12, Number(id)], status: 1 });
    await waitFor('the warehouse is empty', async () => (await texts(page, '.bo-tabs .bo-tab')).includes('仓库中商品(0)'));
  });
});
