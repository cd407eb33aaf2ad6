// The real program against the stand-in: 订单管理's export goes through the
// save dialog into the Downloads folder (pages of 50, one line per order), and
// 代客下单 opened from the back office places a walk-in order in its own
// window (add, check, create paid offline).
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { appBinaryPresent, ipc, openWorkbench, texts, type AppInstance } from '../../lib/app.ts';
import { clickText, openStoreRoute, standinAppSuite } from '../../lib/appSuite.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import type { Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { answerDialog, xdotoolPresent } from './native_dialogs.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

describe('real app: orders', () => {
  let standin: Standin;
  let app: AppInstance;
  standinAppSuite(skip, (s) => void ({ standin, app } = s));
  const calls = (method: string, p: string) => standin.log.entries.filter((e) => e.method === method && e.path === p);

  it('exports the orders into the Downloads folder: pages of 50, a line per order', { skip: skip || (xdotoolPresent() ? false : 'no xdotool') }, async () => {
    const page = await openStoreRoute(app, '/order/list');
    await waitFor('the first orders', async () => (await texts(page, '.bo-page[data-page="orderList"] .bo-table tbody tr')).length === 20);
    await clickText(page, '.bo-toolbar button', '导出订单');
    await answerDialog('保存文件', 'Return');
    const file = path.join(app.dir, 'home', 'Downloads', '订单导出.csv');
    await waitFor('the saved export', () => existsSync(file) && readFileSync(file, 'utf8').split('\r\n').length === 56);
    const lines = readFileSync(file, 'utf8').split('\r\n');
    assert.equal(lines[0], '\uFEFF"订单编号","收货人","商品信息","实际支付","下单时间"');
    assert.match(lines[1], /^"wx2024\d{4}","顾客\d+",/);
    assert.deepEqual(calls('GET', '/api/workbench/order/excel').map((e) => [e.query.page, e.query.limit]), [['1', '50'], ['2', '50']]);
  });

  it('opens 代客下单 in its own window and places a walk-in order paid offline', { skip }, async () => {
    // From the store's menu, as a merchant does: the new window works for the store chosen there.
    const main = await openWorkbench(app);
    await waitFor('the store rows', async () => (await texts(main, '[data-sec="store"] .rail-row-name')).includes('衡岫旗舰店'));
    const names = await texts(main, '[data-sec="store"] .rail-row-name');
    await (await main.$$('[data-sec="store"] .rail-row'))[names.indexOf('衡岫旗舰店')].click();
    await waitFor('the store menu', async () => (await texts(main, '.store-group-name')).includes('订单'));
    const groups = await texts(main, '.store-group-name');
    await (await main.$$('.store-group'))[groups.indexOf('订单')].click();
    await waitFor('代客下单 listed', async () => (await texts(main, '.store-item')).includes('代客下单'));
    await clickText(main, '.store-item', '代客下单');
    await waitFor('the own-window notice', async () => (await texts(main, '.bo-own-window')).some((t) => t.includes('已在独立窗口打开')));
    const openedAt = Date.now();
    const pos = await app.page((u) => u.includes('win=behalf'));
    await pos.waitForSelector('.behalf-product', { timeout: 20000 });
    await clickText(pos, '.behalf-customer button', '切换用户');
    await clickText(pos, '.behalf-member', '散客（不记名）');
    await waitFor('the walk-in customer', async () => (await texts(pos, '.behalf-name')).includes('散客'));
    await clickText(pos, '.behalf-product .behalf-product-name', '普洱');
    await pos.waitForSelector('.bo-dialog', { timeout: 10000 });
    await clickText(pos, '.bo-dialog-foot button', '加入');
    await waitFor('the cart line', async () => (await texts(pos, '.behalf-line-name')).includes('普洱'));
    await clickText(pos, '.behalf-go', '去结算(1)');
    await waitFor('the check', async () => (await texts(pos, '.behalf-go')).includes('提交订单'));
    await clickText(pos, '.behalf-go', '提交订单');
    await waitFor('the created order', async () => (await texts(pos, '.behalf-toast')).some((t) => t.startsWith('订单已创建（线下支付）')));
    assert.equal(calls('POST', '/api/workbench/behalf/orderCheck').length, 1);
    const create = calls('POST', '/api/workbench/behalf/orderCreate').at(-1)!;
    const body = (e: typeof create) => (typeof e.body === 'string' ? JSON.parse(e.body) : e.body) as Record<string, unknown>;
    assert.equal(body(create).pay_type, 'offline');
    assert.equal(body(create).uid, 0);
    assert.ok(typeof body(create).key === 'string' && body(create).key !== '');

    // The entry again: the open window comes forward, no second one; its own bar closes it.
    // Within 3 s of the first open the entry does nothing; after that it brings the window forward.
    await waitFor('3 s since the window opened', () => Date.now() - openedAt > 3100, 5000);
    const behalfPages = async () => (await app.browser.pages()).filter((p) => p.url().includes('win=behalf')).length;
    await clickText(main, '.store-item', '订单管理');
    await waitFor('the order list', async () => (await texts(main, '.store-item.on')).join() === '订单管理');
    await clickText(main, '.store-item', '代客下单');
    await waitFor('the own-window notice again', async () => (await texts(main, '.bo-own-window')).length === 1);
    await waitFor('the window brought forward', () => ipc<boolean>(main, 'window.is_focused', { label: 'behalf_order' }).catch(() => false));
    assert.equal(await behalfPages(), 1);
    assert.deepEqual((await ipc<string[]>(main, 'window.get_all_windows')).filter((l) => l.startsWith('behalf')), ['behalf_order']);
    // Clicked after the call returns: the window goes away under the click.
    await pos.$eval('.behalf-bar .behalf-close', (b) => void setTimeout(() => (b as HTMLElement).click(), 0));
    await waitFor('the window closed', async () => !(await ipc<string[]>(main, 'window.get_all_windows')).includes('behalf_order'));
  });
});
