// The real program against the stand-in: the composer creates a workspace
// folder (a taken name gets " 2") and an exported file lands in it; the
// screenshot button frames a region on the mask and adds a chip; a user model is
// tested and saved, its key reaching the server only; an exported document is
// previewed in the side panel without its script running.
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, ipc, launchApp, texts, useStandin, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { standinOverride, startStandinOnFreePorts, type Standin } from '../../lib/standin.ts';
import { privateDisplay } from '../../lib/display.ts';
import { waitFor } from '../../lib/wait.ts';
import { chatStreams } from '../../../standin/src/agent.ts';
import { MORE_CHAT_SCRIPTS } from '../../../standin/src/chatScripts.ts';
import { EXPORT_FILES } from '../../../standin/src/fixtures.ts';
import { GOOD_TEST_KEY, modelData } from '../../../standin/src/models.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

function filesBelow(dir: string): string[] {
  const out: string[] = [];
  for (const name of readdirSync(dir)) {
    const p = path.join(dir, name);
    let st;
    try {
      st = statSync(p);
    } catch {
      continue;
    }
    if (st.isDirectory()) out.push(...filesBelow(p));
    else if (st.isFile()) out.push(p);
  }
  return out;
}

/** Clicks the first element under `sel` whose trimmed text is `text`. */
const clickText = (page: Page, sel: string, text: string) => page.evaluate(`(() => {
  const el = [...document.querySelectorAll(${JSON.stringify(sel)})].find((e) => e.textContent.trim() === ${JSON.stringify(text)});
  if (!el) throw new Error('no ' + ${JSON.stringify(text)});
  el.click();
})()`);

