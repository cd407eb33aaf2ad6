// The real program against the stand-in: the ERP's goods list creates goods
// with two SKU lines and lists them with "2 种规格" (the SKUs sent as JSON
// text in a flat form); the goods export pages through every page of a list
// of more than 100 goods and the file saved through the save dialog holds
// every row.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, texts, type AppInstance } from '../../lib/app.ts';
import { clickText, standinAppSuite } from '../../lib/appSuite.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { bookOf, type Goods } from '../../../standin/src/erpState.ts';
import { answerDialog, xdotoolPresent } from './native_dialogs.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;
const skipDialog = skip || (!xdotoolPresent() ? 'no xdotool' : false);
const ALICE = 1001;

describe('real app: ERP goods', () => {
  let standin: Standin;
  let app: AppInstance;
  standinAppSuite(skip, (s) => void ({ standin, app } = s));

  const goodsList = async (): Promise<Page> => {
    const page = app.main;
    await page.goto('hv://app/', { waitUntil: 'domcontentloaded' });
    await page.waitForSelector('.rail-row[data-code="erp_jinxiao"]', { timeout: 20000 });
    await page.click('.rail-row[data-code="erp_jinxiao"]');
    await page.waitForSelector('.erp-head', { timeout: 20000 });
    await clickText(page, '.erp-head button', '商品');
    await clickText(page, '.erp-mods button', '商品列表');
    await page.waitForSelector('.erp-table tbody tr', { timeout: 20000 });
    return page;
  };
  const setInput = async (page: Page, sel: string, value: string) => {
    await page.$eval(sel, (e) => (e as HTMLInputElement).select());
    await page.type(sel, value);
  };

  it('creates goods with two SKUs and lists them with "2 种规格"', { skip }, async () => {
    const page = await goodsList();
    await clickText(page, '.erp-toolbar button', '+ 新增商品');
    await page.waitForSelector('.erp-dialog input[aria-label="商品名称"]');
    await page.type('.erp-dialog input[aria-label="商品名称"]', '高山绿茶');
    await clickText(page, '.erp-dialog .erp-section-title button', '+ 加规格');
    const line = (i: number, label: string) => `.erp-dialog tr[data-line="${i}"] input[aria-label="${label}"]`;
    await page.type(line(0, '规格'), '250g');
    await page.type(line(0, 'SKU码'), 'LC250');
    await setInput(page, line(0, '采购价'), '30');
    await setInput(page, line(0, '入仓数量'), '10');
    await page.type(line(1, '规格'), '500g');
    await page.type(line(1, 'SKU码'), 'LC500');
    await setInput(page, line(1, '采购价'), '55');
    await clickText(page, '.erp-dialog button', '保存入仓');
    await waitFor('the new goods listed', async () => (await texts(page, '.erp-table tbody tr')).some((t) => t.includes('高山绿茶') && t.includes('2 种规格')));
    const row = (await texts(page, '.erp-table tbody tr')).find((t) => t.includes('高山绿茶'))!;
    assert.ok(row.includes('起 ¥30.00'), row);

    const save = standin.log.entries.filter((e) => e.method === 'POST' && e.path === '/api/work/erp/goods/save').at(-1)!;
    assert.match(String(save.contentType), /^application\/x-www-form-urlencoded/);
    const body = save.body as Record<string, string>;
    assert.equal(body.is_new, '1');
    assert.deepEqual(JSON.parse(body.skus).map((s: { sku: string; cost: number }) => [s.sku, s.cost]), [['LC250', 30], ['LC500', 55]]);
    // The saved goods wrote one stock row per SKU for the inventory pages.
    const book = bookOf(standin.state, ALICE);
    const id = book.goods.find((g) => g.name === '高山绿茶')!.id;
    assert.deepEqual(book.stock.filter((s) => s.product_id === id).map((s) => [s.sku, s.stock]), [['LC250', 10], ['LC500', 0]]);
  });

  it('exports every goods record of a list longer than 100 rows', { skip: skipDialog }, async () => {
    const book = bookOf(standin.state, ALICE);
    const base = book.goods[book.goods.length - 1];
    for (let i = 1; i <= 130; i++) {
      const code = `BULK${String(i).padStart(3, '0')}`;
      book.goods.push({ ...base, id: 5000 + i, name: `批量商品${i}`, skus: [{ ...base.skus[0], sku: code, bar_code: '' }] } as Goods);
    }
    const total = book.goods.length;
    const page = await goodsList();
    await waitFor('the pager counts every goods record', async () => (await texts(page, '.erp-pager-text')).some((t) => t.includes(`共 ${total} 个商品`)));
    const downloads = path.join(app.dir, 'home', 'Downloads');
    const file = path.join(downloads, '商品档案.csv');
    await clickText(page, '.erp-toolbar button', '导出');
    await answerDialog('保存文件', 'Return');
    await waitFor('the saved export', () => existsSync(file) && readFileSync(file, 'utf8').includes('批量商品130'));
    const lines = readFileSync(file, 'utf8').replace(/^\uFEFF/, '').split('\r\n').filter(Boolean);
    assert.equal(lines.length, total + 1);
    for (let i = 1; i <= 130; i++) assert.ok(lines.some((l) => l.startsWith(`"批量商品${i}",`)), `批量商品${i}`);
    const pages = standin.log.entries.filter((e) => e.method === 'GET' && e.path === '/api/work/erp/goods/list' && e.query.limit === '100').map((e) => e.query.page);
    assert.deepEqual(pages, ['1', '2']);
  });
});
