// The real program against the stand-in: the product library and the
// customer-service console. A product in two colours is created and pushed to
// both stores, and a second save of the same stores pushes nothing; a
// customer's message pushed over the socket shows once and is answered with
// Enter.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, dialogSettled, openWorkbench, typeOver, texts, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import type { Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { standinAppSuite } from '../../lib/appSuite.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

describe('real app: product library and customer-service console', () => {
  let standin: Standin;
  let app: AppInstance;
  let page: Page;
  standinAppSuite(skip, (s) => void ({ standin, app } = s));

  const toastShown = (text: string) => waitFor(`the notice "${text}"`, async () => (await texts(page, '.ant-message')).find((t) => t.includes(text)));
  // The UI kit spaces out a two-character button label ("保 存"). The elements are
  // found anew until a click lands on one still in the document (a render may
  // replace what an earlier query found).
  const clickLabel = (sel: string, text: string) => waitFor(`${sel} with text ${text}`, async () => {
    for (const h of await page.$$(sel)) {
      if ((await h.evaluate((e) => (e.textContent ?? '').replace(/\s/g, ''))) === text) {
        await h.click();
        return true;
      }
    }
    return false;
  });
  const openModule = async (code: string, ready: string) => {
    await page.waitForSelector(`.rail-row[data-code="${code}"]`, { timeout: 20000 });
    await page.click(`.rail-row[data-code="${code}"]`);
    await page.waitForSelector(ready, { timeout: 20000 });
  };
  const typeInto = (sel: string, text: string, nth = 0) => typeOver(page, sel, text, nth);
  const pushes = () => standin.log.entries.filter((e) => e.path === '/api/warehouse/product/push');

  it('creates a product in two colours and pushes it to two stores once', { skip }, async () => {
    page = await openWorkbench(app);
    await openModule('kb_product', '.wh-board');
    await waitFor('the seeded products', async () => (await page.$$('tr[data-row]')).length === 2);
    await clickLabel('.wh-toolbar button', '新增');
    await page.waitForSelector('.ant-modal .wh-form');
    await dialogSettled(page);
    await typeInto('.ant-modal .wh-form input[placeholder^="如：清远鸡"]', '亚麻衬衫');
    await clickLabel('.ant-modal label.ant-radio-wrapper', '多规格');
    await clickLabel('.ant-modal button', '+添加规格组');
    await typeInto('.ant-modal [data-group="0"] .wh-group-name', '颜色');
    await typeInto('.ant-modal [data-group="0"] input[placeholder="规格值"]', '红');
    await clickLabel('.ant-modal [data-group="0"] button', '+添加值');
    await typeInto('.ant-modal [data-group="0"] input[placeholder="规格值"]', '蓝', 1);
    await waitFor('two combinations', async () => (await texts(page, '.wh-specs .wh-muted')).includes('共 2 个 SKU 组合'));
    await typeInto('.ant-modal .wh-fill input[placeholder="售价"]', '129');
    await clickLabel('.ant-modal .wh-fill button', '应用到全部');
    await clickLabel('.ant-modal .ant-modal-footer button', '保存');
    await toastShown('已新增商品资料');
    const saved = standin.log.entries.filter((e) => e.path === '/api/warehouse/product/save').at(-1)!.body as Record<string, unknown>;
    assert.deepEqual(saved.skus, [
      { attr_value: { 颜色: '红' }, price: 129, cost: 0, stock: 0, bar_code: '', image: '', sku: '' },
      { attr_value: { 颜色: '蓝' }, price: 129, cost: 0, stock: 0, bar_code: '', image: '', sku: '' },
    ]);
    assert.deepEqual([saved.spec_type, saved.price, saved.status], [1, 129, 1]);

    const row = async () => {
      for (const r of await page.$$('tr[data-row]')) if ((await r.evaluate((e) => e.textContent ?? '')).includes('亚麻衬衫')) return r;
      return null;
    };
    await waitFor('the new row', row);
    const configure = async () => {
      await waitFor('no drawer', async () => (await page.$('.ant-drawer-open')) === null);
      await (await (await row())!.$('.wh-ops a'))!.click();
      const d = (await page.waitForSelector('.ant-drawer-open .wh-choices'))!;
      // The drawer slides in; its buttons take clicks once it is in place.
      await waitFor('the drawer in place', () => page.$eval('.ant-drawer-open .ant-drawer-content-wrapper', (w) => {
        const r = w.getBoundingClientRect();
        return r.width > 0 && Math.abs(r.right - window.innerWidth) < 1;
      }));
      return d;
    };
    let drawer = await configure();
    for (const box of await drawer.$$('.wh-choice input[type="checkbox"]')) await box.click();
    await clickLabel('.ant-drawer-open .wh-drawer-foot button', '保存配置');
    await toastShown('已推送 2 条到 2 家店');
    assert.equal(pushes().length, 1);
    const { ids, ...push } = pushes()[0].body as Record<string, unknown>;
    assert.deepEqual(push, { mer_ids: [101, 102], mode: 1, rate: 0 });
    assert.equal((ids as number[]).length, 1);
    await waitFor('two stores on the row', async () => ((await (await row())!.evaluate((e) => e.textContent ?? '')).includes('配置（2店·0渠）')
      || (await (await row())!.evaluate((e) => e.textContent ?? '')).includes('配置店铺（2）')));

    drawer = await configure();
    await clickLabel('.ant-drawer-open .wh-drawer-foot button', '保存配置');
    await toastShown('所选店铺都已有该商品，没有新推送');
    assert.equal(pushes().length, 1, 'the second save pushes nothing');
  });

  it('shows a pushed customer message once and answers it with Enter', { skip }, async () => {
    await waitFor('no drawer', async () => (await page.$('.ant-drawer-open')) === null);
    await openModule('kb_service', '.cs-tabs');
    // The dashboard is the current store's (101), not the store list's position.
    await waitFor('the dashboard of 衡岫旗舰店', async () => (await texts(page, '.cs-pane-title .cs-tag')).join() === '衡岫旗舰店 · 真实数据');
    await page.click('.cs-tab[data-tab="work"]');
    await waitFor('小美 chosen with her history', async () => (await texts(page, '.cs-conv-name')).join() === '小美' && (await page.$$('.cs-msg')).length === 3);
    await waitFor('the link online', async () => (await texts(page, '.cs-link')).join() === '在线');

    const r = await fetch(`${standin.bases.php_base}/__standin/service/customer`, {
      method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ uid: 1001, mer_id: 101, cust_uid: 2001, msn: '能发顺丰吗？' }),
    });
    const { message, delivered } = await r.json() as { message: { service_log_id: number }; delivered: number };
    assert.equal(delivered, 1);
    await waitFor('the pushed message', async () => (await page.$(`.cs-msg[data-log="${message.service_log_id}"]`)) !== null);
    // The next history poll brings the same message; it stays one.
    const polled = standin.log.entries.filter((e) => e.path === '/api/service/mer_history/101/2001').length;
    await waitFor('a history poll after the push', async () => standin.log.entries.filter((e) => e.path === '/api/service/mer_history/101/2001').length > polled, 15000);
    await waitFor('the poll applied', async () => (await page.$$('.cs-msg')).length === 4);
    assert.equal((await page.$$(`.cs-msg[data-log="${message.service_log_id}"]`)).length, 1);

    await page.click('textarea.cs-input');
    await page.keyboard.type('可以的，今天发顺丰');
    await page.keyboard.press('Enter');
    await waitFor('the answer sent', async () => standin.log.entries.some((e) => e.path === '/api/service/send/2001'));
    const sent = standin.log.entries.find((e) => e.path === '/api/service/send/2001')!;
    assert.deepEqual([sent.body, sent.query], [{ msn: '可以的，今天发顺丰', msn_type: 1 }, { mer_id: '101' }]);
    await waitFor('the answer on the right', async () => (await texts(page, '.cs-msg.mine .cs-text')).includes('可以的，今天发顺丰'));
    assert.equal(await page.$eval('textarea.cs-input', (t) => (t as HTMLTextAreaElement).value), '');
  });
});
