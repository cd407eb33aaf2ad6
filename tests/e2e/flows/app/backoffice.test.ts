// The real program against the stand-in: a store's back office on its own route.
// The units page loads with the store's mer_id, a missing name and a server
// refusal both keep the add dialog open (the refusal shown once, as the page's
// "保存失败" with the server's reason in place of the request wrapper's notice), a
// new unit is added as JSON and deleted again; in the workbench the same refusal
// is one error-styled message, never a success; the operation log
// applies its filters to the query; a role is saved form-encoded with the
// permissions collected from its tree. Then the workbench: 资金流水 opened from
// the store's menu exports its list through the save dialog into the Downloads folder.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, openWorkbench, texts, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import type { LoggedRequest } from '../../../standin/src/types.ts';
import { answerDialog, xdotoolPresent } from './native_dialogs.ts';
import { standinAppSuite } from '../../lib/appSuite.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;


async function clickText(page: Page, sel: string, text: string) {
  const handles = await page.$$(sel);
  for (const h of handles) {
    if ((await h.evaluate((e) => (e.textContent ?? '').trim())) === text) return h.click();
  }
  throw new Error(`no ${sel} with text ${text}`);
}

async function openPage(app: AppInstance, route: string, title: string): Promise<Page> {
  const q = new URLSearchParams({ mer_id: '101', route, title });
  await app.main.goto(`hv://app/backoffice?${q}`, { waitUntil: 'domcontentloaded' });
  await app.main.waitForSelector('.bo-page', { timeout: 20000 });
  return app.main;
}

