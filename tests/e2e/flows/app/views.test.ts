// The real program against the stand-in: the notes' Tiptap editor runs in the
// program's engine; typing in one note and at once in another saves both; a
// note exports as Markdown into the Downloads folder through the save dialog;
// the WeChat channel view shows the store's data; two files uploaded to the
// drive reach the stand-in as multipart parts and show in the list.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, openWorkbench, texts, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import type { Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { standinAppSuite } from '../../lib/appSuite.ts';
import { answerDialog, xdotoolPresent } from './native_dialogs.ts';

const skip = !appBinaryPresent() ? `no program at ${APP_BINARY}` : false;
const skipDialog = skip || (!xdotoolPresent() ? 'no xdotool' : false);

describe('real app: notes and channels', () => {
  let standin: Standin;
  let app: AppInstance;
  let page: Page;

  const saves = () => standin.log.entries.filter((e) => e.path === '/api/work-points/note/save').map((e) => e.body as { id?: number; body: string });
  const openNote = async (title: string) => {
    const rows = await page.$$('.nt-row');
    for (const r of rows) {
      if ((await r.evaluate((e) => e.querySelector('.nt-row-title')?.textContent)) === title) return r.click();
    }
    throw new Error(`no note ${title}`);
  };
  const typeAtEnd = async (text: string) => {
    await page.click('.nt-content .ProseMirror');
    await page.keyboard.press('End');
    await page.keyboard.type(text);
  };

  standinAppSuite(skip, (s) => void ({ standin, app } = s));
  before(async () => {
    if (skip) return;
    page = await openWorkbench(app);
  });

  it('opens the notes with the editor; a plain-text body shows as paragraphs', { skip }, async () => {
    await page.waitForSelector('.rail-row[data-code="kb_note"]', { timeout: 20000 });
    await page.click('.rail-row[data-code="kb_note"]');
    await page.waitForSelector('.nt-content .ProseMirror', { timeout: 20000 });
    await waitFor('the notes listed', async () => (await texts(page, '.nt-row-title')).length === 2);
    await openNote('进货清单');
    await waitFor('the plain body as paragraphs', async () =>
      (await page.$eval('.nt-content .ProseMirror', (e) => e.innerHTML)) === '<p>矿泉水 20 箱</p><p><br class="ProseMirror-trailingBreak"></p><p>纸巾 5 包</p>');
    assert.equal((await texts(page, '.nt-toolbar button')).length, 22);
  });

  it('typing in one note and at once in another saves both', { skip }, async () => {
    await typeAtEnd('，加冰块');
    await openNote('客户约定');
    await typeAtEnd('，带发票');
    await waitFor('both saves', () => saves().length >= 2, 10000);
    const last = new Map(saves().map((s) => [s.id, s.body]));
    assert.match(String(last.get(1)), /纸巾 5 包，加冰块<\/p>$/);
    assert.equal(last.get(2), '<p>王总周五来提货，带发票</p>');
    await waitFor('the saved mark', async () => (await texts(page, '.nt-sub')).join() === '已自动保存 · 仅本人可见');
  });

  it('exports the note as Markdown into the Downloads folder', { skip: skipDialog }, async () => {
    const file = path.join(app.dir, 'home', 'Downloads', '客户约定.md');
    await page.click('.nt-export > button');
    const click = page.evaluate(`[...document.querySelectorAll('.nt-export-menu button')].find((b) => b.textContent === 'Markdown').click()`);
    await answerDialog('保存文件', 'Return');
    await click;
    await waitFor('the Markdown file', () => existsSync(file) && readFileSync(file, 'utf8').length > 0);
    assert.equal(readFileSync(file, 'utf8'), '# 客户约定\n\n王总周五来提货，带发票\n');
  });

  it('the WeChat channel view shows the store\'s overview and top posts', { skip }, async () => {
    await page.click('.rail-row[data-code="channel_mp"]');
    await waitFor('the top posts', async () => (await texts(page, '.cn-rank-row:not(.head) b')).length === 3);
    assert.deepEqual(await texts(page, '.cn-rank-row:not(.head) b'), ['夏季新品上架', '会员日福利', '（无标题）']);
    assert.equal((await texts(page, '.cn-chip')).join(), '已接入');
    const calls = standin.log.entries.filter((e) => e.path.startsWith('/api/agent/101/channel/')).map((e) => e.path);
    assert.ok(calls.includes('/api/agent/101/channel/metric') && calls.includes('/api/agent/101/channel/top_note'), calls.join());
  });

  it('uploads two files to the drive', { skip }, async () => {
    const dir = mkdtempSync(path.join(os.tmpdir(), 'hv-drive-'));
    writeFileSync(path.join(dir, '报价单.txt'), '茶叶 2 箱\n');
    writeFileSync(path.join(dir, 'menu.csv'), 'name,price\n乌龙,38\n');
    // Nothing on screen opens the drive; the stand-in build lets the rig set the view.
    await page.evaluate(() => (window as unknown as { __hv_rig: { setView(v: object): void } }).__hv_rig.setView({ type: 'drive' }));
    await page.waitForSelector('.dv-upload input[type=file]', { timeout: 20000 });
    const input = await page.$('.dv-upload input[type=file]');
    await input!.uploadFile(path.join(dir, '报价单.txt'), path.join(dir, 'menu.csv'));
    const uploads = () => standin.log.entries.filter((e) => e.path === '/api/work/drive/upload');
    await waitFor('two uploads', () => uploads().length === 2, 10000);
    await waitFor('both files listed', async () => {
      const names = await texts(page, '.dv-name, .dv-row-name span');
      return names.some((n) => n.includes('报价单.txt')) && names.some((n) => n.includes('menu.csv'));
    }, 10000);
  });
});
