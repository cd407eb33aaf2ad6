// The real program against the stand-in: the AI chat streams a reply through
// awkward chunk splits, shows markup as text, stops a reply (the server sees the
// connection close), gives up on a stalled reply by its watchdog (clock moved by
// the flow), runs a crew, saves an exported file into the workspace folder,
// reopens a past conversation from the rail, and logs out on a 401 mid-chat.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, ipc, openWorkbench, texts, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import type { Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { standinAppSuite } from '../../lib/appSuite.ts';
import { chatStreams } from '../../../standin/src/agent.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

const agentBubbles = (page: Page) => page.$$eval('.chat-msg.ai .chat-msg-main', (els) =>
  els.map((e) => (e.querySelector('.chat-bubble')?.textContent ?? '').trim()));

describe('real app: the AI chat', () => {
  let standin: Standin;
  let app: AppInstance;
  let page: Page;

  const scenario = (s: Record<string, unknown>) => {
    for (const k of Object.keys(standin.state.switches)) if (k.startsWith('chat.')) delete standin.state.switches[k];
    Object.assign(standin.state.switches, s);
  };
  const ask = async (text: string) => {
    await page.click('.chat-input');
    await page.type('.chat-input', text);
    await page.keyboard.press('Enter');
  };
  const idle = () => waitFor('the reply to end', async () => (await page.$('.chat-stop')) === null);
  const lastStream = () => chatStreams(standin.state)[chatStreams(standin.state).length - 1];

  standinAppSuite(skip, (s) => void ({ standin, app } = s));
  before(async () => {
    if (skip) return;
    page = await openWorkbench(app, '.chat-input');
  });

  it('streams a reply cut inside characters and lines, with CR LF line ends', { skip }, async () => {
    scenario({ 'chat.script': 'hello', 'chat.split': 'utf8', 'chat.crlf': true, 'chat.frame_delay_ms': 30 });
    await ask('你好');
    await waitFor('the reply', async () => (await agentBubbles(page)).includes('你好，我是衡岫助手。'));
    await idle();
    const req = lastStream().body;
    assert.deepEqual(req.messages, [{ role: 'user', content: '你好' }]);
    assert.equal(req.stream, true);
    assert.equal(req.expert_id, 0);
    const logged = standin.log.entries.find((e) => e.server === 'agent' && e.path === '/v1/chat');
    assert.equal(logged?.token, 'standin-token-alice');
    assert.equal(logged?.origin, 'hv://app');
    const report = await waitFor('the send report', () => standin.log.entries.find((e) =>
      e.path === '/api/stat/biz' && (e.body as Record<string, string>)?.event === 'ai_chat_send'));
    assert.deepEqual(
      ['feature_code', 'tool_name', 'success'].map((k) => (report.body as Record<string, string>)[k]),
      ['ai_chat', 'chat', '1'],
    );

    scenario({ 'chat.script': 'reader_edges', 'chat.split': 'line' });
    await ask('边界');
    await waitFor('the joined reply', async () => (await agentBubbles(page)).at(-1) === 'ABC');
    await idle();
  });

  it('shows markup in replies as text', { skip }, async () => {
    scenario({ 'chat.script': 'hostile' });
    await ask('<b>原样</b>');
    await waitFor('the reply', async () => (await agentBubbles(page)).at(-1)?.includes('粗体'));
    await idle();
    assert.equal(await page.evaluate('document.querySelectorAll(".chat-list img:not(.chat-avatar img)").length'), 0);
    assert.equal(await page.evaluate('window.__hv_pwned'), undefined);
    assert.ok((await texts(page, '.chat-msg.user .chat-bubble')).includes('<b>原样</b>'));
    assert.equal(await page.evaluate('document.querySelectorAll(".chat-list a[href^=javascript]").length'), 0);
  });

  it('stop closes the stream and keeps the partial text', { skip }, async () => {
    scenario({ 'chat.script': 'long', 'chat.stall_after': 6 });
    await ask('写一份长报告');
    await waitFor('the first tokens', async () => (await agentBubbles(page)).at(-1)?.startsWith('第 1 项'));
    await page.click('.chat-stop');
    await waitFor('the server to see the connection close', () => lastStream().closedByClient);
    await idle();
    const last = (await agentBubbles(page)).at(-1) ?? '';
    assert.match(last, /^第 1 项/);
  });

  it('scrolled up during a reply, the view stays put; the control returns to the latest message', { skip }, async () => {
    scenario({ 'chat.script': 'long', 'chat.frame_delay_ms': 20 });
    await ask('再写一份长报告');
    await waitFor('a tall list', () => page.evaluate('(() => { const l = document.querySelector(".chat-list"); return l.scrollHeight > l.clientHeight + 200; })()'));
    await page.evaluate('(() => { const l = document.querySelector(".chat-list"); l.scrollTop = 0; l.dispatchEvent(new Event("scroll")); })()');
    const grown = await page.evaluate('document.querySelector(".chat-list").scrollHeight') as number;
    await waitFor('more of the reply', async () => (await page.evaluate('document.querySelector(".chat-list").scrollHeight') as number) > grown + 100);
    assert.equal(await page.evaluate('document.querySelector(".chat-list").scrollTop'), 0);
    await page.click('.chat-to-latest');
    await waitFor('the bottom', () => page.evaluate('(() => { const l = document.querySelector(".chat-list"); return l.scrollHeight - l.scrollTop - l.clientHeight < 50; })()'));
    assert.equal(await page.$('.chat-to-latest'), null);
    await page.click('.chat-stop');
    await idle();
  });

  it('confirms a draft the agent proposes', { skip }, async () => {
    scenario({ 'chat.script': 'draft' });
    await ask('帮我开单');
    await waitFor('the draft card', async () => (await texts(page, '.chat-draft-title')).at(-1) === '⚠️ 开单草稿（待确认）');
    assert.equal((await texts(page, '.chat-draft-body')).at(-1), '2 件商品');
    const cards = await page.$$('.chat-draft-actions button');
    await cards[cards.length - 2].click();
    await waitFor('the confirmed card', async () => (await texts(page, '.chat-draft-title')).at(-1) === '✓ 开单草稿已创建');
    const confirm = standin.log.entries.filter((e) => e.path === '/v1/draft/confirm').at(-1);
    assert.deepEqual(confirm?.body, { draft_id: '77', signature: '', type: 'order' });
  });

  it('the watchdog ends a stalled reply', { skip }, async () => {
    scenario({ 'chat.script': 'long', 'chat.stall_after': 2 });
    // The flow's own clock: the watchdog's 10 s checks are collected and Date.now can be moved.
    await page.evaluate(`(() => {
      window.__wd = [];
      const si = window.setInterval.bind(window);
      window.setInterval = (fn, ms, ...rest) => { if (ms === 10000) window.__wd.push(fn); return si(fn, ms, ...rest); };
      const now = Date.now.bind(Date);
      window.__skew = 0;
      Date.now = () => now() + window.__skew;
    })()`);
    await ask('查一下');
    await waitFor('the stall', async () => lastStream()?.framesSent === 2 && (await page.evaluate('window.__wd.length')) > 0);
    await page.evaluate('window.__skew = 60000; window.__wd.forEach((f) => f())');
    assert.ok(await page.$('.chat-stop'), 'still streaming after 60 s');
    await page.evaluate('window.__skew = 95000; window.__wd.forEach((f) => f())');
    await waitFor('the watchdog notice', async () => (await agentBubbles(page)).at(-1) === '⚠️ 回复长时间没有响应，已自动中断。请重新发送你的问题再试一次。');
    await waitFor('the connection closed', () => lastStream().closedByClient);
    await page.evaluate('window.__skew = 0');
  });

  it('a stream without its end is reported as broken', { skip }, async () => {
    scenario({ 'chat.script': 'hello', 'chat.drop_done': true });
    await ask('再来');
    await waitFor('the failure notice', async () => (await agentBubbles(page)).at(-1) === '⚠️ 回复中断了（网络或服务波动）。请重新发送你的问题再试一次。（incomplete stream）');
  });

  it('runs a crew: each member answers in its own bubble', { skip }, async () => {
    scenario({ 'chat.script': 'crew' });
    await waitFor('the crew chips', async () => (await texts(page, '.chat-crew-chip')).length === 2);
    const chips = await page.$$('.chat-crew-chip');
    await chips[0].click();
    await chips[1].click();
    const before = (await agentBubbles(page)).length;
    await ask('一起看看');
    await waitFor('two member bubbles', async () => (await agentBubbles(page)).length === before + 2);
    await idle();
    const names = await page.$$eval('.chat-msg.ai .chat-msg-name', (els) => els.slice(-2).map((e) => e.textContent));
    assert.deepEqual(names, ['运营专家运营', '客服专家客服']);
    assert.deepEqual((await agentBubbles(page)).slice(-2), ['先看数据。', '再答客户。']);
    const req = lastStream().body;
    assert.deepEqual(req.crew, [{ expert_id: 11 }, { expert_id: 12 }]);
    assert.equal(req.crew_mode, 'sequential');
    for (const c of await page.$$('.chat-crew-chip.on')) await c.click();
  });

  it('saves an exported file into the workspace folder with a notice', { skip }, async () => {
    const ws = path.join(app.dir, 'home', 'Documents', '衡岫资料', '周报');
    mkdirSync(ws, { recursive: true });
    await ipc(page, 'setting_set', { section: 'system', value: { ws_current: ws } });
    scenario({ 'chat.script': 'export' });
    await ask('导出周报');
    const file = path.join(ws, '周报.csv');
    await waitFor('the saved file', () => existsSync(file));
    assert.equal(readFileSync(file, 'utf8'), '\ufeff日期,订单数\n2024-01-01,3\n');
    await waitFor('the notice', async () => (await texts(page, '.ant-message')).some((t) => t.includes(`已下载到工作空间：${file}`)));
    await waitFor('the file card', async () => (await texts(page, '.chat-file-card .chat-file-name')).includes('reports/周报.csv'));
  });

  it('reopens the conversation from the rail', { skip }, async () => {
    const task = await waitFor('the saved history', () => {
      const saves = standin.log.entries.filter((e) => e.path === '/api/work/task/history/save');
      const last = saves.at(-1)?.body as { id?: number; messages?: Array<{ bubble: string }> } | undefined;
      return last?.messages?.some((m) => m.bubble === '已附上。' || m.bubble.includes('已附上')) ? last : null;
    });
    page = await openWorkbench(app, '.chat-input');
    await page.waitForSelector(`.rail-task[data-key="wt-${task.id}"]`, { timeout: 20000 });
    await page.click(`.rail-task[data-key="wt-${task.id}"]`);
    await waitFor('the restored conversation', async () => (await agentBubbles(page)).includes('你好，我是衡岫助手。'));
    const users = await texts(page, '.chat-msg.user .chat-bubble');
    assert.equal(users[0], '你好');
    assert.ok(users.includes('<b>原样</b>'));
    assert.equal(await page.evaluate('document.querySelectorAll(".chat-list .chat-status").length'), 0);
  });

  it('an expert picked with "@" answers: the request names its agent', { skip }, async () => {
    scenario({ 'chat.script': 'hello' });
    await page.click('.chat-input');
    await page.type('.chat-input', '@');
    await page.waitForSelector('.cmp-trigger .cmp-trigger-item', { timeout: 10000 });
    const items = await page.$$('.cmp-trigger .cmp-trigger-item');
    const names = await texts(page, '.cmp-trigger .cmp-trigger-item .cmp-item-name');
    await items[names.indexOf('运营专家')].click();
    await waitFor('the expert\'s greeting', async () => (await agentBubbles(page)).includes('你好，我是运营专家，想先看哪家店的数据？'));
    await ask('看看数据');
    await waitFor('the reply', async () => (await agentBubbles(page)).includes('你好，我是衡岫助手。'));
    await idle();
    assert.equal(lastStream().body.expert_id, 11);
    // Back to the general assistant for the flows below.
    await page.click('.rail-btn');
    await page.waitForSelector('.chat-input', { timeout: 10000 });
  });

  it('a 401 mid-chat logs out to the login page', { skip }, async () => {
    scenario({ 'chat.script': 'hello' });
    standin.state.switches['auth.expired'] = 'http401';
    await ask('还在吗');
    await waitFor('the login page', () => new URL(page.url()).pathname === '/login', 20000);
    delete standin.state.switches['auth.expired'];
  });
});
