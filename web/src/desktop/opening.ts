// Opening things with the desktop: folders and files with their default
// program, web addresses in the system's browser, and picking a folder.
import { invoke, isDesktopShell } from './ipc';
import * as dialog from './dialog';
import * as opener from './opener';
import { browserOpen } from './shared';

export async function openDirInExplorer(path: string): Promise<boolean> {
  if (!isDesktopShell()) return false;
  try {
    await invoke('open_dir_in_explorer', { path });
    return true;
  } catch (e) {
    console.warn('[openDirInExplorer] failed:', e);
    return false;
  }
}

// A drive letter with ":\" or ":/", a UNC path, a "file://" address, or (on the
// POSIX desktops this shell also runs on) an absolute path such as "/home/…".
const LOCAL_PATH = /^(?:[a-zA-Z]:[\\/]|\\\\|file:\/\/|\/(?!\/))/i;

export function isLocalPath(target: string): boolean {
  return LOCAL_PATH.test(target);
}

export async function openExternal(target: string): Promise<boolean> {
  if (!isDesktopShell()) {
    browserOpen(target);
    return true;
  }
  if (isLocalPath(target)) {
    const path = /^file:\/\//i.test(target) ? target.slice('file://'.length) : target;
    try {
      await opener.openPath(path);
      return true;
    } catch (e) {
      console.warn('[openExternal] openPath failed:', e);
      return false;
    }
  }
  try {
    await opener.openUrl(target);
  } catch {
    browserOpen(target);
  }
  return true;
}

function pickDirectoryInBrowser(): Promise<string | null> {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.setAttribute('webkitdirectory', '');
    input.style.display = 'none';
    let settled = false;
    const finish = (value: string | null) => {
      if (settled) return;
      settled = true;
      window.removeEventListener('focus', onFocus);
      input.remove();
      resolve(value);
    };
    // Chromium 102 has no "cancel" event on file inputs: when the window gets the
    // focus back and no change came shortly after, nothing was chosen.
    const onFocus = () => window.setTimeout(() => finish(null), 800);
    input.addEventListener('change', () => {
      const file = input.files?.[0] as (File & { path?: string }) | undefined;
      if (!file) return finish(null);
      if (file.path) return finish(file.path);
      const rel = file.webkitRelativePath || '';
      finish(rel.split('/')[0] || '');
    });
    input.addEventListener('cancel', () => finish(null));
    window.addEventListener('focus', onFocus);
    document.body.appendChild(input);
    input.click();
  });
}

export async function pickDirectory(): Promise<string | null> {
  if (isDesktopShell()) {
    try {
      const chosen = await dialog.open({ directory: true, multiple: false });
      if (Array.isArray(chosen)) return chosen[0] ?? null;
      return typeof chosen === 'string' ? chosen : null;
    } catch {
      /* the browser way below */
    }
  }
  return pickDirectoryInBrowser();
}
