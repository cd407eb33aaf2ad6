// The real program against the stand-in: the knowledge space's own pages. A
// document added on the knowledge page is saved, then indexed by the agent
// server; a customer-service agent is created for a store with a document and a
// rule (the store that has one is marked); in the vision page's raw message
// log, two messages are ignored as one batch.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { ElementHandle, Page } from 'puppeteer-core';
import { appBinaryPresent, dialogSettled, openWorkbench, texts, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import type { Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { clickText, standinAppSuite } from '../../lib/appSuite.ts';
import { answerDialog, xdotoolPresent } from './native_dialogs.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;
const skipDialog = skip || (!xdotoolPresent() ? 'no xdotool' : false);

describe('real app: knowledge base, agents and raw messages', () => {
  let standin: Standin;
  let app: AppInstance;
  let page: Page;
  standinAppSuite(skip, (s) => void ({ standin, app } = s));

  const toastShown = (text: string) => waitFor(`the notice "${text}"`, async () => (await texts(page, '.ant-message')).find((t) => t.includes(text)));
  const openModule = async (code: string, ready: string) => {
    // A closing dialog's mask takes clicks until it is hidden.
    await waitFor('no dialog over the page', () => page.$$eval('.ant-modal-wrap', (ws) => ws.every((w) => getComputedStyle(w).display === 'none')));
    await page.waitForSelector(`.rail-row[data-code="${code}"]`, { timeout: 20000 });
    await page.click(`.rail-row[data-code="${code}"]`);
    await page.waitForSelector(ready, { timeout: 20000 });
  };
  const topDialog = async () => (await page.$$('.ant-modal-wrap:not([style*="display: none"]) .ant-modal')).at(-1)!;
  // The UI kit spaces out a two-character button label ("保 存").
  const clickLabel = async (scope: Page | ElementHandle, sel: string, text: string) => {
    for (const h of await scope.$$(sel)) {
      if ((await h.evaluate((e) => (e.textContent ?? '').replace(/\s/g, ''))) === text) return h.click();
    }
    throw new Error(`no ${sel} with text ${text}`);
  };
  const settled = () => dialogSettled(page);

  it('adds a document: saved first, then ingested', { skip }, async () => {
    page = await openWorkbench(app);
    await openModule('kb_knowledge', '.kb-page [data-table="docs"]');
    await waitFor('the seeded documents', async () => (await page.$$('tr[data-doc]')).length === 3);
    await clickText(page, '.kb-panel-head button', '添加文档');
    await settled();
    const dialog = await topDialog();
    await (await dialog.$('[data-field="name"] input'))!.type('门店营业时间');
    await (await dialog.$('[data-field="content"] textarea'))!.type('每天 9:00 到 21:00 营业。');
    await clickLabel(dialog, 'button', '保存');
    await toastShown('已新增文档');
    const save = standin.log.entries.findIndex((e) => e.path === '/api/agent/kb_manage/doc_save');
    const ingest = standin.log.entries.findIndex((e) => e.server === 'agent' && e.path === '/v1/kb/ingest');
    assert.ok(save >= 0 && ingest > save, 'doc_save, then ingest');
    const { doc_id: id, ...indexed } = standin.log.entries[ingest].body as Record<string, unknown>;
    assert.deepEqual(indexed, { title: '门店营业时间', content: '每天 9:00 到 21:00 营业。' });
    await waitFor('the new row indexed', async () => (await texts(page, `tr[data-doc="${id}"] [data-status]`)).join() === '已索引');
  });

  it('creates a customer-service agent with a document and a rule', { skip }, async () => {
    await openModule('kb_service', '.cs-tab[data-tab="kb"]');
    await page.click('.cs-tab[data-tab="kb"]');
    await page.waitForSelector('.kb-service [data-table="agents"]', { timeout: 20000 });
    await waitFor('the seeded agent', async () => (await page.$$('tr[data-agent]')).length === 1);
    await clickText(page, '.kb-panel-head button', '＋ 新建智能体');
    await settled();
    const dialog = (await page.$('.kb-agent-dialog'))!;
    await (await dialog.$('.ant-select'))!.click();
    await waitFor('the store choice', async () => (await texts(page, '.ant-select-item-option')).includes('衡岫旗舰店（已配置）'));
    await clickText(page, '.ant-select-item-option', '衡岫跨境店');
    for (const [card, id] of [['kb_ids', 11], ['rule_ids', 31]] as const) {
      await (await dialog.$(`[data-card="${card}"] button`))!.click();
      await settled();
      const picker = (await page.$('.kb-pick-dialog'))!;
      await waitFor('the pick rows', async () => (await picker.$(`tr[data-pick="${id}"]`)) !== null);
      await (await picker.$(`tr[data-pick="${id}"] td:nth-child(2)`))!.click();
      await clickLabel(picker, 'button', '确定');
      await waitFor('the chosen item', async () => (await dialog.$(`[data-card="${card}"] [data-chosen="${id}"]`)) !== null);
      await waitFor('the picker gone', () => picker.evaluate((m) => getComputedStyle(m).display === 'none'));
    }
    await clickLabel(dialog, 'button', '保存');
    await toastShown('已新建智能体');
    const saved = standin.log.entries.filter((e) => e.path === '/api/agent/cs/save_agent').at(-1)!;
    assert.deepEqual(saved.body, { mer_id: 102, system_prompt: '', kb_ids: [11], rule_ids: [31], status: 1 });
    await waitFor('two agents', async () => (await page.$$('tr[data-agent]')).length === 2);
  });

  it('ignores two raw messages as one batch', { skip: skipDialog }, async () => {
    await openModule('kb_quickorder', '.vo-tabs');
    await waitFor('the notices gone', async () => (await page.$('.ant-message-notice')) === null);
    await page.click('.vo-tab[data-tab="raw"]');
    await waitFor('the raw rows', async () => (await page.$('tr[data-msg="M6"]')) !== null);
    for (const no of ['M5', 'M6']) await page.click(`tr[data-msg="${no}"] input[type="checkbox"]`);
    await clickLabel(page, '.vo-toolbar button', '批量忽略');
    await answerDialog('提示', 'Return');
    const ignores = standin.log.entries.filter((e) => e.path === '/api/agent/vision/ignore').map((e) => e.body);
    assert.deepEqual(ignores, [{ message_no: 'M5' }, { message_no: 'M6' }]);
    assert.deepEqual(await texts(page, 'tr[data-msg="M5"] td[data-state], tr[data-msg="M6"] td[data-state], tr[data-msg="M7"] td[data-state]'), ['已忽略', '已忽略', '未处理']);
  });
});