describe('real app: the chat composer and side panel', () => {
  let standin: Standin;
  let app: AppInstance;
  let page: Page;
  let screen: { display: string; stop(): void } | undefined;

  const toastSeen = (text: string) => waitFor(`the notice ${text}`, async () => (await texts(page, '.ant-message')).some((t) => t.includes(text)));
  const ask = async (text: string) => {
    await page.click('.chat-input');
    await page.type('.chat-input', text);
    await page.keyboard.press('Enter');
  };
  const idle = () => waitFor('the reply to end', async () => (await page.$('.chat-stop')) === null);

  before(async () => {
    if (skip) return;
    screen = await privateDisplay();
    standin = await startStandinOnFreePorts();
    app = await launchApp({ env: { DISPLAY: screen.display } });
    await useStandin(app.main, standinOverride(standin), 'standin-token-alice');
    await app.main.goto('hv://app/', { waitUntil: 'domcontentloaded' });
    await app.main.waitForSelector('.chat-input', { timeout: 20000 });
    page = app.main;
  });
  after(async () => {
    await app?.close();
    await standin?.close();
    screen?.stop();
  });

  it('creates a workspace folder, a taken name gets " 2", and an exported file is saved there', { skip }, async () => {
    const root = await ipc<string>(page, 'ws_root_default');
    const create = async (name: string) => {
      await page.click('.cmp-ws-btn');
      await page.waitForSelector('.cmp-ws-new');
      await page.click('.cmp-ws-new');
      await page.waitForSelector('.cmp-ws-name');
      await page.type('.cmp-ws-name', name);
      await page.keyboard.press('Enter');
    };
    await create('周报');
    const first = path.join(root, '周报');
    await toastSeen(`已选择工作空间：${first}`);
    await create('周报');
    const second = path.join(root, '周报 2');
    await toastSeen(`已选择工作空间：${second}`);
    assert.ok(existsSync(first) && existsSync(second));
    assert.equal((await texts(page, '.cmp-ws-btn'))[0], '📁 周报 2');
    await waitFor('ws_current in the settings', () => (app.readSettings()?.system as Record<string, unknown> | undefined)?.ws_current === second);

    standin.state.switches['chat.script'] = 'export';
    await ask('导出周报');
    const file = path.join(second, '周报.csv');
    await waitFor('the saved file', () => existsSync(file));
    assert.equal(readFileSync(file, 'utf8'), '\ufeff日期,订单数\n2024-01-01,3\n');
    await idle();
    const sub = await texts(page, '.chat-file-card .chat-file-sub');
    assert.ok(sub.includes('文件 · 23 B'), JSON.stringify(sub));
  });

  it('previews an exported document in the side panel without running its script', { skip }, async () => {
    EXPORT_FILES['plan.docx'] = {
      type: 'text/html;charset=utf-8',
      body: '<h1>方案预览</h1><img src=x onerror="top.__hv_pwned=1"><script>top.__hv_pwned=1;document.title="ran"</script>',
    };
    MORE_CHAT_SCRIPTS.plan = [
      { type: 'artifact', files: [{ name: 'plan.docx', url: '/v1/export/file/plan.docx', size: 1536 }] },
      { type: 'done', reply: '方案在此。' },
    ];
    standin.state.switches['chat.script'] = 'plan';
    await ask('做个方案');
    await idle();
    await waitFor('the card', async () => (await texts(page, '.chat-file-card .chat-file-sub')).includes('Word 文档 · 2 KB'));
    await page.click('.chat-file-card[data-url$="plan.docx"] .chat-file-preview');
    const frame = await page.waitForSelector('.chat-side .insp-row.on[data-url$="plan.docx"] iframe.insp-frame', { timeout: 10000 });
    assert.equal(await frame!.evaluate((f) => f.getAttribute('sandbox')), 'allow-same-origin');
    await waitFor('the document inside', () => page.evaluate(`(() => {
      const d = document.querySelector('.chat-side .insp-row.on iframe.insp-frame')?.contentDocument;
      return !!d && d.querySelector('h1')?.textContent === '方案预览';
    })()`));
    const inside = await page.evaluate(`(() => {
      const d = document.querySelector('.chat-side .insp-row.on iframe.insp-frame').contentDocument;
      return { title: d.title, pwned: window.__hv_pwned ?? null, bridge: typeof d.defaultView.__HV_IPC__ };
    })()`);
    assert.deepEqual(inside, { title: '', pwned: null, bridge: 'undefined' });
    // The same file again selects its entry instead of adding one.
    await page.click('.chat-file-card[data-url$="plan.docx"] .chat-file-preview');
    assert.equal((await texts(page, '.insp-row-title')).filter((t) => t === 'plan.docx').length, 1);
  });

  it('adds a region screenshot chip through the mask', { skip }, async () => {
    await page.click('.cmp-shot');
    const mask = await app.page((u) => u.includes('win=mask'));
    await mask.waitForFunction(`(document.querySelector('.mask-page')?.style.backgroundImage ?? '').includes('data:image/png;base64,')`, { timeout: 10000 });
    await mask.mouse.move(200, 200);
    await mask.mouse.down();
    await mask.mouse.move(500, 400, { steps: 4 });
    await mask.mouse.up();
    // The mask may already have submitted and closed on the release.
    try {
      await mask.keyboard.press('Enter');
    } catch (e) {
      if (!/(Target|Session) closed/.test(String(e))) throw e;
    }
    await toastSeen('已添加截图到附件');
    const chips = await texts(page, '.cmp-chip.file .cmp-chip-label');
    assert.ok(chips.some((t) => /截图_\d{6}\.png$/.test(t)), JSON.stringify(chips));
    const keys = await page.$$eval('.cmp-chip.file', (els) => els.map((e) => e.getAttribute('data-key')));
    assert.ok(keys.some((k) => /^shot@\d+$/.test(k ?? '')));
  });

  it('tests and saves a user model; the key reaches the server and no store of the app', { skip }, async () => {
    await page.click('.cmp-model-btn');
    await clickText(page, '.cmp-model-menu button', '配置自定义模型');
    await page.waitForSelector('.cmp-model-dialog');
    await page.type('.cmp-model-dialog input[name=base]', `${standin.bases.php_base}/v1/chat/completions`);
    await page.type('.cmp-model-dialog input[name=key]', GOOD_TEST_KEY);
    await page.click('.cmp-test');
    await toastSeen('测试连接成功');
    await page.type('.cmp-model-dialog input[name=model]', 'my-gpt');
    await clickText(page, '.cmp-model-dialog button', '保存');
    await toastSeen('已添加模型「my-gpt」');
    const saved = modelData(standin.state).custom.find((m) => m.name === 'my-gpt');
    assert.ok(saved);
    assert.equal(modelData(standin.state).keys.get(saved.id), GOOD_TEST_KEY);
    assert.equal((await texts(page, '.cmp-model-btn'))[0], 'my-gpt ▾');

    standin.state.switches['chat.script'] = 'hello';
    await ask('用我的模型');
    await idle();
    const req = chatStreams(standin.state).at(-1)!.body;
    assert.equal(req.custom_model_id, saved.id);

    // Nothing the program keeps holds the key: settings, web storage, logs, profile files.
    assert.ok(!JSON.stringify(app.readSettings()).includes(GOOD_TEST_KEY));
    assert.ok(!String(await page.evaluate('JSON.stringify({ ...localStorage, ...sessionStorage })')).includes(GOOD_TEST_KEY));
    const needles = [Buffer.from(GOOD_TEST_KEY, 'latin1'), Buffer.from(GOOD_TEST_KEY, 'utf16le')];
    const holding = filesBelow(app.dir).filter((f) => {
      const b = readFileSync(f);
      return needles.some((n) => b.includes(n));
    });
    assert.deepEqual(holding, []);
  });
});
