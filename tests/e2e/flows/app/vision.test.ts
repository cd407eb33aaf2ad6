// The real program against the stand-in: the AI vision orders page. The rail
// shows how many intents wait; they are listed most doubtful first with chat
// texts shown as text; one is edited and confirmed into a draft that becomes an
// order; a failed draft confirmation is retried without a second draft; a
// waiting draft of the processed tab is converted into an order.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, dialogSettled, openWorkbench, texts, typeOver, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import type { Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { standinAppSuite } from '../../lib/appSuite.ts';
import { visionData } from '../../../standin/src/visionState.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;


describe('real app: AI vision orders', () => {
  let standin: Standin;
  let app: AppInstance;
  let page: Page;

  const agentCalls = (path: string) => standin.log.entries.filter((e) => e.server === 'agent' && e.path === path);
  const toastShown = (text: string) => waitFor(`the notice "${text}"`, async () =>
    (await texts(page, '.ant-message')).find((t) => t.includes(text)));
  const railCount = async () => (await texts(page, '.rail-row[data-code="kb_quickorder"] .rail-badge.count')).join();
  const intentIds = () => page.$$eval('.vo-waiting tbody tr[data-intent]', (rows) => rows.map((r) => Number(r.getAttribute('data-intent'))));
  const openConfirm = async (id: number) => {
    await page.click(`tr[data-intent="${id}"] .vo-op-confirm`);
    await page.waitForSelector('.vo-confirm .vo-phone', { visible: true });
    await dialogSettled(page);
  };
  const typeInto = (sel: string, value: string) => typeOver(page, sel, value);
  const openTab = async (tab: string) => {
    // Notices lie over the tab bar until they fade.
    await waitFor('the notices gone', async () => (await page.$('.ant-message-notice')) === null);
    await page.click(`.vo-tab[data-tab="${tab}"]`);
  };
  const confirmClosed = () => waitFor('the dialog to close', async () => (await page.$('.vo-confirm .vo-phone')) === null);

  standinAppSuite(skip, (s) => void ({ standin, app } = s));
  before(async () => {
    if (skip) return;
    page = await openWorkbench(app);
  });

  it('the rail shows the number of waiting intents', { skip }, async () => {
    await waitFor('the waiting count', async () => (await railCount()) === '4');
    const title = await page.$eval('.rail-row[data-code="kb_quickorder"] .rail-badge.count', (e) => e.getAttribute('title'));
    assert.equal(title, '4条开单意向待确认');
    const poll = agentCalls('/v1/vision/extracts')[0];
    assert.deepEqual(poll.query, { page: '1', limit: '1', label: 'order,wholesale', status: '1' });
    assert.equal(poll.token, 'standin-token-alice');
  });

  it('lists the waiting intents most doubtful first, chat texts as text', { skip }, async () => {
    await page.click('.rail-row[data-code="kb_quickorder"]');
    await waitFor('the waiting rows', async () => (await intentIds()).length === 4);
    assert.deepEqual(await intentIds(), [2, 4, 3, 1]);
    assert.equal((await texts(page, 'tr[data-intent="3"] .vo-customer')).join(), '<b>李先生</b>');
    assert.equal(await page.$('tr[data-intent="3"] .vo-customer b'), null);
    assert.deepEqual(await texts(page, 'tr[data-intent="4"] .vo-amount, tr[data-intent="4"] .vo-warn'), ['缺商品', '—']);
    assert.match((await texts(page, '.vo-footer-text')).join(), /^共 4 条 · 待确认 4 条 · 已处理 2$/);
  });

  it('edits a waiting intent and confirms it into a draft that becomes an order', { skip }, async () => {
    await openConfirm(1);
    await page.click('.vo-confirm-ok');
    await toastShown('请填写收货手机号');
    assert.equal(agentCalls('/v1/vision/extracts/1').length, 0);

    await typeInto('.vo-confirm .vo-phone', '13900000001');
    await typeInto('.vo-confirm .vo-receiver', '王芳');
    await typeInto('.vo-confirm .vo-address', '杭州市西湖区文三路 9 号');
    await typeInto('.vo-confirm .vo-qty', '3');
    await waitFor('the new total', async () => (await texts(page, '.vo-pay-total')).join() === '¥204.00');
    await page.click('.vo-confirm-ok');
    await toastShown('已开单，正式订单 #');
    await confirmClosed();

    const patch = agentCalls('/v1/vision/extracts/1').find((e) => e.method === 'PATCH');
    assert.deepEqual(patch?.body, {
      extract: {
        customer: '王芳', phone: '13900000001', address: '杭州市西湖区文三路 9 号',
        items: [{ name: '龙井茶', spec: '250g', qty: 3, price: 68 }], remark: '发货仓库：衡岫旗舰店',
      },
    });
    assert.deepEqual(agentCalls('/v1/vision/extracts/1/make_draft').map((e) => e.body), [{ target_mer_id: 101 }]);
    const drafts = visionData(standin.state).drafts.filter((d) => d.extract_id === 1);
    assert.equal(drafts.length, 1);
    assert.equal(drafts[0].convert_status, 1);
    assert.equal(drafts[0].customer_name, '王芳');
    await waitFor('the row gone', async () => !(await intentIds()).includes(1));
    await waitFor('the rail count down', async () => (await railCount()) === '3');
  });

  it('retries a failed draft confirmation with the draft already made', { skip }, async () => {
    standin.state.switches['vision.draft_confirm'] = 'fail_once';
    await openConfirm(3);
    await typeInto('.vo-confirm .vo-address', '上海市徐汇区');
    await page.click('.vo-confirm-ok');
    await toastShown('开单失败（#3）：库存不足：杭州总仓 可用库存不足');
    assert.ok(await page.$('.vo-confirm .vo-phone'), 'the dialog stays open');
    await waitFor('the button back', async () => (await texts(page, '.vo-confirm-ok')).join() === '确认开单');

    await page.click('.vo-confirm-ok');
    await toastShown('已开单，正式订单 #');
    await confirmClosed();
    assert.equal(agentCalls('/v1/vision/extracts/3/make_draft').length, 1);
    const confirms = agentCalls('/v1/vision/extracts/3/draft_confirm').map((e) => e.body as Record<string, unknown>);
    assert.equal(confirms.length, 2);
    assert.deepEqual(confirms[1], confirms[0]);
    const drafts = visionData(standin.state).drafts.filter((d) => d.extract_id === 3);
    assert.deepEqual(drafts.map((d) => d.convert_status), [1]);
  });

  it('converts a waiting draft of the processed tab into an order', { skip }, async () => {
    await openTab('done');
    await waitFor('the draft rows', async () => (await texts(page, '.vo-drafts tr[data-draft] td:first-child')).length === 4);
    assert.deepEqual(await texts(page, 'tr[data-draft="502"] .vo-ops a'), ['转正式订单', '作废']);
    assert.deepEqual(await texts(page, 'tr[data-draft="501"] .vo-ops a'), ['查看订单']);
    await page.click('tr[data-draft="502"] .vo-op-convert');
    await toastShown('已生成真实订单 #');
    await waitFor('the record converted', async () =>
      (await page.$eval('tr[data-draft="502"]', (r) => r.getAttribute('data-status'))) === 'converted');
    const convert = standin.log.entries.find((e) => e.path === '/api/agent/101/order/convert');
    assert.deepEqual(convert?.body, { draft_id: 502 });
    assert.equal(convert?.token, 'standin-token-alice');
  });

  it('the overview counts the pipeline', { skip }, async () => {
    await openTab('overview');
    const figure = (label: string) => texts(page, `.vo-figure[data-figure="${label}"] .vo-figure-n`).then((t) => t.join());
    await waitFor('the raw total', async () => (await figure('累计采集消息')) === '7');
    // Every draft of the store is converted by now: two fixtures, one converted here, two confirmed above.
    await waitFor('the processing rate', async () => (await figure('处理率')) === '100%');
    assert.equal(await figure('待确认意向'), '2');
  });
});
