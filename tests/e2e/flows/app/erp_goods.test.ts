// The real program against the stand-in: the ERP's goods list creates goods
// with two SKU lines and lists them with "2 种规格" (the SKUs sent as JSON
// text in a flat form); the goods export pages through every page of a list
// of more than 100 goods and the file saved through the save dialog holds
// every row; the distribution wizard publishes 2 goods to 3 targets one
// request after the other, goods by goods, and reports the one refusal; a
// goods template is deleted through the ERP's own titled dialog, not a native box.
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
import { spreadOf } from '../../../standin/src/erpSpread.ts';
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
    // A DOM click: a mouse click can miss while the dialog still zooms in.
    await page.$$eval('.erp-dialog .erp-section-title button', (bs) => (bs.find((b) => b.textContent?.trim() === '+ 加规格') as HTMLElement).click());
    const line = (i: number, label: string) => `.erp-dialog tr[data-line="${i}"] input[aria-label="${label}"]`;
    await page.waitForSelector(line(1, '规格'));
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

  it('publishes 2 goods to 3 targets goods by goods and reports 成功 5 / 失败 1', { skip }, async () => {
    const book = bookOf(standin.state, ALICE);
    const seed = book.goods.find((g) => g.id === 1)!;
    book.goods.unshift({ ...seed, id: 7001, name: '坚果礼盒', skus: [{ ...seed.skus[0], sku: 'JG01', cost: 10 }] } as Goods);
    // 山茶油 already has a 抖音 copy, so that one push is refused.
    spreadOf(book).channelGoods.push({ id: 7100, product_id: 1, platform: 'douyin', title: seed.name, sku: 'SC500', price: 40, stock: 0, on_sale: 1, outer_id: 'douyin-1' });
    const page = app.main;
    await page.goto('hv://app/', { waitUntil: 'domcontentloaded' });
    await page.waitForSelector('.rail-row[data-code="erp_jinxiao"]', { timeout: 20000 });
    await page.click('.rail-row[data-code="erp_jinxiao"]');
    await page.waitForSelector('.erp-head', { timeout: 20000 });
    await clickText(page, '.erp-head button', '概览');
    await page.waitForSelector('.erp-home', { timeout: 20000 });
    await clickText(page, 'button', '一键铺货');
    await page.waitForSelector('input[aria-label="选择 坚果礼盒"]', { timeout: 20000 });
    await page.click('input[aria-label="选择 坚果礼盒"]');
    await page.click(`input[aria-label="选择 ${seed.name}"]`);
    await clickText(page, 'button', '下一步');
    for (const t of ['小店', '抖音', '小红书']) {
      await page.evaluate((label) => {
        const el = [...document.querySelectorAll('label.erp-tile')].find((l) => l.querySelector('div')?.textContent === label);
        (el?.querySelector('input') as HTMLInputElement | null)?.click();
      }, t);
    }
    await clickText(page, 'button', '下一步');
    await clickText(page, 'button', '下一步');
    const before = standin.log.entries.length;
    await clickText(page, 'button', '确认发布');
    await waitFor('the result', async () => (await texts(page, '.erp-spread-result .erp-section-title')).includes('发布结果：成功 5 / 失败 1'));
    assert.ok((await texts(page, '.erp-spread-result div')).includes(`${seed.name} → 抖音：该渠道已有此商品副本`));
    const pushes = standin.log.entries.slice(before).filter((e) => e.method === 'POST' && e.path.startsWith('/api/work/erp/push/')).map((e) => {
      const b = e.body as Record<string, string>;
      return `${b.product_id} ${b.platform ?? 'store'}`;
    });
    assert.deepEqual(pushes, ['7001 store', '7001 douyin', '7001 xhs', '1 store', '1 douyin', '1 xhs']);
  });

  it('deletes a goods template through the titled dialog "删除商品模板" with "取消" and "删除"', { skip }, async () => {
    const page = await goodsList();
    await clickText(page, '.erp-mods button', '商品模板');
    await page.waitForSelector('.erp-table tbody tr', { timeout: 20000 });
    const ask = async () => {
      await clickText(page, '.erp-table button', '删除');
      await page.waitForSelector('.ant-modal-confirm', { visible: true, timeout: 10000 });
    };
    const dialog = async () => ({
      title: await texts(page, '.ant-modal-confirm-title'),
      text: await texts(page, '.ant-modal-confirm-content'),
      buttons: await texts(page, '.ant-modal-confirm-btns button'),
      masked: await page.$eval('.ant-modal-mask', (e) => getComputedStyle(e).display !== 'none'),
    });
    await ask();
    assert.deepEqual(await dialog(), {
      title: ['删除商品模板'], text: ['确定删除模板「粮油标准模板」？已创建的商品不受影响，仅不再作为默认模板。'], buttons: ['取消', '删除'], masked: true,
    });
    const deletes = () => standin.log.entries.filter((e) => e.path === '/api/work/erp/catalog/tpl/delete').length;
    // DOM clicks: a mouse click can miss while the dialog still zooms in.
    const answer = (t: string) => page.$$eval('.ant-modal-confirm-btns button', (bs, want) => (bs.find((b) => b.textContent === want) as HTMLElement).click(), t);
    await answer('取消');
    // The closed dialog leaves the page before the next one is asked for.
    await page.waitForFunction(() => !document.querySelector('.ant-modal-confirm'), { timeout: 10000 });
    assert.equal(deletes(), 0);
    await ask();
    await answer('删除');
    await waitFor('the template is gone', async () => deletes() === 1 && !(await texts(page, '.erp-table tbody td')).includes('粮油标准模板'));
  });
});
