// The real program on screens of several sizes: the selection mask lies over the
// whole primary monitor and paints its frozen snapshot 1:1, so a rectangle
// dragged into the screen's far (bottom-right) corner is submitted in screen
// pixels up to the last row and column, and what shows inside it on the mask is
// the snapshot's own pixels at the same place.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, launchApp, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { privateDisplay } from '../../lib/display.ts';
import { waitFor } from '../../lib/wait.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

interface Region { x: number; y: number; w: number; h: number }

const SCREENS = [
  { w: 1366, h: 768 },
  { w: 1920, h: 1080 },
  { w: 2560, h: 1440 },
];

// The rectangle dragged into the corner, in page pixels (dpr 1 on Xvfb).
const SEL = { w: 320, h: 240 };

const call = <T = unknown>(page: Page, cmd: string, args: object = {}) =>
  page.evaluate(`window.__HV_IPC__.invoke(${JSON.stringify(cmd)}, ${JSON.stringify(args)})`) as Promise<T>;

// A block of coloured cells fixed in the main page's bottom-right corner, with the
// main window moved into the screen's bottom-right corner: the far corner of the
// snapshot shows a pattern that any scaling or shift of the picture would change.
async function patternInFarCorner(main: Page, screen: { w: number; h: number }) {
  await main.evaluate(`(() => {
    const c = document.createElement('canvas');
    c.width = 480; c.height = 360;
    c.style.cssText = 'position:fixed;right:0;bottom:0;z-index:2147483647;';
    const g = c.getContext('2d');
    let s = 7;
    const rnd = () => { s ^= s << 13; s ^= s >>> 17; s ^= s << 5; return (s >>> 8) & 255; };
    for (let y = 0; y < 360; y += 6)
      for (let x = 0; x < 480; x += 6) { g.fillStyle = 'rgb(' + rnd() + ',' + rnd() + ',' + rnd() + ')'; g.fillRect(x, y, 6, 6); }
    document.body.appendChild(c);
  })()`);
  const size = await call<{ width: number; height: number }>(main, 'window.outer_size', { label: 'main' });
  await call(main, 'window.set_position', { label: 'main', x: screen.w - size.width, y: screen.h - size.height });
  await waitFor('the main window in the far corner', async () => {
    const p = await call<{ x: number; y: number }>(main, 'window.outer_position', { label: 'main' });
    return p.x + size.width === screen.w && p.y + size.height === screen.h;
  });
}

// Largest per-channel difference between rectangle `r` of the snapshot (screen
// pixels from origin `o`) and a picture of the same rectangle, and how many
// distinct colours that part of the snapshot holds; computed in the mask page.
function compareInPage(mask: Page, snapB64: string, o: { x: number; y: number }, r: Region, shotB64: string) {
  return mask.evaluate(`(async () => {
    const load = (b64) => new Promise((ok, fail) => { const i = new Image(); i.onload = () => ok(i); i.onerror = fail; i.src = 'data:image/png;base64,' + b64; });
    const pixels = (img, x, y) => {
      const c = document.createElement('canvas'); c.width = ${r.w}; c.height = ${r.h};
      const g = c.getContext('2d'); g.drawImage(img, -x, -y);
      return g.getImageData(0, 0, ${r.w}, ${r.h}).data;
    };
    const a = pixels(await load(${JSON.stringify(snapB64)}), ${r.x - o.x}, ${r.y - o.y});
    const b = pixels(await load(${JSON.stringify(shotB64)}), 0, 0);
    let worst = 0;
    const colours = new Set();
    for (let i = 0; i < a.length; i += 4) {
      for (let k = 0; k < 3; k++) worst = Math.max(worst, Math.abs(a[i + k] - b[i + k]));
      colours.add(a[i] << 16 | a[i + 1] << 8 | a[i + 2]);
    }
    return { worst, colours: colours.size };
  })()`) as Promise<{ worst: number; colours: number }>;
}

