// The real program against the stand-in: the ERP's stock stays coherent across
// documents. A purchase order with two lines goes through 审核通过 and 确认入库
// and raises the quantities the stock table shows; a retail checkout of one of
// them lowers it again.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, openWorkbench, texts, typeOver, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { standinAppSuite } from '../../lib/appSuite.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;
const TOKEN = 'standin-token-alice';

describe('real app: ERP stock through a purchase and a sale', () => {
  let standin: Standin;
  let app: AppInstance;
  let page: Page;
  standinAppSuite(skip, (s) => void ({ standin, app } = s), TOKEN);

  /** Clicks once the lazily loaded page shows the control (a DOM click: dialogs may still be animating). */
  const click = (sel: string, text: string) => waitFor(`${sel} "${text}"`, () => page.$$eval(sel, (els, t) => {
    const hit = els.find((e) => (e.textContent ?? '').trim() === t) as HTMLElement | undefined;
    hit?.click();
    return Boolean(hit);
  }, text), 20000);

  const posts = (path: string) => standin.log.entries.filter((e) => e.method === 'POST' && e.path === `/api/work/erp/${path}`);
  /** Opens the stock table and waits until its 主仓库 quantities, by product name, are `want`. */
  const expectQuantities = async (want: Record<string, string>) => {
    await click('.erp-head button', '库存');
    await click('.erp-mods button', '库存查询');
    let seen = '';
    await waitFor(`the quantities ${JSON.stringify(want)}`, async () => {
      seen = JSON.stringify(await page.evaluate(() => {
        const table = [...document.querySelectorAll('.erp-table')].find((t) => [...t.querySelectorAll('th')].some((h) => h.textContent === '合计'));
        return Object.fromEntries([...(table?.querySelectorAll('tbody tr') ?? [])].map((r) => {
          const cells = r.querySelectorAll('td');
          return [(cells[0].querySelector('div > div')?.textContent ?? '').trim(), (cells[1].textContent ?? '').trim()];
        }).sort());
      }));
      return seen === JSON.stringify(Object.fromEntries(Object.entries(want).sort()));
    }, 20000).catch((e: Error) => { throw new Error(`${e.message}; saw ${seen}`); });
  };

  it('a received purchase order raises the stock and a retail checkout lowers it', { skip }, async () => {
    // A second own product, so that the order has two lines.
    const made = await fetch(`${standin.bases.php_base}/api/work/erp/goods/save`, {
      method: 'POST', headers: { 'content-type': 'application/x-www-form-urlencoded', 'x-token': `Bearer ${TOKEN}` },
      body: new URLSearchParams({ is_new: '1', name: '野生蜂蜜', skus: JSON.stringify([{ sku: 'FM1', attr_value: '1kg', price: 60, cost: 30, stock: 4 }]) }),
    });
    assert.equal(((await made.json()) as { status: number }).status, 200);

    page = await openWorkbench(app);
    await page.waitForSelector('.rail-row[data-code="erp_jinxiao"]', { timeout: 20000 });
    await page.click('.rail-row[data-code="erp_jinxiao"]');
    await page.waitForSelector('.erp-head', { timeout: 20000 });
    await expectQuantities({ '山茶油 500ml': '20', 野生蜂蜜: '4' });

    await click('.erp-head button', '采购');
    await click('.erp-mods button', '采购订单');
    await click('.erp-toolbar button', '+ 新建采购单');
    await page.waitForSelector('.erp-doc-lines select');
    await waitFor('the line choices', async () => (await page.$$('.erp-doc-lines select option')).length >= 3);
    await click('.erp-doc-lines .erp-link', '+ 加一行');
    await waitFor('two lines', async () => (await page.$$('.erp-doc-lines select')).length === 2);
    const selects = await page.$$('.erp-doc-lines select');
    await selects[0].select('goods:1:SC500');
    await selects[1].select((await selects[1].$$eval('option', (os) => os.map((o) => (o as HTMLOptionElement).value))).find((v) => v.endsWith(':FM1'))!);
    await typeOver(page, '.erp-doc-lines input[aria-label="数量"]', '5', 0);
    await typeOver(page, '.erp-doc-lines input[aria-label="数量"]', '3', 1);
    await waitFor('the receiving warehouse', async () => (await page.$$eval('[aria-label="收货仓"]', (s) => (s[0] as HTMLSelectElement)?.value)) === '主仓库');
    await click('.erp-dialog button', '保存采购单');
    await waitFor('the order listed', async () => (await texts(page, '.erp-table tbody td')).includes('待审核'));
    const created = posts('po/create').at(-1)!;
    assert.match(String(created.contentType), /^application\/x-www-form-urlencoded/);
    assert.deepEqual(JSON.parse((created.body as Record<string, string>).items).map((l: { qty: number }) => l.qty), [5, 3]);

    await click('.erp-table button', '审核通过');
    await waitFor('in transit', async () => (await texts(page, '.erp-table tbody td')).includes('在途'));
    await click('.erp-table button', '确认入库');
    await waitFor('received', async () => (await texts(page, '.erp-table tbody td')).includes('已入库'));
    assert.equal(posts('po/receive').length, 1);
    await expectQuantities({ '山茶油 500ml': '25', 野生蜂蜜: '7' });

    await click('.erp-head button', '销售');
    await click('.erp-tabs button', '零售单');
    await click('.erp-toolbar button', '+ 收银开单');
    await page.waitForSelector('[aria-label="加入 野生蜂蜜 / 1kg"]', { timeout: 20000 });
    const add = () => page.$eval('[aria-label="加入 野生蜂蜜 / 1kg"]', (e) => (e as HTMLElement).click());
    await add();
    await add();
    await page.type('[aria-label="实收金额"]', '150');
    let totals: string[] = [];
    await waitFor('the change', async () => (totals = await texts(page, '.erp-doc-totals span')).includes('找零 ¥30.00'))
      .catch((e: Error) => { throw new Error(`${e.message}; saw ${totals.join(' ')}`); });
    await click('.erp-dialog button', '确认收款');
    await waitFor('the receipt listed', async () => (await texts(page, '.erp-table tbody td')).includes('收银台'));
    assert.equal(posts('retail/create').length, 1);
    await expectQuantities({ '山茶油 500ml': '25', 野生蜂蜜: '5' });
  });
});
