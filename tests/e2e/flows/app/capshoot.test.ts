// The real program's long-screenshot window against the scroll test window
// (hv_scroll_window, built with the native tests beside the program): the page
// scrolls and captures through the shell until the chat's end, stops, resumes and
// stops again; "完成" stitches, and the long image sent with "wx-shot-done" equals
// the window's ground truth pixel for pixel. Once with the stitcher stand-in beside
// the program (tag "python") and once without it (the built-in stitcher's
// fallback). Each scenario has its own Xvfb, scroll window and program, runs beside
// the other, and ends its processes by id.
import assert from 'node:assert/strict';
import { spawn, type ChildProcess } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { inflateSync } from 'node:zlib';
import { describe, it } from 'node:test';
import { appBinaryPresent, launchApp, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY, REPO_DIR } from '../../lib/paths.ts';
import { privateDisplay, stopChild } from '../../lib/display.ts';
import { waitFor } from '../../lib/wait.ts';

const WINDOW_BIN = process.env.HV_SCROLL_WINDOW ?? path.join(path.dirname(APP_BINARY), 'hv_scroll_window');
const STANDIN = path.join(REPO_DIR, 'tests/native/longshot/longshot_stitch.py');
const skip = !appBinaryPresent() ? `no program at ${APP_BINARY}` : !existsSync(WINDOW_BIN) ? `no scroll test window at ${WINDOW_BIN} (the hv_scroll_window target, built with the native tests)` : false;

// Where the chat sits: right of where the program puts its main window.
const WIN = { x: 1900, y: 120, width: 360, view: 420 };

// BGRA rows of a PNG (8-bit RGBA, any filter), as the stitchers write them.
function decodePng(buf: Buffer): { width: number; height: number; bgra: Buffer } {
  let pos = 8, width = 0, height = 0;
  const idat: Buffer[] = [];
  while (pos < buf.length) {
    const n = buf.readUInt32BE(pos), kind = buf.toString('latin1', pos + 4, pos + 8);
    if (kind === 'IHDR') {
      width = buf.readUInt32BE(pos + 8);
      height = buf.readUInt32BE(pos + 12);
      assert.equal(buf[pos + 16], 8);
      assert.equal(buf[pos + 17], 6);
    } else if (kind === 'IDAT') idat.push(buf.subarray(pos + 8, pos + 8 + n));
    pos += 12 + n;
  }
  const raw = inflateSync(Buffer.concat(idat)), stride = width * 4, out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)), o = y * stride;
    for (let i = 0; i < stride; i++) {
      const a = i >= 4 ? out[o + i - 4] : 0, b = y > 0 ? out[o - stride + i] : 0, c = i >= 4 && y > 0 ? out[o - stride + i - 4] : 0;
      let pred = 0;
      if (f === 1) pred = a;
      else if (f === 2) pred = b;
      else if (f === 3) pred = (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[o + i] = (line[i] + pred) & 255;
    }
  }
  for (let i = 0; i < out.length; i += 4) [out[i], out[i + 2]] = [out[i + 2], out[i]];
  return { width, height, bgra: out };
}

function readTruth(file: string): { width: number; height: number; bgra: Buffer } {
  const buf = readFileSync(file), nl = buf.indexOf(10);
  const [width, height] = buf.toString('latin1', 0, nl).split(' ').map(Number);
  return { width, height, bgra: buf.subarray(nl + 1) };
}

