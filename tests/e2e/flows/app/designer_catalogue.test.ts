// The real program against the stand-in: the palette's icons come from the
// packaged sheet; a new page built from the 球馆 scene
// (one court colour changed) and the festival page given one basic, one
// marketing and one tool component are saved, and the stand-in receives each
// with its settings.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, typeOver, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { clickText, openStorePage, standinAppSuite } from '../../lib/appSuite.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;
type Rec = Record<string, unknown>;

async function place(editor: Page, type: string): Promise<void> {
  await editor.click(`.dz-palette [data-type="${type}"]`);
  await waitFor(`the new ${type} selected`, async () => (await editor.$(`.dz-item.on[data-type="${type}"]`)) !== null);
}

describe('real app: page designer components and scenes', () => {
  let standin: Standin;
  let app: AppInstance;
  standinAppSuite(skip, (s) => void ({ standin, app } = s));

  const saved = (id: number) => standin.log.entries.filter((e) => e.method === 'POST' && e.path === `/api/workbench/diy/create/${id}`);
  const valueOf = (id: number) => JSON.parse((saved(id)[0].body as Record<string, string>).value) as Rec[];

  it('saves a scene page and a page with one component of each category', { skip }, async () => {
    await app.main.evaluate(() => localStorage.setItem('hv_work_hv_cur_store', '101'));
    const list = await openStorePage(app, '衡岫旗舰店', '装修', '装修', '.dz-list');
    await waitFor('the rows', async () => (await list.$('tr[data-id="2"]')) !== null);

    await clickText(list, '.dz-list-bar button', '＋ 添加');
    const adding = await app.page((url) => url.includes('win=diy_editor') && url.includes('mode=add'));
    await adding.waitForSelector('[data-editor="diy"]', { timeout: 20000 });
    // The palette draws its icons from the sheet the window put in at start.
    const icons = await adding.$$eval('.dz-palette [data-type]', (items) => items.map((i) => {
      const href = i.querySelector('use')?.getAttribute('href') ?? '';
      return href !== '' && document.getElementById(href.slice(1))?.tagName === 'symbol';
    }));
    assert.ok(icons.length === 27 && icons.every(Boolean), JSON.stringify(icons));
    // A new page starts with the basic layout; a scene takes a page of its own.
    const placed = '.hv-canvas-scroll [data-type], .dz-foot';
    await waitFor('the basic layout', async () => (await adding.$$(placed)).length > 0);
    for (let left = (await adding.$$(placed)).length; left > 0; left--) {
      await adding.click(placed);
      await waitFor('the tools', async () => (await adding.$('.dz-tools')) !== null);
      await clickText(adding, '.dz-tools button', '删除');
      await waitFor('one fewer', async () => (await adding.$$(placed)).length === left - 1);
    }
    await place(adding, 'venue_component');
    await waitFor('the venue preview', async () => (await adding.$eval('.dz-item.on .dz-preview', (e) => e.textContent ?? '')).includes('场地预订'));
    await adding.waitForSelector('.dz-scene-panel');
    await clickText(adding, '.dz-scene-panel .dz-tabstrip button', '球馆与场地');
    await clickText(adding, '.dz-halves button', '样式');
    const court = '.dz-scene-panel input[aria-label="卡片背景 1"] + .dz-colour-text';
    await adding.waitForSelector(court);
    await typeOver(adding, court, '#123456');
    await clickText(adding, '.dz-top button', '保存');
    await waitFor('the scene page saved', async () => saved(0).length === 1);
    assert.equal(saved(0)[0].status, 200, JSON.stringify(saved(0)[0]));
    const [venue] = valueOf(0);
    assert.equal(venue.name, 'venue_component');
    const cfg = venue.configObj as Rec;
    assert.equal(cfg.cname, '球馆场景');
    const sc = cfg.sceneConfig as Rec;
    assert.deepEqual((sc.courtBgColor as Rec).color, [{ item: '#123456' }]);
    assert.deepEqual((sc.memberCardBgColor as Rec).color, [{ item: '#ffffff' }]);

    await waitFor('the festival page row', async () => clickText(list, 'tr[data-id="2"] .dz-link', '编辑').then(() => true, () => false));
    const editor = await app.page((url) => url.includes('win=diy_editor') && url.includes('page_id=2'));
    await editor.waitForSelector('[data-editor="diy"]', { timeout: 20000 });
    await waitFor('the stored page', async () => (await editor.$$('.hv-canvas-scroll [data-type]')).length === 1);
    for (const type of ['goodList', 'coupon', 'titles']) await place(editor, type);
    await editor.click('.hv-canvas-scroll [data-type="coupon"]');
    await waitFor('the coupon selected', async () => (await editor.$('.dz-item.on[data-type="coupon"]')) !== null);
    await clickText(editor, '.dz-props button', '修改风格');
    await clickText(editor, '.dz-style-row button', '风格3');
    await waitFor('the third coupon style', async () => (await editor.$eval('.dz-props', (e) => e.textContent ?? '')).includes('当前：样式3'));
    await clickText(editor, '.dz-top button', '保存');
    await waitFor('the festival page saved', async () => saved(2).length === 1);
    assert.equal(saved(2)[0].status, 200, JSON.stringify(saved(2)[0]));
    const value = valueOf(2);
    assert.deepEqual(value.map((c) => c.name), ['guide', 'goodList', 'coupon', 'titles']);
    assert.deepEqual(value.map((c) => c.type), [2, 0, 1, 2]);
    assert.equal(((value[2].configObj as Rec).styleConfig as Rec).tabVal, 2);
    assert.equal(((value[1].configObj as Rec).typeConfig as Rec).activeValue, 1);
    assert.equal(((value[3].titleConfig as Rec)).value, '标题');
  });
});
