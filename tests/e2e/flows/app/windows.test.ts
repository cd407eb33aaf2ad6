// The real program's windows: the main window comes back where and as large as
// it was after a restart from the same folder, and the placement commands give
// the figures of a 1920 × 1080 screen at scale factors 1.0, 1.25 and 1.5 (set
// with QT_SCALE_FACTOR). The placement rows need that screen (run.sh's Xvfb).
import assert from 'node:assert/strict';
import { after, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, ipc, launchApp, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { waitFor } from '../../lib/wait.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;


interface Pos { x: number; y: number }
interface Size { width: number; height: number }

async function geometry(page: Page, label: string) {
  const pos = await ipc<Pos>(page, 'window.outer_position', { label });
  const size = await ipc<Size>(page, 'window.outer_size', { label });
  return { x: pos.x, y: pos.y, width: size.width, height: size.height };
}

describe('real app: main window geometry across restarts', () => {
  let app: AppInstance | undefined;
  after(async () => app?.close());

  it('a moved and resized main window reopens where and as large as it was', { skip }, async () => {
    app = await launchApp();
    const want = { x: 137, y: 91, width: 1300, height: 760 };
    await ipc(app.main, 'window.set_focus', { label: 'main' });
    await ipc(app.main, 'window.set_size', { label: 'main', width: want.width, height: want.height });
    await ipc(app.main, 'window.set_position', { label: 'main', x: want.x, y: want.y });
    await waitFor('the window at its new place', async () => {
      const g = await geometry(app!.main, 'main');
      return g.x === want.x && g.y === want.y && g.width === want.width && g.height === want.height;
    });
    // The close button saves the geometry, whatever the throttle dropped; without a
    // tray (the rig's Xvfb has none) it then ends the program.
    await ipc(app.main, 'window.close', { label: 'main' }).catch(() => undefined);
    const saved = await waitFor('setting.json with the geometry', () => {
      const w = app!.readSettings()?.main_window as Record<string, unknown> | undefined;
      return w && w.x === want.x && w.y === want.y && w.width === want.width ? w : null;
    });
    assert.deepEqual(saved, { ...want, maximized: false });
    await waitFor('the program to end', () => app!.exitCode() !== null);
    assert.equal(app.exitCode(), 0);

    const dir = app.dir;
    await app.close({ keepDir: true });
    app = await launchApp({ dir });
    await waitFor('the window back at its place', async () => {
      const g = await geometry(app!.main, 'main');
      return g.x === want.x && g.y === want.y && g.width === want.width && g.height === want.height ? g : null;
    });

    // Maximised: stored with the last normal geometry, and maximised again after a restart.
    await ipc(app.main, 'window.maximize', { label: 'main' });
    await waitFor('the window maximised', () => ipc<boolean>(app!.main, 'window.is_maximized', { label: 'main' }));
    await ipc(app.main, 'window.close', { label: 'main' }).catch(() => undefined);
    const max = await waitFor('setting.json with maximized', () => {
      const w = app!.readSettings()?.main_window as Record<string, unknown> | undefined;
      return w?.maximized === true ? w : null;
    });
    assert.deepEqual(max, { ...want, maximized: true });
    await app.close({ keepDir: true });
    app = await launchApp({ dir });
    await waitFor('the window maximised after the restart', () => ipc<boolean>(app!.main, 'window.is_maximized', { label: 'main' }));
  });
});

// Expected figures for a 1920 × 1080 screen (logical size = physical ÷ scale).
const SCALES = [
  {
    name: 'scale 1.0', scale: 1, screen: { width: 1920, height: 1080 },
    centre: { x: 730, y: 176 }, right: 1436, huge: { width: 1872, height: 1032 },
    beside: { x: 1020, y: 300 }, mainPhysical: { width: 1451, height: 851 }, mainLogical: { outer_w: 1451, outer_h: 851 },
  },
  {
    name: 'scale 1.25', scale: 1.25, screen: { width: 1536, height: 864 },
    centre: { x: 538, y: 81 }, right: 1052, huge: { width: 1488, height: 816 },
    beside: { x: 720, y: 240 }, mainPhysical: { width: 1451, height: 851 }, mainLogical: { outer_w: 1161, outer_h: 681 },
  },
  {
    name: 'scale 1.5', scale: 1.5, screen: { width: 1280, height: 720 },
    centre: { x: 410, y: 24 }, right: 796, huge: { width: 1232, height: 672 },
    beside: { x: 520, y: 100 }, mainPhysical: { width: 1800, height: 1050 }, mainLogical: { outer_w: 1200, outer_h: 700 },
  },
];

describe('real app: placement commands', () => {
  let app: AppInstance | undefined;
  after(async () => app?.close());

  for (const row of SCALES) {
    it(`answers the figures at ${row.name}`, { skip }, async (t) => {
      await app?.close();
      app = await launchApp({ env: { QT_SCALE_FACTOR: String(row.scale) } });
      const main = app.main;
      const monitor = await ipc<{ size: Size } | null>(main, 'window.primary_monitor', { label: 'main' });
      if (monitor?.size.width !== 1920 || monitor?.size.height !== 1080) {
        t.skip(`needs a 1920 × 1080 screen, found ${JSON.stringify(monitor?.size)}`);
        return;
      }
      assert.equal(await ipc<number>(main, 'window.scale_factor', { label: 'main' }), row.scale);
      assert.deepEqual(await ipc(main, 'wx_screen_size'), row.screen);

      await ipc(main, 'window.set_size', { label: 'main', ...row.mainPhysical });
      await ipc(main, 'window.set_position', { label: 'main', x: 60, y: 30 });
      const rect = await waitFor('the main window resized', async () => {
        const r = await ipc<Record<string, number | boolean>>(main, 'win_main_rect');
        return r.outer_w === row.mainLogical.outer_w && r.x === Math.round(60 / row.scale) ? r : null;
      });
      assert.deepEqual(
        { outer_w: rect.outer_w, outer_h: rect.outer_h, y: rect.y, maximized: rect.maximized, scale: rect.scale },
        { ...row.mainLogical, y: Math.round(30 / row.scale), maximized: false, scale: row.scale },
      );

      await ipc(main, 'webview.create_webview_window', {
        label: 'probe', url: 'index.html?win=probe', width: 300, height: 300, decorations: false,
      });
      const probe = await app.page((u) => u.includes('win=probe'));
      // Logical geometry of the probe window, to within the rounding of a fractional scale.
      const logical = async () => {
        const g = await geometry(main, 'probe');
        return { x: g.x / row.scale, y: g.y / row.scale, width: g.width / row.scale, height: g.height / row.scale };
      };
      const near = (got: Record<string, number>, want: Record<string, number>) =>
        Object.entries(want).every(([k, v]) => Math.abs(got[k] - v) <= 1);
      const placed = async (what: string, want: Record<string, number>) =>
        waitFor(what, async () => {
          const g = await logical();
          return near(g, want) ? g : null;
        }, 5000).catch(async (e) => assert.fail(`${(e as Error).message}: ${JSON.stringify(await logical())} want ${JSON.stringify(want)}`));

      const side: Array<{ name: string; args: object; want: Record<string, number> }> = [
        { name: 'centred', args: { w: 460, h: 600 }, want: { ...row.centre, width: 460, height: 600 } },
        { name: 'right', args: { w: 460, h: 600, side: 'right' }, want: { x: row.right, width: 460 } },
        { name: 'left', args: { w: 460, h: 600, side: 'left' }, want: { x: 24, width: 460 } },
        { name: 'other side text centres', args: { w: 460, h: 600, side: 'top' }, want: { x: row.centre.x } },
        { name: 'too large: screen less 48', args: { w: 5000, h: 5000 }, want: row.huge },
        { name: 'too small: 200', args: { w: 50, h: 50, force: true }, want: { width: 200, height: 200 } },
      ];
      for (const s of side) {
        await ipc(probe, 'wx_win_place_side', s.args);
        await placed(`place side ${s.name}`, s.want);
      }

      await ipc(probe, 'wx_win_place_beside', { rx: 1500, ry: 300, rw: 400, rh: 500, w: 460, h: 600 });
      await placed('place beside a rectangle at the right edge', { ...row.beside, width: 460, height: 600 });

      await ipc(probe, 'wx_win_fullscreen');
      await placed('full screen', { x: 0, y: 0, ...row.screen });
      assert.equal(await ipc(main, 'window.is_always_on_top', { label: 'probe' }), true);
      await ipc(probe, 'wx_win_restore', { x: 100, y: 120, w: 0, h: 0 });
      await placed('restored', { x: 100, y: 120, width: 200, height: 200 });
    });
  }
});
