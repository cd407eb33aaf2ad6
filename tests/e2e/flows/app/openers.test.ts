// The real program, logged in against the stand-in: both screen tools are opened
// from the workbench's own 工具 rows and finished there, and the main window
// takes what they hand back. The long screenshot frames the scroll test window
// through the real mask, scrolls, stops and finishes: its image becomes a
// picture chip of the composer. Region recognition frames text drawn on the
// screen, recognises it and finishes: the lines are in the composer's text.
import assert from 'node:assert/strict';
import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, ipc, launchApp, openWorkbench, texts, useStandin, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { standinOverride, startStandinOnFreePorts, type Standin } from '../../lib/standin.ts';
import { privateDisplay, stopChild } from '../../lib/display.ts';
import { waitFor } from '../../lib/wait.ts';

const WINDOW_BIN = process.env.HV_SCROLL_WINDOW ?? path.join(path.dirname(APP_BINARY), 'hv_scroll_window');
const skip = !appBinaryPresent() ? `no program at ${APP_BINARY}` : !existsSync(WINDOW_BIN) ? `no scroll test window at ${WINDOW_BIN}` : false;

// The chat to screenshot: left of the main window, which sits in the middle, and
// inside the mask, which covers the first 1920 px here.
const CHAT = { x: 100, y: 120, width: 360, view: 420 };
const LINES = ['订单编号 4711', '联系电话 13800138000'];
const squeeze = (s: string) => s.replace(/\s+/g, '');

interface Region { x: number; y: number; w: number; h: number }

// Drags a rectangle (physical screen px) on the real mask, which lies over the
// primary monitor at 0, 0 with a scale of 1 here, and confirms it.
async function frameOnMask(app: AppInstance, r: Region): Promise<void> {
  const mask = await app.page((u) => u.includes('win=mask'));
  await mask.waitForFunction(`(document.querySelector('.mask-page')?.style.backgroundImage ?? '').includes('data:image/png;base64,')`, { timeout: 15000 });
  await mask.mouse.move(r.x, r.y);
  await mask.mouse.down();
  await mask.mouse.move(r.x + r.w, r.y + r.h, { steps: 5 });
  await mask.mouse.up();
  try {
    await mask.keyboard.press('Enter');
  } catch (e) {
    // The mask may have submitted and closed on the release.
    if (!/(Target|Session) closed|Execution context was destroyed/.test(String(e))) throw e;
  }
}

// Clicks the first enabled button of `page` whose text starts with `text`.
const button = (page: Page, text: string) => waitFor(`button ${text}`, () => page.evaluate(`(() => {
  const b = [...document.querySelectorAll('button')].find((e) => e.textContent.trim().startsWith(${JSON.stringify(text)}) && !e.disabled);
  if (b) b.click();
  return !!b;
})()`), 30000, 100);

