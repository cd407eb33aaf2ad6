// The real program on a desktop without a system tray (the rig's Xvfb has none):
// closing the main window ends the program, and a second start of the same program
// in the same folder shows the first one's window and ends, while a program in a
// folder of its own runs beside it.
import assert from 'node:assert/strict';
import { after, describe, it } from 'node:test';
import { appBinaryPresent, ipc, launchApp, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { waitFor } from '../../lib/wait.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

describe('real app: one program per folder, without a tray', () => {
  const apps: AppInstance[] = [];
  after(async () => {
    for (const a of apps) await a.close();
  });

  it('the title bar\'s close button ends the program', { skip }, async () => {
    const app = await launchApp();
    apps.push(app);
    assert.match(app.output(), /tray build failed: the desktop offers no system tray/);
    await app.main.waitForSelector('.tb-close', { timeout: 20000 });
    await app.main.click('.tb-close');
    await waitFor('the program to end', () => app.exitCode() !== null, 15000);
    assert.equal(app.exitCode(), 0);
  });

  it('a second start shows the running one\'s window and ends; one in a folder of its own runs beside it', { skip }, async () => {
    const first = await launchApp();
    apps.push(first);
    const state = () => Promise.all(['is_visible', 'is_minimized'].map((q) => ipc<boolean>(first.main, `window.${q}`, { label: 'main' })));

    const ways = [
      { away: 'window.hide', gone: ([visible]: boolean[]) => !visible },
      { away: 'window.minimize', gone: ([, minimized]: boolean[]) => minimized },
    ];
    for (const { away, gone } of ways) {
      await ipc(first.main, away, { label: 'main' });
      await waitFor(`the window after ${away}`, async () => gone(await state()));
      const again = await first.startAgain();
      assert.equal(again.code, 0, again.output);
      assert.match(again.output, /is already running \(process \d+/);
      await waitFor(`the window shown again after ${away}`, async () => {
        const [visible, minimized] = await state();
        return visible && !minimized;
      });
    }
    assert.equal(first.exitCode(), null, 'the first program runs on');

    const beside = await launchApp();
    apps.push(beside);
    assert.equal(await ipc<boolean>(beside.main, 'window.is_visible', { label: 'main' }), true);
    assert.equal(beside.exitCode(), null);
    assert.equal(first.exitCode(), null);
  });
});
