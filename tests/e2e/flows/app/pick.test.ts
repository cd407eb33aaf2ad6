// The real program: the region-pick window opens at the right of the work area
// with the region-recognition page; a region of the screen that shows known text
// (drawn in the main window's page) is previewed and recognised, by the pick
// commands and by the page's own recognition loop; a submitted region reaches the
// main window as "wx-pick-region" and the pick window closes.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, launchApp, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { privateDisplay } from '../../lib/display.ts';
import { waitFor } from '../../lib/wait.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

const LINES = ['订单编号 4711', '联系电话 13800138000', 'ORDER PAID 2024'];
// OCR of Chinese puts blanks between characters; compare without any.
const squeeze = (s: string) => s.replace(/\s+/g, '');

interface Region { x: number; y: number; w: number; h: number }

// Large black text on white over the whole main page; answers the text block's
// rectangle in physical screen pixels.
async function showKnownText(main: Page): Promise<Region> {
  const rect = (await main.evaluate(`(() => {
    const board = document.createElement('div');
    board.id = 'ocr-board';
    board.style.cssText = 'position:fixed;inset:0;z-index:2147483647;background:#fff;';
    const text = document.createElement('div');
    text.style.cssText = 'position:absolute;left:40px;top:60px;padding:24px;color:#000;font:48px/1.6 "Noto Sans CJK SC",sans-serif;white-space:pre;';
    text.textContent = ${JSON.stringify(LINES.join('\n'))};
    board.appendChild(text);
    document.body.appendChild(board);
    const r = text.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height, dpr: window.devicePixelRatio || 1 };
  })()`)) as Region & { dpr: number };
  const at = (await main.evaluate(`window.__HV_IPC__.invoke('window.inner_position', { label: 'main' })`)) as { x: number; y: number };
  const d = rect.dpr;
  return { x: at.x + Math.round(rect.x * d), y: at.y + Math.round(rect.y * d), w: Math.round(rect.w * d), h: Math.round(rect.h * d) };
}

// Width and height from a base64 PNG's header.
function pngSize(b64: string): [number, number] {
  const head = Buffer.from(b64.slice(0, 64), 'base64');
  assert.equal(head.subarray(1, 4).toString('latin1'), 'PNG');
  return [head.readUInt32BE(16), head.readUInt32BE(20)];
}

