// The real program against the stand-in: the ERP's report plans saves a plan of
// 14 days, a share link is made for it, and the program's own page opened with
// ?erp_share=<token> goes straight to the ERP's reports with the shared preview.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { appBinaryPresent, openWorkbench, texts, type AppInstance } from '../../lib/app.ts';
import { clickText, standinAppSuite } from '../../lib/appSuite.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import type { Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

describe('real app: ERP report plans and share links', () => {
  let standin: Standin;
  let app: AppInstance;
  standinAppSuite(skip, (s) => void ({ standin, app } = s));

  // Dialog buttons are pressed through the DOM: a click by position can miss
  // while the dialog still zooms in.
  const press = async (sel: string, text: string) => {
    const done = await app.main.$$eval(sel, (els, t) => {
      const b = els.find((e) => (e.textContent ?? '').trim() === t) as HTMLElement | undefined;
      b?.click();
      return Boolean(b);
    }, text);
    assert.ok(done, `no ${sel} with text ${text}`);
  };
  const last = (method: string, path: string) => standin.log.entries.filter((e) => e.method === method && e.path === path).at(-1);

  it('saves a plan, shares it, and the share address opens the preview', { skip }, async () => {
    const page = await openWorkbench(app);
    await page.waitForSelector('.rail-row[data-code="erp_jinxiao"]', { timeout: 20000 });
    await page.click('.rail-row[data-code="erp_jinxiao"]');
    await page.waitForSelector('.erp-head', { timeout: 20000 });
    await clickText(page, '.erp-head button', '报表');
    await clickText(page, '.erp-mods button', '报表中心');
    await page.waitForSelector('.erp-page[data-page="report"]');
    await waitFor('the gross total row', async () => (await texts(page, '.erp-total td')).join('|') === '合计||¥150.00|¥110.00|¥40.00|26.7%');

    await clickText(page, '.erp-card-actions button', '方案管理 ›');
    await page.waitForSelector('.erp-page[data-page="report-plans"]');
    await clickText(page, '.erp-chips button', '近 14 天');
    await clickText(page, '.erp-toolbar button', '保存方案');
    await page.waitForSelector('.erp-dialog input[maxlength="64"]');
    await page.type('.erp-dialog input[maxlength="64"]', '双周方案');
    await press('.erp-dialog button', '确定');
    const chosen = () => page.$eval('select[aria-label="加载方案"]', (e) => (e as HTMLSelectElement).selectedOptions[0]?.textContent ?? '').catch(() => '');
    await waitFor('the plan chosen', async () => (await chosen()) === '双周方案');
    const saved = last('POST', '/api/work/erp/report/cfg')!;
    assert.match(String(saved.contentType), /^application\/x-www-form-urlencoded/);
    assert.deepEqual(saved.body, { name: '双周方案', config: '{"days":14}' });

    // The save dialog may still be fading out over the toolbar: a DOM click is not caught by its mask.
    await press('.erp-toolbar button', '方案分享');
    await waitFor('the share dialog', async () => (await texts(page, '.erp-dialog span')).includes('当前方案：双周方案'));
    await press('.erp-dialog button', '生成链接');
    const token = await waitFor('the new token', () => page.$eval('input[placeholder="输入分享 token 预览"]', (e) => (e as HTMLInputElement).value).then((v) => v || null));
    const created = last('POST', '/api/work/erp/report/share/create')!.body as Record<string, string>;
    assert.match(created.id, /^\d+$/);
    assert.equal(created.expire_days, '7');

    await page.goto(`hv://app/?erp_share=${encodeURIComponent(token)}`, { waitUntil: 'domcontentloaded' });
    await waitFor('the shared preview', async () => (await texts(page, '.ant-modal-title')).includes('分享预览 · 双周方案'), 20000);
    assert.ok((await texts(page, '.ant-modal-body p')).some((t) => /^统计范围近 14 天 · 有效期至 .+ · 累计浏览 1 次$/.test(t)));
    assert.equal(last('GET', '/api/work/erp/report/share/view')!.query.token, token);
  });
});