describe('real app: the screen tools open from the workbench and hand back their results', () => {
  let dir: string;
  let xvfb: Awaited<ReturnType<typeof privateDisplay>> | undefined;
  let chat: ChildProcess | undefined;
  let standin: Standin;
  let app: AppInstance;
  let page: Page;

  before(async () => {
    if (skip) return;
    dir = mkdtempSync(path.join(os.tmpdir(), 'hv-openers-'));
    xvfb = await privateDisplay('2560x1440');
    const state = path.join(dir, 'state');
    chat = spawn(WINDOW_BIN, ['--x', String(CHAT.x), '--y', String(CHAT.y), '--width', String(CHAT.width), '--view', String(CHAT.view),
      '--state', state, '--truth', path.join(dir, 'truth')], { env: { ...process.env, DISPLAY: xvfb.display }, stdio: 'ignore' });
    await waitFor('the scroll window', () => existsSync(state) && readFileSync(state, 'utf8').includes('ready 1'));
    standin = await startStandinOnFreePorts();
    app = await launchApp({ env: { DISPLAY: xvfb.display } });
    await useStandin(app.main, standinOverride(standin), 'standin-token-alice');
    page = await openWorkbench(app);
    await page.waitForSelector('[data-sec="tools"] [data-tool="capshoot"]', { timeout: 20000 });
  });
  after(async () => {
    await app?.close();
    await standin?.close();
    await stopChild(chat);
    await xvfb?.stop();
    if (dir) rmSync(dir, { recursive: true, force: true });
  });

  it('the rail lists both tools', { skip }, async () => {
    assert.deepEqual(await texts(page, '[data-sec="tools"] .rail-row-name'), ['区域订单识别', '长截图']);
  });

  it('长截图: framed, scrolled, finished; the long image is a picture chip of the composer', { skip, timeout: 180000 }, async () => {
    await page.evaluate(`(async () => {
      window.__got = [];
      for (const event of ['wx-shot-done', 'wx-mask-region'])
        await window.__HV_IPC__.listen(event, (p) => window.__got.push({ event, p: event === 'wx-shot-done' ? { ...p, png: p.png.length } : p }));
    })()`);
    await page.click('[data-tool="capshoot"]');
    const shot = await app.page((u) => u.includes('win=capshoot'));
    // It opens beside the work area's right edge (the whole screen here: no window
    // manager), 380 × 680 and lifted a little above the middle, and that is the
    // position it keeps, not the corner it was made in.
    const placed = { x: 2560 - 380 - 24, y: Math.max((1440 - 680) / 2 - Math.trunc(0.06 * 1440), 24) };
    await waitFor('the long-screenshot window beside the right edge', async () => {
      const at = await ipc<{ x: number; y: number }>(page, 'window.outer_position', { label: 'wx_capshoot' });
      return at.x === placed.x && at.y === placed.y;
    });
    await waitFor('its position saved', () => {
      const saved = app.readSettings()?.capshoot;
      return JSON.stringify(saved) === JSON.stringify(placed);
    }).catch((e) => {
      throw new Error(`${(e as Error).message}: ${JSON.stringify(app.readSettings())}`);
    });
    await button(shot, '截图');
    await frameOnMask(app, { x: CHAT.x, y: CHAT.y, w: CHAT.width, h: CHAT.view });
    await button(shot, '自动滚动截长图');
    await waitFor('two frames', async () => Number(await shot.evaluate(`document.querySelectorAll('.capshoot-thumb').length`)) >= 2, 60000, 100);
    await button(shot, '停止');
    await waitFor('the loop to stop', () => shot.evaluate(`[...document.querySelectorAll('button')].some((b) => b.textContent.startsWith('继续'))`), 30000, 100);
    await button(shot, '✓ 完成');

    await waitFor('the window to close', async () => !(await ipc<string[]>(page, 'window.get_all_windows')).includes('wx_capshoot'), 60000, 100);
    const chip = await waitFor('the long-screenshot chip', () => page.evaluate(`(() => {
      const c = [...document.querySelectorAll('.cmp-chip.file')].find((e) => /^longshot@/.test(e.getAttribute('data-key') || ''));
      if (!c) return null;
      const img = c.querySelector('img');
      return { label: c.textContent.trim(), src: img ? img.src : '', w: img ? img.naturalWidth : 0, h: img ? img.naturalHeight : 0 };
    })()`), 20000, 100) as { label: string; src: string; w: number; h: number };
    assert.match(chip.label, /长截图_\d{6}\.png/);
    assert.match(chip.src, /^data:image\/png;base64,/);
    // The picture is the stitched chat: its width, and taller than one view.
    await waitFor('the picture to decode', () => page.evaluate(`[...document.querySelectorAll('.cmp-chip.file img')].some((i) => i.naturalWidth > 0)`));
    const size = await page.evaluate(`(() => { const i = document.querySelector('.cmp-chip[data-key^="longshot@"] img'); return [i.naturalWidth, i.naturalHeight]; })()`) as number[];
    assert.equal(size[0], CHAT.width, JSON.stringify(await page.evaluate('window.__got')));
    assert.ok(size[1] > CHAT.view, `height ${size[1]}`);
  });

  it('区域订单识别: framed, recognised, finished; the lines are the composer\'s text', { skip, timeout: 180000 }, async () => {
    await page.click('[data-tool="snapshot"]');
    const pick = await app.page((u) => u.includes('win=snapshot'));
    // Known text over the main page, left of where the pick window opens.
    const rect = (await page.evaluate(`(() => {
      const board = document.createElement('div');
      board.id = 'ocr-board';
      board.style.cssText = 'position:fixed;inset:0;z-index:2147483647;background:#fff;pointer-events:none;';
      const text = document.createElement('div');
      text.style.cssText = 'position:absolute;left:40px;top:80px;padding:24px;color:#000;font:48px/1.6 "Noto Sans CJK SC",sans-serif;white-space:pre;';
      text.textContent = ${JSON.stringify(LINES.join('\n'))};
      board.appendChild(text);
      document.body.appendChild(board);
      const r = text.getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height };
    })()`)) as Region;
    const at = await ipc<{ x: number; y: number }>(page, 'window.inner_position', { label: 'main' });
    const region = { x: at.x + Math.round(rect.x), y: at.y + Math.round(rect.y), w: Math.round(rect.w), h: Math.round(rect.h) };

    await button(pick, '区域订单识别');
    await frameOnMask(app, region);
    await button(pick, '开始识别');
    await waitFor('the lines in the composer', async () => {
      const v = squeeze(String(await page.evaluate(`document.querySelector('.chat-input')?.value ?? ''`)));
      return LINES.every((l) => v.includes(squeeze(l)));
    }, 60000, 200).catch(async (e) => {
      throw new Error(`${(e as Error).message}; pick page: ${await pick.evaluate('document.body.innerText')}`);
    });
    await button(pick, '结束');
    // The window closes on the click, maybe before the click's own answer.
    const finish = `[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === '完成')`;
    await waitFor('the button 完成', () => pick.evaluate(`!!${finish}`));
    await pick.evaluate(`${finish}.click()`).catch((e) => {
      if (!/(Target|Session) closed|Execution context was destroyed/.test(String(e))) throw e;
    });
    await waitFor('the pick window to close', async () => !(await ipc<string[]>(page, 'window.get_all_windows')).includes('wx_pick'), 20000, 100);
    await page.evaluate(`document.getElementById('ocr-board')?.remove()`);
    // The text waits in the box for the user: nothing was sent.
    assert.equal(await page.evaluate(`document.querySelectorAll('.chat-input').length`), 1);
    assert.ok(!standin.log.entries.some((e) => /chat/.test(String((e as { path?: string }).path ?? ''))), 'a chat request was sent');
  });
});