describe('real app: the region-pick window', () => {
  let app: AppInstance;
  let screen: { display: string; stop(): void } | undefined;
  let pick: Page;
  let region: Region;

  const call = <T = unknown>(page: Page, cmd: string, args: object = {}) =>
    page.evaluate(`window.__HV_IPC__.invoke(${JSON.stringify(cmd)}, ${JSON.stringify(args)})`) as Promise<T>;
  const labels = () => call<string[]>(app.main, 'window.get_all_windows');

  before(async () => {
    if (skip) return;
    screen = await privateDisplay();
    app = await launchApp({ env: { DISPLAY: screen.display } });
    await app.main.evaluate(`(async () => {
      window.__got = [];
      for (const event of ['wx-pick-region', 'wx-pick-error', 'wx-region-lines'])
        await window.__HV_IPC__.listen(event, (payload) => window.__got.push({ event, payload }));
    })()`);
    region = await showKnownText(app.main);
  });
  after(async () => {
    await app?.close();
    screen?.stop();
  });

  it('opens at the right of the work area with the recognition page', { skip }, async () => {
    assert.equal(await call(app.main, 'wx_pick_open'), null);
    pick = await app.page((u) => u.includes('win=snapshot'));
    await pick.waitForSelector('.pick-page');
    assert.equal(await pick.evaluate(`document.documentElement.classList.contains('pick-root')`), true);
    assert.deepEqual((await labels()).filter((l) => l === 'wx_pick'), ['wx_pick']);
    const mon = await call<{ workArea: { position: { x: number; y: number }; size: { width: number; height: number } }; scaleFactor: number }>(
      app.main, 'window.primary_monitor');
    const s = mon.scaleFactor || 1;
    const wa = { x: mon.workArea.position.x / s, y: mon.workArea.position.y / s, w: mon.workArea.size.width / s, h: mon.workArea.size.height / s };
    const w = Math.min(460, wa.w - 48), h = Math.min(600, wa.h - 48);
    const want = { x: wa.x + wa.w - w - 24, y: wa.y + Math.max(Math.trunc((wa.h - h) / 2) - Math.trunc(0.06 * wa.h), 24) };
    const pos = await call<{ x: number; y: number }>(app.main, 'window.outer_position', { label: 'wx_pick' });
    assert.deepEqual({ x: pos.x / s, y: pos.y / s }, want);
    assert.deepEqual(await call(app.main, 'window.inner_size', { label: 'wx_pick' }), { width: w * s, height: h * s });
  });

  it('previews a region as a PNG of its size, nothing below 8 px', { skip }, async () => {
    const b64 = await call<string>(pick, 'wx_pick_preview', region);
    assert.deepEqual(pngSize(b64), [region.w, region.h]);
    assert.equal(await call(pick, 'wx_pick_preview', { ...region, w: 7 }), '');
  });

  it('recognises the known text with wx_pick_ocr', { skip }, async () => {
    const got = await call<{ text: string; lines: string[]; via: string; size: number[] }>(pick, 'wx_pick_ocr', { ...region, ocrEndpoint: '' });
    for (const line of LINES) assert.ok(squeeze(got.text).includes(squeeze(line)), `${line} in ${JSON.stringify(got.text)}`);
    assert.deepEqual(got.size, [region.w, region.h]);
    assert.equal(got.via, 'system');
  });

  it('the page recognises the framed region and hands the lines out on "结束"', { skip }, async () => {
    // The mask's answer, as every window receives it.
    await app.main.evaluate(`window.__HV_IPC__.emit('wx-mask-region', ${JSON.stringify(region)})`);
    await pick.waitForFunction(`document.body.innerText.includes(${JSON.stringify(`${region.w} × ${region.h}`)})`);
    await pick.evaluate(`[...document.querySelectorAll('.pick-foot button')].find((b) => b.textContent === '开始识别').click()`);
    await pick.waitForFunction(`document.querySelectorAll('.pick-lines li').length >= ${LINES.length}`, { timeout: 20000 });
    const shown = (await pick.evaluate(`[...document.querySelectorAll('.pick-lines li')].map((li) => li.textContent)`)) as string[];
    assert.deepEqual(shown.map(squeeze), LINES.map(squeeze));
    assert.match((await pick.evaluate('document.body.innerText')) as string, /识别通道\s*系统 OCR/);
    await pick.evaluate(`[...document.querySelectorAll('.pick-foot button')].find((b) => b.textContent === '结束').click()`);
    await pick.waitForFunction(`document.body.innerText.includes('识别完成 · 共 ${LINES.length} 行')`);
    const sent = await waitFor('wx-region-lines in main', async () => {
      const got = (await app.main.evaluate('window.__got')) as Array<{ event: string; payload: string[] }>;
      return got.filter((g) => g.event === 'wx-region-lines').at(-1);
    });
    assert.deepEqual(sent.payload, shown);
  });

  it('submits a region to main and closes the pick window', { skip }, async () => {
    const submitted = { x: -20, y: 5, w: 300, h: 200 };
    try {
      await call(pick, 'wx_pick_submit', submitted);
    } catch (e) {
      // The window may be gone before its answer is read back.
      if (!/Target closed|Session closed|Execution context was destroyed/.test(String(e))) throw e;
    }
    const got = await waitFor('wx-pick-region in main', async () =>
      ((await app.main.evaluate('window.__got')) as Array<{ event: string; payload: unknown }>).find((g) => g.event === 'wx-pick-region'));
    assert.deepEqual(got.payload, submitted);
    await waitFor('the pick window to close', async () => !(await labels()).includes('wx_pick'));
  });
});
