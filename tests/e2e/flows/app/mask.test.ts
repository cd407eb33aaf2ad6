// The real program: the region-pick page opens the selection mask over a frozen
// snapshot of the screen; a rectangle dragged on the mask page reaches the other
// windows as "wx-mask-region" in screen pixels and the mask closes; Escape, a
// right click and × cancel with "wx-mask-cancel".
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, launchApp, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { privateDisplay } from '../../lib/display.ts';
import { waitFor } from '../../lib/wait.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

interface Got { event: string; payload: unknown }

// The last input of a gesture that closes the mask: the window may be gone before
// the input's second half (key up, button up) is delivered.
async function closingInput(send: () => Promise<void>): Promise<void> {
  try {
    await send();
  } catch (e) {
    // The window may close between the key's press and release.
    if (!/Target closed|Session closed/.test(String(e))) throw e;
  }
}

describe('real app: the selection mask', () => {
  let app: AppInstance;
  let screen: { display: string; stop(): void } | undefined;
  let pick: Page;

  const labels = () => app.main.evaluate(`window.__HV_IPC__.invoke('window.get_all_windows')`) as Promise<string[]>;
  const events = () => app.main.evaluate('window.__maskEvents') as Promise<Got[]>;
  const maskTargets = () => app.browser.targets().filter((t) => t.url().includes('win=mask'));

  // Opens the mask from the pick page's own button ("区域订单识别" when nothing is
  // framed, "重新框选" after), as a user would, and waits for it to show the snapshot.
  async function openMask(): Promise<Page> {
    await waitFor('no mask window left', async () => !(await labels()).includes('wx_mask') && maskTargets().length === 0);
    await app.main.evaluate('window.__maskEvents = []');
    await pick.evaluate(`[...document.querySelectorAll('.pick-foot button')]
      .find((b) => b.textContent === '重新框选' || b.textContent === '区域订单识别').click()`);
    const mask = await app.page((u) => u.includes('win=mask'));
    await mask.waitForFunction(`(document.querySelector('.mask-page')?.style.backgroundImage ?? '').includes('data:image/png;base64,')`, { timeout: 10000 });
    return mask;
  }

  async function drag(mask: Page, from: [number, number], to: [number, number]) {
    await mask.mouse.move(from[0], from[1]);
    await mask.mouse.down();
    await mask.mouse.move(to[0], to[1], { steps: 4 });
    await mask.mouse.up();
  }

  before(async () => {
    if (skip) return;
    screen = await privateDisplay();
    app = await launchApp({ env: { DISPLAY: screen.display } });
    await app.main.evaluate(`(async () => {
      window.__maskEvents = [];
      for (const event of ['wx-mask-region', 'wx-mask-cancel'])
        await window.__HV_IPC__.listen(event, (payload) => window.__maskEvents.push({ event, payload }));
    })()`);
    await app.main.evaluate(`window.__HV_IPC__.invoke('wx_pick_open')`);
    pick = await app.page((u) => u.includes('win=snapshot'));
    await pick.waitForSelector('.pick-page');
  });
  after(async () => {
    await app?.close();
    screen?.stop();
  });

  it('paints the snapshot over the monitor, submits a dragged rectangle and closes', { skip }, async () => {
    const mask = await openMask();
    const snap = (await app.main.evaluate(`window.__HV_IPC__.invoke('wx_pick_get_snapshot')`)) as Record<string, unknown>;
    const mon = (await app.main.evaluate(`window.__HV_IPC__.invoke('window.primary_monitor')`)) as {
      position: { x: number; y: number }; size: { width: number; height: number };
    };
    assert.deepEqual([snap.w, snap.h, snap.ox, snap.oy], [mon.size.width, mon.size.height, mon.position.x, mon.position.y]);
    const bg = (await mask.evaluate(`document.querySelector('.mask-page').style.backgroundImage`)) as string;
    assert.ok(bg.includes(String(snap.b64)), 'the page paints the stored snapshot');
    // The window lies over the whole monitor.
    await waitFor('the mask over the monitor', async () => {
      const [pos, size] = (await app.main.evaluate(`Promise.all([
        window.__HV_IPC__.invoke('window.outer_position', { label: 'wx_mask' }),
        window.__HV_IPC__.invoke('window.inner_size', { label: 'wx_mask' })])`)) as [{ x: number; y: number }, { width: number; height: number }];
      return pos.x === mon.position.x && pos.y === mon.position.y && size.width === mon.size.width && size.height === mon.size.height;
    });
    const dpr = (await mask.evaluate('window.devicePixelRatio || 1')) as number;

    await drag(mask, [300, 200], [700, 500]);
    const want = { x: mon.position.x + Math.round(300 * dpr), y: mon.position.y + Math.round(200 * dpr), w: Math.round(400 * dpr), h: Math.round(300 * dpr) };
    await mask.waitForFunction(`document.querySelector('.mask-size')?.textContent === ${JSON.stringify(`${want.w} × ${want.h}`)}`);
    await closingInput(() => mask.keyboard.press('Enter'));

    const got = await waitFor('wx-mask-region in main', async () => (await events()).find((e) => e.event === 'wx-mask-region'));
    assert.deepEqual(got.payload, want);
    await waitFor('the mask to close', async () => !(await labels()).includes('wx_mask'));
    // The pick page heard it too.
    await pick.waitForFunction(`document.body.innerText.includes(${JSON.stringify(`${want.w} × ${want.h}`)})`);
    assert.deepEqual((await events()).map((e) => e.event), ['wx-mask-region']);
  });

  const cancels: Array<{ name: string; run: (mask: Page) => Promise<void> }> = [
    { name: 'Escape', run: (mask) => closingInput(() => mask.keyboard.press('Escape')) },
    { name: 'a right click', run: (mask) => closingInput(() => mask.mouse.click(400, 300, { button: 'right' })) },
    {
      name: 'the × button',
      run: async (mask) => {
        await drag(mask, [100, 100], [260, 220]);
        await closingInput(() => mask.click('.mask-cancel'));
      },
    },
  ];
  for (const c of cancels) {
    it(`${c.name} cancels with "wx-mask-cancel" and closes the mask`, { skip }, async () => {
      const mask = await openMask();
      await c.run(mask);
      await waitFor('the mask to close', async () => !(await labels()).includes('wx_mask'));
      const got = await events();
      assert.ok(got.length > 0 && got.every((e) => e.event === 'wx-mask-cancel' && e.payload === null), JSON.stringify(got));
    });
  }
});