const scenarios = [
  { name: 'with the stitcher stand-in beside the program', script: true, stitcher: /^python$/ },
  { name: 'without a stitcher script (built-in fallback)', script: false, stitcher: /^native\(回退: 找不到 longshot_stitch\.py/ },
];

interface Shot { png: string; width: number; height: number; mime: string; frames: number }
interface StitchAnswer { png: string; frames: number; width: number; height: number; stitcher: string }

describe('real app: the long-screenshot window', { concurrency: true }, () => {
  for (const s of scenarios) {
    it(`scrolls, captures and stitches the chat ${s.name}`, { skip, timeout: 240000 }, async () => {
      const dir = mkdtempSync(path.join(os.tmpdir(), 'hv-capshoot-'));
      let xvfb: Awaited<ReturnType<typeof privateDisplay>> | undefined;
      let win: ChildProcess | undefined;
      let app: AppInstance | undefined;
      try {
        xvfb = await privateDisplay('2560x1440');
        const state = path.join(dir, 'state'), truthFile = path.join(dir, 'truth');
        win = spawn(WINDOW_BIN, ['--x', String(WIN.x), '--y', String(WIN.y), '--width', String(WIN.width), '--view', String(WIN.view),
          '--state', state, '--truth', truthFile], { env: { ...process.env, DISPLAY: xvfb.display }, stdio: 'ignore' });
        const readState = () => Object.fromEntries(readFileSync(state, 'utf8').trim().split('\n').map((l) => l.split(' ')).map(([k, v]) => [k, Number(v)]));
        await waitFor('the scroll window', () => existsSync(state) && readState().ready === 1);
        const truth = readTruth(truthFile);
        const end = truth.height - WIN.view;

        // The desktop's opener: a stand-in that writes down what it was asked to open.
        const opened = path.join(dir, 'opened');
        mkdirSync(path.join(dir, 'bin'));
        writeFileSync(path.join(dir, 'bin', 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$@" > "${opened}.tmp" && mv "${opened}.tmp" "${opened}"\n`, { mode: 0o755 });
        app = await launchApp({ env: { DISPLAY: xvfb.display, PATH: `${path.join(dir, 'bin')}:${process.env.PATH}` } });
        if (s.script) copyFileSync(STANDIN, path.join(app.dir, 'longshot_stitch.py'));
        const region = { x: WIN.x, y: WIN.y, w: WIN.width, h: WIN.view };
        await app.main.evaluate(`(async () => {
          window.__shot = null;
          await window.__HV_IPC__.listen('wx-shot-done', (p) => { window.__shot = p; });
          await window.__HV_IPC__.invoke('webview.create_webview_window', { label: 'wx_capshoot',
            url: location.origin + '/index.html?win=capshoot&x=${region.x}&y=${region.y}&w=${region.w}&h=${region.h}',
            title: '滚动截图', width: 380, height: 680, x: 40, y: 40 });
        })()`);
        const page = await app.page((u) => u.includes('win=capshoot'));
        // Clicks the first enabled button whose text starts with `text`. The script is
        // text: puppeteer hands no arguments to a string.
        const button = (text: string) => waitFor(`button ${text}`, () => page.evaluate(`(() => {
          const b = [...document.querySelectorAll('button')].find((e) => e.textContent.startsWith(${JSON.stringify(text)}) && !e.disabled);
          if (b) b.click();
          return !!b;
        })()`));
        const frames = async () => Number(await page.evaluate(`document.querySelectorAll('.capshoot-thumb').length`));
        const idle = () => waitFor('the loop to stop', () => page.evaluate(`[...document.querySelectorAll('button')].some((b) => b.textContent.startsWith('继续'))`));

        await button('自动滚动截长图');
        await waitFor('the end of the chat', () => readState().offset === end, 120000, 100).catch(async (e) => {
          throw new Error(`${(e as Error).message}; window ${JSON.stringify(readState())}; page: ${await page.evaluate('document.body.innerText')}`);
        });
        // One frame more at the end, then stop, resume for one more, stop again.
        const atEnd = await frames();
        await waitFor('a frame at the end', async () => (await frames()) > atEnd + 1, 30000, 100);
        await button('停止');
        await idle();
        const held = await frames();
        await button('继续');
        await waitFor('a frame after resuming', async () => (await frames()) > held, 30000, 100);
        await button('停止');
        await idle();
        assert.equal(readState().offset, end);

        // The stitcher that makes the page's long image: the same command on the same frames.
        const list = await page.evaluate(`[...document.querySelectorAll('.capshoot-thumb img')].map((i) => i.src.replace(/^data:image\\/png;base64,/, ''))`) as string[];
        const answer = await page.evaluate(`window.__HV_IPC__.invoke('wx_stitch_frames', { frames: ${JSON.stringify(list)}, maxHeight: 60000, scrollPx: 900 })`) as StitchAnswer;
        assert.match(answer.stitcher, s.stitcher);

        // "系统看图" on the second frame: the desktop opens a PNG file of the program's
        // own in its temporary folder, and that file holds the frame's picture.
        await page.evaluate(`document.querySelectorAll('.capshoot-zoom')[1].click()`);
        await button('系统看图');
        const file = (await waitFor('the opener', () => (existsSync(opened) ? readFileSync(opened, 'utf8').trim() : ''))).split('\n');
        assert.equal(file.length, 1);
        assert.match(file[0], /\/hv-wx-view\/frame-[\d-]+\.png$/);
        assert.ok(decodePng(readFileSync(file[0])).bgra.equals(decodePng(Buffer.from(list[1], 'base64')).bgra), 'the opened file is not the frame');
        await page.keyboard.press('Escape');
        await waitFor('the viewer to close', async () => !(await page.evaluate(`!!document.querySelector('.capshoot-viewer')`)));

        await button('✓ 完成');
        const shot = await waitFor('wx-shot-done', () => app!.main.evaluate('window.__shot'), 60000, 100) as Shot;
        assert.equal(shot.mime, 'image/png');
        assert.equal(shot.frames, answer.frames);
        assert.equal(shot.png, answer.png);
        const got = decodePng(Buffer.from(shot.png, 'base64'));
        assert.deepEqual([got.width, got.height, shot.width, shot.height], [truth.width, truth.height, truth.width, truth.height]);
        assert.ok(got.bgra.equals(truth.bgra), 'the long image differs from the ground truth');
      } finally {
        await app?.close();
        await stopChild(win);
        await xvfb?.stop();
        rmSync(dir, { recursive: true, force: true });
      }
    });
  }
});

// A scroll area inside one of the program's own pages: Chromium scrolls it
// smoothly under the real wheel, and its content ends a short step after the last
// full one. The truth is the same area captured at exact scroll offsets (instant
// scrolling), joined; the long image must equal it, or say that it may not.
const AREA = { left: 300, top: 120, width: 360, height: 420 };

const areaFrame = `
  const style = document.createElement('style');
  style.textContent = '#hv-scene::-webkit-scrollbar { display: none; }';
  document.head.appendChild(style);
  const area = document.createElement('div');
  area.id = 'hv-scene';
  Object.assign(area.style, { position: 'fixed', left: '${AREA.left}px', top: '${AREA.top}px', width: '${AREA.width}px',
    height: '${AREA.height}px', overflowY: 'auto', zIndex: '2147483647', font: '15px sans-serif', color: '#222' });
  document.body.appendChild(area);`;

const scenes = [
  {
    // Numbered rows of text with coloured marks and row lines, no scroll bar (the
    // region is the whole area). 62 rows of 33 px end 6 rows after the last full
    // step of 240.
    name: 'rows of a list',
    script: `(() => {${areaFrame}
  area.style.background = '#fff';
  for (let i = 0; i < 62; i++) {
    const row = document.createElement('div');
    Object.assign(row.style, { height: '33px', display: 'flex', alignItems: 'center', gap: '8px',
      padding: '0 10px', borderBottom: '1px solid #e6e6e6', boxSizing: 'border-box' });
    const mark = document.createElement('span');
    Object.assign(mark.style, { width: (12 + (i * 7) % 40) + 'px', height: '14px', background: 'hsl(' + (i * 47) % 360 + ',60%,55%)' });
    const text = document.createElement('span');
    text.textContent = '第 ' + (i + 1) + ' 行 订单 ' + (202400000 + i * 7919) + ' 金额 ' + (i * 13.5).toFixed(2);
    row.append(mark, text);
    area.appendChild(row);
  }
  return area.scrollHeight;
})()`,
  },
  {
    // A chat: bubbles left and right on a flat grey ground, time stamps between
    // them, and below the last bubble only the ground (its last rows are plain
    // background), so the last step is short and ends on flat rows.
    name: 'a chat on a flat ground ending in plain rows',
    script: `(() => {${areaFrame}
  area.style.background = '#ededed';
  const words = ['好的', '这件还有货吗', '订单 2024', '已发货，单号 SF1400', '请问什么时候到', '亲，明天就到', '谢谢', '收到了，质量不错'];
  for (let i = 0; i < 26; i++) {
    if (i % 5 === 0) {
      const t = document.createElement('div');
      Object.assign(t.style, { textAlign: 'center', font: '12px sans-serif', color: '#999', margin: '10px 0' });
      t.textContent = '12:' + String(10 + i).padStart(2, '0');
      area.appendChild(t);
    }
    const right = (i * 7) % 3 === 0;
    const row = document.createElement('div');
    Object.assign(row.style, { display: 'flex', flexDirection: right ? 'row-reverse' : 'row', alignItems: 'flex-start',
      gap: '8px', padding: '6px 10px' });
    const avatar = document.createElement('span');
    Object.assign(avatar.style, { flex: 'none', width: '34px', height: '34px', borderRadius: '4px', background: right ? '#5b9bd5' : '#e0a060' });
    const bubble = document.createElement('span');
    Object.assign(bubble.style, { maxWidth: '220px', padding: '8px 10px', borderRadius: '4px', lineHeight: '20px',
      background: right ? '#95ec69' : '#fff' });
    bubble.textContent = words[i % words.length] + (i % 4 === 1 ? '，' + words[(i + 3) % words.length] : '') + ' ' + (i + 1);
    row.append(avatar, bubble);
    area.appendChild(row);
  }
  const tail = document.createElement('div');
  tail.style.height = '46px';
  area.appendChild(tail);
  return area.scrollHeight;
})()`,
  },
];

// The list with either stitcher, the chat with the built-in one.
const areaRuns = [
  ...scenarios.map((s) => ({ scene: scenes[0], ...s })),
  { scene: scenes[1], ...scenarios[1] },
];

describe('real app: a long screenshot of a scroll area in an app page', { concurrency: true }, () => {
  for (const s of areaRuns) it(`is pixel-exact after smooth scrolling and a short last step: ${s.scene.name}, ${s.name}`, { skip: !appBinaryPresent() ? `no program at ${APP_BINARY}` : false, timeout: 240000 }, async () => {
    let xvfb: Awaited<ReturnType<typeof privateDisplay>> | undefined;
    let app: AppInstance | undefined;
    try {
      xvfb = await privateDisplay('2560x1440');
      // Wheel input animates, as in Chromium on the desktop.
      app = await launchApp({ env: { DISPLAY: xvfb.display, QTWEBENGINE_CHROMIUM_FLAGS: '--enable-smooth-scrolling' } });
      if (s.script) copyFileSync(STANDIN, path.join(app.dir, 'longshot_stitch.py'));
      const main = app.main;
      const scrollHeight = Number(await main.evaluate(s.scene.script));
      // The area's physical screen rectangle: the page's origin on the screen plus its box.
      const region = await main.evaluate(`(async () => {
        const pos = await window.__HV_IPC__.invoke('window.inner_position', {});
        const r = document.getElementById('hv-scene').getBoundingClientRect(), d = window.devicePixelRatio;
        return { x: pos.x + Math.round(r.left * d), y: pos.y + Math.round(r.top * d), w: Math.round(r.width * d), h: Math.round(r.height * d) };
      })()`) as { x: number; y: number; w: number; h: number };
      const maxScroll = scrollHeight - AREA.height;

      const query = `x=${region.x}&y=${region.y}&w=${region.w}&h=${region.h}`;
      await main.evaluate(`window.__HV_IPC__.invoke('webview.create_webview_window', { label: 'wx_capshoot',
        url: location.origin + '/index.html?win=capshoot&${query}', title: '滚动截图', width: 380, height: 680, x: 1500, y: 40 })`);
      const page = await app.page((u) => u.includes('win=capshoot'));
      const button = (text: string) => waitFor(`button ${text}`, () => page.evaluate(`(() => {
        const b = [...document.querySelectorAll('button')].find((e) => e.textContent.startsWith(${JSON.stringify(text)}) && !e.disabled);
        if (b) b.click();
        return !!b;
      })()`));
      const frames = async () => Number(await page.evaluate(`document.querySelectorAll('.capshoot-thumb').length`));
      const scrollTop = async () => Number(await main.evaluate(`document.getElementById('hv-scene').scrollTop`));

      await button('自动滚动截长图');
      await waitFor('the end of the area', async () => (await scrollTop()) >= maxScroll, 120000, 100).catch(async (e) => {
        throw new Error(`${(e as Error).message}; scrollTop ${await scrollTop()} of ${maxScroll}; page: ${await page.evaluate('document.body.innerText')}`);
      });
      const atEnd = await frames();
      await waitFor('a frame at the end', async () => (await frames()) > atEnd + 1, 30000, 100);
      await button('停止');
      await waitFor('the loop to stop', () => page.evaluate(`[...document.querySelectorAll('button')].some((b) => b.textContent.startsWith('继续'))`));
      const list = await page.evaluate(`[...document.querySelectorAll('.capshoot-thumb img')].map((i) => i.src.replace(/^data:image\\/png;base64,/, ''))`) as string[];
      const answer = await page.evaluate(`window.__HV_IPC__.invoke('wx_stitch_frames', { frames: ${JSON.stringify(list)}, maxHeight: 60000, scrollPx: 900 })`) as StitchAnswer & { approx: number; debug: string };
      assert.match(answer.stitcher, s.stitcher);

      // The truth, from instant scrolls to exact offsets.
      const truthRows: Buffer[] = [];
      const offsets: number[] = [];
      for (let o = 0; o < maxScroll; o += AREA.height) offsets.push(o);
      offsets.push(maxScroll);
      let covered = 0;
      for (const o of offsets) {
        const png = await main.evaluate(`(async () => {
          const a = document.getElementById('hv-scene');
          a.scrollTop = ${o};
          await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(r, 150))));
          return (await window.__HV_IPC__.invoke('wx_capture_frame', ${JSON.stringify(region)})).png;
        })()`) as string;
        const f = decodePng(Buffer.from(png, 'base64'));
        const from = covered - o, stride = f.width * 4;
        truthRows.push(f.bgra.subarray(from * stride));
        covered = o + f.height;
      }
      const truth = Buffer.concat(truthRows);
      const got = decodePng(Buffer.from(answer.png, 'base64'));
      const exact = got.height === scrollHeight && got.bgra.equals(truth);
      const what = `the long image (${got.width}×${got.height}, truth ${region.w}×${scrollHeight}, approx ${answer.approx})`;
      assert.ok(exact || answer.approx > 0, `${what} differs from the truth and is not flagged`);
      // Here every frame can be placed: the wheel commands leave the page free to scroll and paint.
      assert.ok(exact, `${what} is not the truth; stitcher log:\n${answer.debug}`);
    } finally {
      await app?.close();
      await xvfb?.stop();
    }
  });
});

describe('real app: closing the long-screenshot window', () => {
  it('a close from outside the page sends "wx-shot-cancel" once and the window goes', { skip: !appBinaryPresent() ? `no program at ${APP_BINARY}` : false, timeout: 120000 }, async () => {
    let xvfb: Awaited<ReturnType<typeof privateDisplay>> | undefined;
    let app: AppInstance | undefined;
    try {
      xvfb = await privateDisplay('2560x1440');
      app = await launchApp({ env: { DISPLAY: xvfb.display } });
      await app.main.evaluate(`(async () => {
        window.__cancels = 0;
        await window.__HV_IPC__.listen('wx-shot-cancel', () => { window.__cancels++; });
        await window.__HV_IPC__.invoke('webview.create_webview_window', { label: 'wx_capshoot',
          url: location.origin + '/index.html?win=capshoot', title: '滚动截图', width: 380, height: 680, x: 40, y: 40 });
      })()`);
      const page = await app.page((u) => u.includes('win=capshoot'));
      await waitFor('the page', () => page.evaluate(`document.body.innerText.includes('框出要截的聊天区')`));
      // The shell's close, as the window manager's close button asks for it.
      await app.main.evaluate(`window.__HV_IPC__.invoke('window.close', { label: 'wx_capshoot' })`);
      await waitFor('the window to go', async () => !(await app!.main.evaluate(`window.__HV_IPC__.invoke('window.get_all_windows')`) as string[]).includes('wx_capshoot'));
      // The event reaches the main page on its own way there: it may land after the window has gone.
      await waitFor('the cancel', async () => (await app!.main.evaluate('window.__cancels')) !== 0);
      assert.equal(await app.main.evaluate('window.__cancels'), 1);
    } finally {
      await app?.close();
      await xvfb?.stop();
    }
  });
});
