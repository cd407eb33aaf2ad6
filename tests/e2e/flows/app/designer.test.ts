// The real program against the stand-in: 装修 of store 101 opens the page
// designer in its own window; a component added there, its colour changed,
// undone and changed again, is saved to the same page, and the list in the
// main window reads itself again without a click.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { clickText, openBackOffice, standinAppSuite } from '../../lib/appSuite.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

const colourOf = (page: Page) => page.$eval('.dz-props .dz-colour-text', (e) => (e as HTMLInputElement).value).catch(() => '');

async function typeColour(page: Page, colour: string): Promise<void> {
  await page.click('.dz-props .dz-colour-text', { clickCount: 3 });
  await page.type('.dz-props .dz-colour-text', colour);
  await page.$eval('.dz-props .dz-colour-text', (e) => (e as HTMLInputElement).blur());
}

describe('real app: page designer', () => {
  let standin: Standin;
  let app: AppInstance;
  standinAppSuite(skip, (s) => void ({ standin, app } = s));

  it('edits the home page in the editor window and the list refreshes', { skip }, async () => {
    // The editor window reads the picked store from the profile's storage, as after a pick in the workbench.
    await app.main.evaluate(() => localStorage.setItem('hv_work_hv_cur_store', '101'));
    const list = await openBackOffice(app, '/devise/diy/list', '装修', '.dz-list');
    await waitFor('the rows', async () => (await list.$('tr[data-id="1"]')) !== null);
    const lists = () => standin.log.entries.filter((e) => e.method === 'GET' && e.path === '/api/workbench/diy/lst').length;
    await clickText(list, 'tr[data-id="1"] .dz-link', '编辑');

    const editor = await app.page((url) => url.includes('win=diy_editor'), 20000);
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
});