for (const screen of SCREENS) {
  describe(`real app: the selection mask on a ${screen.w} × ${screen.h} screen`, () => {
    let app: AppInstance;
    let display: { display: string; stop(): void } | undefined;
    let pick: Page;

    before(async () => {
      if (skip) return;
      display = await privateDisplay(`${screen.w}x${screen.h}`);
      app = await launchApp({ env: { DISPLAY: display.display } });
      await app.main.evaluate(`(async () => {
        window.__maskEvents = [];
        await window.__HV_IPC__.listen('wx-mask-region', (payload) => window.__maskEvents.push(payload));
      })()`);
      await patternInFarCorner(app.main, screen);
      await call(app.main, 'wx_pick_open');
      pick = await app.page((u) => u.includes('win=snapshot'));
      await pick.waitForSelector('.pick-page');
      // Out of the corner: the pick window stays on top while the mask is open.
      await call(app.main, 'window.set_position', { label: 'wx_pick', x: 0, y: 0 });
    });
    after(async () => {
      await app?.close();
      display?.stop();
    });

    it('covers the monitor, paints the snapshot 1:1 and frames the far corner', { skip }, async () => {
      const mon = await call<{ position: { x: number; y: number }; size: { width: number; height: number } }>(
        app.main, 'window.primary_monitor');
      assert.deepEqual([mon.size.width, mon.size.height], [screen.w, screen.h]);

      await pick.evaluate(`[...document.querySelectorAll('.pick-foot button')].find((b) => b.textContent === '区域订单识别').click()`);
      const mask = await app.page((u) => u.includes('win=mask'));
      await mask.waitForFunction(`(document.querySelector('.mask-page')?.style.backgroundImage ?? '').includes('data:image/png;base64,')`, { timeout: 10000 });
      const snap = await call<{ b64: string; w: number; h: number; ox: number; oy: number }>(app.main, 'wx_pick_get_snapshot');
      assert.deepEqual([snap.w, snap.h, snap.ox, snap.oy], [screen.w, screen.h, mon.position.x, mon.position.y]);
      await waitFor('the mask over the whole monitor', async () => {
        const [pos, size] = await Promise.all([
          call<{ x: number; y: number }>(app.main, 'window.outer_position', { label: 'wx_mask' }),
          call<{ width: number; height: number }>(app.main, 'window.inner_size', { label: 'wx_mask' }),
        ]);
        return pos.x === mon.position.x && pos.y === mon.position.y && size.width === screen.w && size.height === screen.h;
      });
      const inner = (await mask.evaluate('[innerWidth, innerHeight, devicePixelRatio || 1]')) as [number, number, number];
      assert.deepEqual(inner, [screen.w, screen.h, 1]);

      // From inside the corner out to the window's last row and column.
      const from = { x: screen.w - SEL.w, y: screen.h - SEL.h };
      await mask.mouse.move(from.x, from.y);
      await mask.mouse.down();
      await mask.mouse.move(screen.w, screen.h, { steps: 4 });
      await mask.mouse.up();
      await mask.waitForFunction(`document.querySelector('.mask-size')?.textContent === ${JSON.stringify(`${SEL.w} × ${SEL.h}`)}`);

      // Inside the rectangle (clear of its border, handles and size label) the
      // screen shows the snapshot's pixels at the same place (once the page has
      // painted its background: the picture is decoded after the style is set).
      const probe = { x: from.x + 10, y: from.y + 10, w: 120, h: 90 };
      let cmp = { worst: 255, colours: 0 };
      await waitFor('the snapshot painted 1:1 at the far corner', async () => {
        const shot = await call<{ png: string }>(app.main, 'wx_capture_frame', probe);
        cmp = await compareInPage(mask, snap.b64, { x: snap.ox, y: snap.oy }, probe, shot.png);
        return cmp.worst <= 2;
      }, 10000, 200).catch((e) => {
        throw new Error(`${(e as Error).message}: largest difference ${cmp.worst}`);
      });
      assert.ok(cmp.colours > 50, `the corner shows the pattern (${cmp.colours} colours)`);

      await mask.keyboard.press('Enter').catch((e) => {
        if (!/Target closed|Session closed/.test(String(e))) throw e;
      });
      const got = await waitFor('wx-mask-region', async () => ((await app.main.evaluate('window.__maskEvents')) as Region[])[0]);
      assert.deepEqual(got, { x: mon.position.x + from.x, y: mon.position.y + from.y, w: SEL.w, h: SEL.h });
    });
  });
}
