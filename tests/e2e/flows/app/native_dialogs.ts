// The shell's native boxes (the web's confirm, the save and the print dialogs)
// answered with the X server's own keyboard through xdotool, the way a user's key
// reaches them. A box is found by its window title.
import { execFileSync } from 'node:child_process';
import { waitFor } from '../../lib/wait.ts';

export function xdotoolPresent(): boolean {
  try {
    execFileSync('xdotool', ['version'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

function visibleWindows(title: string, pid?: number): string[] {
  const byPid = pid ? ['--pid', String(pid)] : [];
  try {
    return execFileSync('xdotool', ['search', '--onlyvisible', ...byPid, '--name', `^${title}$`], { encoding: 'utf8' })
      .split('\n')
      .filter(Boolean);
  } catch {
    return []; // xdotool exits 1 when nothing matches
  }
}

/** Waits for the box titled `title`, gives it the keyboard, presses `key` and waits until it is gone. */
export async function answerDialog(title: string, key: 'Return' | 'Escape', timeoutMs = 20000): Promise<void> {
  const [id] = await waitFor(`the "${title}" box`, () => {
    const found = visibleWindows(title);
    return found.length ? found : null;
  }, timeoutMs);
  execFileSync('xdotool', ['windowfocus', '--sync', id]);
  execFileSync('xdotool', ['key', '--clearmodifiers', key]);
  await waitFor(`the "${title}" box to close`, () => !visibleWindows(title).includes(id), timeoutMs);
}

/** Gives the keyboard to `pid`'s visible window titled `title`, as a user's click on it would. */
export async function focusWindow(title: string, pid: number): Promise<void> {
  const [id] = await waitFor(`the "${title}" window`, () => {
    const found = visibleWindows(title, pid);
    return found.length ? found : null;
  });
  execFileSync('xdotool', ['windowfocus', '--sync', id]);
}