describe('real app: the back office', () => {
  let standin: Standin;
  let app: AppInstance;
  standinAppSuite(skip, (s) => void ({ standin, app } = s));

  const calls = (method: string, path: string | RegExp): LoggedRequest[] =>
    standin.log.entries.filter((e) => e.method === method && (typeof path === 'string' ? e.path === path : path.test(e.path)));
  const unitNames = (page: Page) => texts(page, '.bo-table tbody tr td:nth-child(2)');
  const toasts = (page: Page) => texts(page, '.bo-toast');

  it('adds a unit, keeps the dialog on a refusal, deletes it', { skip: skip || (xdotoolPresent() ? false : 'no xdotool') }, async () => {
    const page = await openPage(app, '/product/unit', '商品单位');
    await waitFor('the seeded units', async () => (await unitNames(page)).join() === '件,箱');
    const list = calls('GET', '/api/workbench/product/unit/list')[0];
    assert.deepEqual(list.query, { page: '1', limit: '15', mer_id: '101' });

    await clickText(page, '.bo-toolbar button', '添加商品单位');
    await page.waitForSelector('[role=dialog]');
    assert.equal((await texts(page, '.bo-dialog-title')).join(), '添加商品单位');

    // Missing name: refused in the page, nothing sent.
    await clickText(page, '.bo-dialog-foot button', '确定');
    await waitFor('the missing-name toast', async () => (await toasts(page)).includes('请输入单位名称'));
    assert.equal(calls('POST', '/api/workbench/product/unit/create').length, 0);

    // The server refuses a duplicate: one error toast says the page's text with the
    // server's reason; the request wrapper's own notice gives way to it.
    await page.type('[role=dialog] input[name=value]', '箱');
    await clickText(page, '.bo-dialog-foot button', '确定');
    await waitFor('the refusal toast', async () => (await texts(page, '.bo-toast.error')).includes('保存失败：单位名称已存在'));
    await waitFor('one message with the reason', async () => [...await texts(page, '.ant-message-notice'), ...await toasts(page)].filter((t) => t.includes('单位名称已存在')).length === 1);
    assert.ok(await page.$('[role=dialog]'));
    assert.equal(await page.$eval('[role=dialog] input[name=value]', (e) => (e as HTMLInputElement).value), '箱');

    await page.$eval('[role=dialog] input[name=value]', (e) => (e as HTMLInputElement).select());
    await page.type('[role=dialog] input[name=value]', '盒');
    await clickText(page, '.bo-dialog-foot button', '确定');
    await waitFor('the new unit listed', async () => (await unitNames(page)).includes('盒'));
    assert.equal(await page.$('[role=dialog]'), null);
    assert.ok((await toasts(page)).includes('添加成功'));
    const created = calls('POST', '/api/workbench/product/unit/create').at(-1)!;
    assert.equal(created.status, 200);
    assert.match(String(created.contentType), /^application\/json/);
    assert.deepEqual(created.body, { value: '盒', sort: 0 });
    assert.equal(created.query.mer_id, '101');

    // The confirmation is the shell's native box: "取消" keeps the unit, "确定" deletes it.
    // The page's confirm is only watched, its answer is the box's.
    await page.evaluate(`window.__asked = []; const ask = window.confirm.bind(window);
      window.confirm = (q) => { const a = ask(q); window.__asked.push([q, a]); return a; }`);
    const deleteButton = async () => {
      const rows = await page.$$('.bo-table tbody tr');
      return (await rows[(await unitNames(page)).indexOf('盒')].$$('.bo-actions button'))[1];
    };
    const deletes = () => calls('DELETE', /^\/api\/workbench\/product\/unit\/delete\/\d+$/).length;
    const deletesBefore = deletes();
    let click = (await deleteButton()).click();
    await answerDialog('确认', 'Escape');
    await click;
    click = (await deleteButton()).click();
    await answerDialog('确认', 'Return');
    await click;
    await waitFor('the unit gone', async () => !(await unitNames(page)).includes('盒'));
    assert.deepEqual(await page.evaluate('window.__asked'), [['确定删除该商品单位吗？', false], ['确定删除该商品单位吗？', true]]);
    assert.equal(deletes() - deletesBefore, 1);
    const removed = calls('DELETE', /^\/api\/workbench\/product\/unit\/delete\/\d+$/).at(-1)!;
    assert.equal(removed.query.mer_id, '101');
    assert.ok((await toasts(page)).includes('已删除'));
  });

  it('in the workbench a refused save is one error-styled message with the page\'s text and the reason', { skip }, async () => {
    const page = await openWorkbench(app);
    await waitFor('the store rows', async () => (await texts(page, '[data-sec="store"] .rail-row-name')).includes('衡岫旗舰店'));
    const names = await texts(page, '[data-sec="store"] .rail-row-name');
    await (await page.$$('[data-sec="store"] .rail-row'))[names.indexOf('衡岫旗舰店')].click();
    await waitFor('the store menu', async () => (await texts(page, '.store-group-name')).includes('商品'));
    const groups = await texts(page, '.store-group-name');
    await (await page.$$('.store-group'))[groups.indexOf('商品')].click();
    await waitFor('商品单位 listed', async () => (await texts(page, '.store-item')).includes('商品单位'));
    await clickText(page, '.store-item', '商品单位');
    await waitFor('the units', async () => (await unitNames(page)).includes('箱'));
    await clickText(page, '.bo-toolbar button', '添加商品单位');
    await page.waitForSelector('[role=dialog] input[name=value]');
    await page.type('[role=dialog] input[name=value]', '箱');
    await clickText(page, '.bo-dialog-foot button', '确定');
    const said = () => page.$$eval('.ant-message-notice', (ns) => ns.map((n) => ({
      text: (n.textContent ?? '').trim(),
      error: !!n.querySelector('.ant-message-error .anticon-close-circle'),
      success: !!n.querySelector('.ant-message-success'),
      colour: getComputedStyle(n.querySelector('.anticon') ?? n).color,
      top: Math.round(n.getBoundingClientRect().top),
    })).filter((n) => n.text.includes('单位名称已存在')));
    // Waits out the message's slide-in too: it comes to rest 56 px from the top.
    await waitFor('one message with the reason, at rest', async () => {
      const got = await said();
      return got.length === 1 && got[0].text === '保存失败：单位名称已存在' && got[0].top >= 56;
    });
    const [shown] = await said();
    // The UI kit's error look: its red close-circle icon, no green tick.
    assert.deepEqual([shown.error, shown.success, shown.colour], [true, false, 'rgb(255, 77, 79)']);
    if (process.env.HV_SHOT_DIR) await page.screenshot({ path: path.join(process.env.HV_SHOT_DIR, 'refused-save.png') });
    assert.ok(await page.$('[role=dialog]'));
    await clickText(page, '.bo-dialog-foot button', '取消');
  });

  it('applies the operation log filters to its query', { skip }, async () => {
    const page = await openPage(app, '/setting/systemLog', '操作日志');
    await waitFor('three entries', async () => (await texts(page, '.bo-table tbody tr')).length === 3);
    await page.click('.bo-filter-bar .hv-sel');
    await clickText(page, '.hv-sel-opt', 'DELETE');
    await clickText(page, '.bo-filter-buttons button', '搜索');
    await waitFor('one DELETE entry', async () => (await texts(page, '.bo-table tbody tr td:nth-child(5)')).join() === 'DELETE');
    const q = calls('GET', '/api/workbench/admin/log').at(-1)!.query;
    assert.deepEqual(q, { page: '1', limit: '20', method: 'DELETE', mer_id: '101' });
  });

  it('exports 资金流水 opened from the store menu: BOM, quoted rows, LF', { skip: skip || (xdotoolPresent() ? false : 'no xdotool') }, async () => {
    const page = await openWorkbench(app);
    await waitFor('the store rows', async () => (await texts(page, '[data-sec="store"] .rail-row-name')).includes('衡岫旗舰店'));
    const names = await texts(page, '[data-sec="store"] .rail-row-name');
    await (await page.$$('[data-sec="store"] .rail-row'))[names.indexOf('衡岫旗舰店')].click();
    await waitFor('the store menu', async () => (await texts(page, '.store-group-name')).includes('财务'));
    const groups = await texts(page, '.store-group-name');
    await (await page.$$('.store-group'))[groups.indexOf('财务')].click();
    await waitFor('资金流水 listed', async () => (await texts(page, '.store-item')).includes('资金流水'));
    await clickText(page, '.store-item', '资金流水');
    await waitFor('the five flow rows', async () => (await texts(page, '.bo-page[data-page="capitalFlow"] .bo-table tbody tr')).length === 5);

    await clickText(page, '.bo-toolbar button', '列表导出');
    await answerDialog('保存文件', 'Return');
    const file = path.join(app.dir, 'home', 'Downloads', '资金流水.csv');
    const want = Buffer.from([
      '\uFEFF订单号,交易流水号,第三方交易单号,交易时间,对方信息,交易类型,支付方式,收支金额（元）',
      '"wx1001","FR20240501","4200001001","2024-05-01 10:20:33","小明","订单支付","微信","+99.00"',
      '"wx1002","FR20240502","2024050222001","2024-05-02 09:00:00","李""小""红,上海","订单支付","支付宝","+45.50"',
      '"wx1001","FR20240503","","2024-05-03 12:00:00","小明","退款","微信","-20.00"',
      '"FR20240504","FR20240504","","2024-05-04 08:30:00","平台","商户账目","余额","-5.00"',
      '"wx1005","FR20240505","","2024-05-05 18:45:00","王五","一级佣金","线下支付","-3.20"',
    ].join('\n'), 'utf8');
    await waitFor('the saved export', () => existsSync(file) && readFileSync(file).equals(want));
    const exported = calls('GET', '/api/workbench/financial_record/list').filter((e) => e.query.limit === '50');
    assert.deepEqual(exported.map((e) => e.query), [{ page: '1', limit: '50', mer_id: '101' }]);
  });

  it('saves a role form-encoded, a parent going in when all its children are ticked', { skip }, async () => {
    const page = await openPage(app, '/setting/systemRole', '权限管理');
    await waitFor('the seeded roles', async () => (await texts(page, '.bo-table tbody tr td:nth-child(2)')).join() === '店长,客服');
    const rows = await page.$$('.bo-table tbody tr');
    await (await rows[1].$$('.bo-actions button'))[0].click();
    await page.waitForSelector('[role=dialog] .bo-perm-row');
    assert.equal((await texts(page, '.bo-dialog-title')).join(), '编辑身份');
    // 客服 has 订单列表 (7); ticking 退款 (8) completes 订单 (6).
    await clickText(page, '[role=dialog] .bo-perm-row label', '退款');
    await clickText(page, '.bo-dialog-foot button', '确定');
    await waitFor('the saved toast', async () => (await toasts(page)).includes('保存成功'));
    const saved = calls('POST', '/api/workbench/role/update/2').at(-1)!;
    assert.equal(saved.status, 200);
    assert.match(String(saved.contentType), /^application\/x-www-form-urlencoded/);
    assert.deepEqual(saved.body, { role_name: '客服', 'rules[]': ['7', '8', '6'], status: '0' });
    assert.equal(saved.query.mer_id, '101');
  });
});
