// The real program against the stand-in: 客服列表 on its own route. The account
// whose customer was closed shows a disabled switch and neither 进入工作台 nor
// 编辑; a new account is added with the customer picker, and its body goes out
// as a flat form with the picked customer as JSON text.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import type { ElementHandle, Page } from 'puppeteer-core';
import { appBinaryPresent, texts, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { openStoreRoute, standinAppSuite } from '../../lib/appSuite.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

async function byText(root: Page | ElementHandle, sel: string, text: string): Promise<ElementHandle> {
  for (const h of await root.$$(sel)) {
    if ((await h.evaluate((e) => (e.textContent ?? '').trim())) === text) return h as ElementHandle;
  }
  throw new Error(`no ${sel} with text ${text}`);
}

describe('real app: customer-service accounts', () => {
  let standin: Standin;
  let app: AppInstance;
  standinAppSuite(skip, (s) => void ({ standin, app } = s));

  it('adds an account with the customer picker; a closed customer locks its row', { skip }, async () => {
    const page = await openStoreRoute(app, '/config/service');
    const names = () => texts(page, '.bo-page[data-page="serviceList"] .bo-table tbody tr td:nth-child(4)');
    await waitFor('the seeded accounts', async () => (await names()).join() === '客服甲,客服乙');
    const list = standin.log.entries.find((e) => e.method === 'GET' && e.path === '/api/admin/service/101/list')!;
    assert.deepEqual(list.query, { page: '1', limit: '20' });

    const row = async (id: number) => (await page.$(`.bo-table tbody tr[data-id="${id}"]`))!;
    const rowFacts = async (id: number) => (await row(id)).evaluate((tr) => [
      (tr.querySelector('[role=switch]') as HTMLButtonElement).disabled,
      [...tr.querySelectorAll('.bo-actions button')].map((b) => b.textContent),
    ]);
    assert.deepEqual(await rowFacts(1), [false, ['进入工作台', '聊天记录', '编辑', '删除']]);
    assert.deepEqual(await rowFacts(2), [true, ['聊天记录', '删除']]);

    await (await byText(page, '.bo-toolbar button', '添加客服')).click();
    await page.waitForSelector('.bo-dialog[role=dialog]');
    const dialog = (await page.$('.bo-dialog[role=dialog]'))!;
    await (await byText(dialog, 'button', '选择')).click();
    await waitFor('the picker', async () => (await texts(page, '.bo-dialog-title')).includes('选择客服用户'));
    const picker = (await page.$$('.bo-dialog[role=dialog]')).at(-1)!;
    await waitFor('five customers', async () => (await picker.$$('tbody tr')).length === 5);
    await (await picker.$('tbody tr[data-id="9"] input[type=checkbox]'))!.click();
    await (await byText(picker, '.bo-dialog-foot button', '确定')).click();
    await waitFor('the picked customer', async () => (await dialog.evaluate((d) => d.textContent ?? '')).includes('王五'));

    await dialog.$eval('input[name=nickname]', (e) => (e as HTMLInputElement).focus());
    await page.keyboard.type('客服丙');
    await (await dialog.$('input[name=account]'))!.type('kf03');
    await (await dialog.$('input[name=pwd]'))!.type('pass-03');
    await (await dialog.$('input[name=confirm_pwd]'))!.type('pass-03');
    await (await byText(dialog, '.bo-dialog-foot button', '确定')).click();
    await waitFor('the new account listed', async () => (await names()).includes('客服丙'));
    assert.ok((await texts(page, '.ant-message-notice')).includes('添加成功'));
    assert.equal(await page.$('.bo-dialog[role=dialog]'), null);

    const created = standin.log.entries.filter((e) => e.method === 'POST' && e.path === '/api/admin/service/101/create').at(-1)!;
    assert.equal(created.status, 200);
    assert.match(String(created.contentType), /^application\/x-www-form-urlencoded/);
    const body = created.body as Record<string, string>;
    assert.deepEqual(JSON.parse(body.uid), { id: 9, src: '' });
    assert.deepEqual([body.nickname, body.account, body.is_open, body.status, body.customer], ['客服丙', 'kf03', '1', '1', '0']);
    // The password never lands in the page's storage.
    const stored = await page.evaluate(() => JSON.stringify({ ...localStorage }) + JSON.stringify({ ...sessionStorage }));
    assert.ok(!stored.includes('pass-03'));
  });
});
