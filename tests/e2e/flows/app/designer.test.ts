// The real program against the stand-in: 装修 of store 101 opens the page
// designer in its own window; a component added there, its colour changed,
// undone and changed again, is saved to the same page, and the list in the
// main window reads itself again without a click.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, typeOver, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { clickText, openStorePage, standinAppSuite } from '../../lib/appSuite.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

const colourOf = (page: Page) => page.$eval('.dz-props .dz-colour-text', (e) => (e as HTMLInputElement).value).catch(() => '');

/**
 * Clicks a button whose text, without spaces (the UI kit spaces two-character
 * labels), is `text`: a DOM click, since a pointer click can miss a dialog that is still zooming in.
 */
async function clickButton(page: Page, sel: string, text: string): Promise<void> {
  await waitFor(`the button ${text}`, async () => {
    for (const h of await page.$$(sel)) {
      if ((await h.evaluate((e) => (e.textContent ?? '').replace(/\s/g, ''))) === text) return h.evaluate((e) => (e as HTMLElement).click()).then(() => true);
    }
    return false;
  });
}

const rowText = (page: Page, id: number) => page.$eval(`tr[data-id="${id}"]`, (e) => e.textContent ?? '').catch(() => '');

async function typeColour(page: Page, colour: string): Promise<void> {
  await typeOver(page, '.dz-props .dz-colour-text', colour);
  await page.$eval('.dz-props .dz-colour-text', (e) => (e as HTMLInputElement).blur());
}

describe('real app: page designer', () => {
  let standin: Standin;
  let app: AppInstance;
  standinAppSuite(skip, (s) => void ({ standin, app } = s));

  it('edits the home page in the editor window and the list refreshes', { skip }, async () => {
    // The editor window reads the picked store from the profile's storage, as after a pick in the workbench.
    await app.main.evaluate(() => localStorage.setItem('hv_work_hv_cur_store', '101'));
    const list = await openStorePage(app, '衡岫旗舰店', '装修', '装修', '.dz-list');
    await waitFor('the rows', async () => (await list.$('tr[data-id="1"]')) !== null);
    const lists = () => standin.log.entries.filter((e) => e.method === 'GET' && e.path === '/api/workbench/diy/lst').length;
    await clickText(list, 'tr[data-id="1"] .dz-link', '编辑');

    const editor = await app.page((url) => url.includes('win=diy_editor'));
    await editor.waitForSelector('[data-editor="diy"]', { timeout: 20000 });
    assert.ok(new URL(editor.url()).search.includes('mode=edit&page_id=1'));
    await waitFor('the stored page', async () => (await editor.$$('.hv-canvas-scroll [data-type]')).length === 3);
    await editor.click('.dz-palette [data-type="guide"]');
    await waitFor('the new guide selected', async () => (await editor.$('.dz-item.on[data-type="guide"]')) !== null);
    await clickText(editor, '.dz-halves button', '样式');
    await waitFor('the style half', async () => (await colourOf(editor)) === '#f5f5f5');

    await typeColour(editor, '#123456');
    await waitFor('the canvas line', async () => (await editor.$eval('.dz-item.on .dz-preview', (e) => e.innerHTML)).includes('rgb(18, 52, 86)'));
    await editor.keyboard.down('Control');
    await editor.keyboard.press('z');
    await editor.keyboard.up('Control');
    await waitFor('the undone colour', async () => (await editor.$$('.hv-canvas-scroll [data-type="guide"]')).length === 2 && (await editor.$('.dz-item.on')) === null);

    await editor.click('.hv-canvas-scroll [data-type="guide"]:last-child');
    await clickText(editor, '.dz-halves button', '样式');
    await typeColour(editor, '#654321');
    const before = lists();
    await clickText(editor, '.dz-top button', '保存');
    const saves = () => standin.log.entries.filter((e) => e.method === 'POST' && e.path === '/api/workbench/diy/create/1');
    await waitFor('the save', async () => saves().length === 1);
    const saved = saves()[0];
    assert.equal(saved.status, 200, JSON.stringify(saved));
    const body = saved.body as Record<string, string>;
    assert.equal(body.name, '商户首页');
    const value = JSON.parse(body.value) as Array<Record<string, unknown>>;
    assert.deepEqual(value.map((c) => c.name), ['store_head', 'guide', 'blankPage', 'guide']);
    assert.deepEqual((value[3].lineColor as { color: unknown }).color, [{ item: '#654321' }]);
    assert.deepEqual(((value[3].configObj as Record<string, unknown>).lineColor as { color: unknown }).color, [{ item: '#654321' }]);

    await waitFor('the list read again', async () => lists() > before);
    const today = new Date().toISOString().slice(0, 10);
    await waitFor('the new update time', async () => (await list.$eval('tr[data-id="1"]', (e) => e.textContent ?? '')).includes(today));
  });

  it('sets a page as home, copies it, restores a default page and takes a library template', { skip }, async () => {
    const list = await openStorePage(app, '衡岫旗舰店', '装修', '装修', '.dz-list');
    await waitFor('the rows', async () => (await list.$('tr[data-id="2"]')) !== null);
    const calls = (method: string, path: string) => standin.log.entries.filter((e) => e.method === method && e.path === path && e.status === 200).length;

    await clickButton(list, 'tr[data-id="2"] .dz-link', '设为首页');
    await clickButton(list, '.ant-modal-confirm-btns button', '确定');
    await waitFor('the question closed', async () => (await list.$('.ant-modal-confirm')) === null);
    await waitFor('the new home', async () => calls('POST', '/api/workbench/diy/status/2') === 1);
    await waitFor('the preview of page 2', async () => (await list.$eval('.dz-mini-caption', (e) => e.textContent ?? '')).includes('模板预览 #2'));
    await waitFor('row 2 without 设为首页', async () => !(await rowText(list, 2)).includes('设为首页') && (await rowText(list, 1)).includes('设为首页'));

    await clickButton(list, 'tr[data-id="2"] .dz-link', '复制');
    await waitFor('the copy', async () => (await list.$$eval('tbody tr', (trs) => trs.map((t) => t.textContent ?? ''))).some((t) => t.includes('节日活动页 副本')));

    await clickButton(list, 'tr[data-id="3"] .dz-link', '恢复初始设置');
    await waitFor('the restore', async () => calls('GET', '/api/workbench/diy/recovery/3') === 1);

    await clickButton(list, '.dz-list-bar button', '模板库');
    await waitFor('the library', async () => (await list.$('.ant-modal tr[data-id="901"]')) !== null);
    await clickButton(list, '.ant-modal tr[data-id="901"] .dz-link', '选择模板');
    await waitFor('the template in the store', async () => (await list.$$eval('.dz-table tbody tr', (trs) => trs.map((t) => t.textContent ?? ''))).some((t) => t.includes('平台模板 · 餐饮')));
    assert.equal(calls('GET', '/api/workbench/diy/copy/901'), 1);
  });
});
