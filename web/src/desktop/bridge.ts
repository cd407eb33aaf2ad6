// The desktop bridge: the one module through which page code reaches the shell.
// Each export works in the desktop shell (over the IPC bridge) and falls back to
// browser behaviour elsewhere. A failing native call never throws into a page,
// except for the credential key check, openMaskWindow and captureRegionShot.
import { confirmBox } from './browser';
import { currentLabel, invoke, isDesktopShell, toError } from './ipc';
import { emit, emitTo, listen, once } from './events';
import { createWebviewWindow } from './webview';
import { getWindowByLabel, ShellWindow, getCurrentWindow } from './window';
import * as app from './app';
import * as autostart from './autostart';
import * as dialog from './dialog';
import * as logFacility from './log';
import * as notification from './notification';
import * as opener from './opener';
import * as pathFacility from './path';

export { isDesktopShell, invoke, currentLabel, listen, once, emit, emitTo, getCurrentWindow, getWindowByLabel, ShellWindow };
export type { UnlistenFn } from './ipc';
export { isWindows, platformLabel, runningPlatform, type Platform } from './platform';

export const BEHALF_WIN_NAME = 'behalf_order';
export const DIY_EDITOR_WIN_NAME = 'diy_editor';
export const MASK_WIN_NAME = 'wx_mask';
export const CAPSHOOT_WIN_NAME = 'wx_capshoot';

/** Address of the entry page of this origin with a query, e.g. "?win=mask". */
function entryUrl(query: string): string {
  return window.location.origin + window.location.pathname + query;
}

async function quietly<T>(work: () => Promise<T>): Promise<T | undefined> {
  try {
    return await work();
  } catch {
    return undefined;
  }
}

export async function getAppVersion(): Promise<string> {
  if (!isDesktopShell()) return '0.1.0';
  const v = await quietly(() => app.getVersion());
  return typeof v === 'string' && v !== '' ? v : '0.1.0';
}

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

function browserOpen(url: string, name = '_blank', features = 'noopener'): void {
  try {
    window.open(url, name, features);
  } catch {
    /* pop-up blocked */
  }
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

export async function openBehalfWindow(): Promise<void> {
  const url = entryUrl('?win=behalf');
  const fallback = () => browserOpen(url, BEHALF_WIN_NAME, 'width=1280,height=840');
  if (!isDesktopShell()) return fallback();
  // One behalf window: a second open brings the existing one forward.
  const existing = await quietly(() => getWindowByLabel(BEHALF_WIN_NAME));
  if (existing) {
    await quietly(() => existing.unminimize());
    await quietly(() => existing.show());
    await quietly(() => existing.setFocus());
    return;
  }
  try {
    await createWebviewWindow(BEHALF_WIN_NAME, {
      url, title: '代客下单', width: 1280, height: 840, center: true, decorations: true,
    });
  } catch {
    fallback();
  }
}

export async function openDiyEditorWindow(mode: string, pageId: string | number, name: string): Promise<boolean> {
  const url = entryUrl(`?win=diy_editor&mode=${mode}&page_id=${pageId}&name=${encodeURIComponent(name)}`);
  const fallback = () => browserOpen(url, DIY_EDITOR_WIN_NAME, 'width=1400,height=920');
  if (!isDesktopShell()) {
    fallback();
    return true;
  }
  // The shell has no "navigate" operation: an open editor is brought forward and
  // replaced by a new one at the new address.
  const existing = await quietly(() => getWindowByLabel(DIY_EDITOR_WIN_NAME));
  if (existing) {
    await quietly(() => existing.show());
    await quietly(() => existing.setFocus());
    await quietly(() => existing.destroy());
  }
  try {
    await createWebviewWindow(DIY_EDITOR_WIN_NAME, {
      url, title: '可视化编辑', width: 1400, height: 920, center: true, decorations: true, resizable: true, visible: true,
    });
  } catch {
    fallback();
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

/** Characters held by local storage: key length plus value length of every entry. */
export function getCacheSize(): { bytes: number; text: string } {
  let bytes = 0;
  try {
    const ls = window.localStorage;
    for (let i = 0; i < ls.length; i++) {
      const key = ls.key(i);
      if (key === null) continue;
      bytes += key.length + (ls.getItem(key)?.length ?? 0);
    }
  } catch {
    /* storage unavailable: 0 */
  }
  const text = bytes >= 1048576 ? `${(bytes / 1048576).toFixed(1)} MB` : `${(bytes / 1024).toFixed(1)} KB`;
  return { bytes, text };
}

export async function getAutostartReal(): Promise<boolean | null> {
  if (!isDesktopShell()) return null;
  const on = await quietly(() => autostart.isEnabled());
  return typeof on === 'boolean' ? on : null;
}

/** Turns the shell's start-with-the-session on or off; failure ignored. The
 *  switch's mirror and settings key are the settings module's (setAutostart). */
export async function setShellAutostart(on: boolean): Promise<void> {
  if (isDesktopShell()) await quietly(() => (on ? autostart.enable() : autostart.disable()));
}

async function showHtmlNotification(title: string, body: string): Promise<void> {
  if (typeof Notification === 'undefined') return;
  if (Notification.permission === 'granted') {
    new Notification(title, { body });
    return;
  }
  if (Notification.permission !== 'denied') {
    const answer = await Notification.requestPermission();
    if (answer === 'granted') new Notification(title, { body });
  }
}

/** A desktop notice, whatever the user's switch says (showNotification checks it). */
export async function sendNotice(title: string, body: string): Promise<void> {
  if (isDesktopShell()) {
    try {
      let granted = await notification.isPermissionGranted();
      if (!granted) granted = (await notification.requestPermission()) === 'granted';
      if (granted) {
        await notification.sendNotification({ title, body });
        return;
      }
    } catch {
      /* the browser way below */
    }
  }
  await quietly(() => showHtmlNotification(title, body));
}

export type CredentialKey = 'auth_token' | 'remember_account';
const CREDENTIAL_KEYS: ReadonlySet<string> = new Set(['auth_token', 'remember_account']);
// Browser mode: credentials live only as long as the page.
const pageCredentials = new Map<string, string>();

function checkCredentialKey(key: string): void {
  if (!CREDENTIAL_KEYS.has(key)) throw new Error(`未知凭据键: ${key}`);
}

export async function credentialGet(key: CredentialKey | string): Promise<string | null> {
  checkCredentialKey(key);
  if (!isDesktopShell()) return pageCredentials.get(key) ?? null;
  const v = await quietly(() => invoke<string | null>('credential_get', { key }));
  return typeof v === 'string' ? v : null;
}

export async function credentialSet(key: CredentialKey | string, value: string | null | undefined): Promise<void> {
  checkCredentialKey(key);
  const text = value ?? '';
  if (!isDesktopShell()) {
    if (text === '') pageCredentials.delete(key);
    else pageCredentials.set(key, text);
    return;
  }
  await quietly(() => (text === '' ? invoke('credential_delete', { key }) : invoke('credential_set', { key, value: text })));
}

export function credentialDelete(key: CredentialKey | string): Promise<void> {
  return credentialSet(key, '');
}

/** The shell's settings section; null on failure or a null reply. Browser mode
 *  keeps sections in local storage (the settings module's settingGet). */
export async function shellSettingGet<T = unknown>(section: string): Promise<T | null> {
  const v = await quietly(() => invoke<T | null>('setting_get', { section }));
  return v === undefined || v === null ? null : v;
}

export async function shellSettingSet(section: string, value: unknown): Promise<void> {
  await quietly(() => invoke('setting_set', { section, value }));
}

// ---- screen-tool windows ----

const MASK_CREATE_TIMEOUT_MS = 3000;

export async function openMaskWindow(): Promise<void> {
  if (!isDesktopShell()) throw new Error('框选需在桌面端运行');
  const mask = await quietly(() => getWindowByLabel(MASK_WIN_NAME));
  if (mask) {
    await quietly(() => invoke('wx_mask_fit'));
    await quietly(() => mask.show());
    await quietly(() => mask.setFocus());
    await quietly(() => mask.setAlwaysOnTop(true));
    return;
  }
  try {
    await invoke('wx_mask_prepare');
  } catch (e) {
    // The selection then maps from the primary screen's origin.
    console.warn('[openMaskWindow] 预截屏失败，坐标将回退主屏原点：', e);
  }
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error('创建框选遮罩超时（3 秒未响应）')), MASK_CREATE_TIMEOUT_MS);
  });
  const created = createWebviewWindow(MASK_WIN_NAME, {
    url: entryUrl('?win=mask'), title: '框选识别区域', width: 1920, height: 1080, x: 0, y: 0,
    decorations: false, alwaysOnTop: true, skipTaskbar: true, resizable: false, shadow: false, visible: true,
  }).catch((e: unknown) => {
    console.error('[openMaskWindow] 遮罩窗口创建失败:', e);
    const text = toError(e).message;
    throw new Error(text && text !== 'undefined' ? text : '创建框选遮罩失败');
  });
  try {
    await Promise.race([created, timeout]);
  } finally {
    clearTimeout(timer);
  }
  await quietly(() => invoke('wx_mask_fit'));
}

export async function closeMaskWindow(): Promise<void> {
  if (!isDesktopShell()) return;
  await quietly(() => invoke('wx_mask_close'));
}

// The openers of the two tool windows, for the workbench's 工具 rows and the
// tray (which asks the main window through "hv-open-tool"). Both reject with
// the text to show.
const CAPSHOOT_SIZE = { w: 380, h: 680 };

/** Opens the region-recognition window ("wx_pick", win=snapshot). */
export async function openRegionOcrWindow(): Promise<void> {
  if (!isDesktopShell()) throw new Error('区域识别需在桌面端运行');
  await invoke('wx_pick_open');
}

/** Opens the long-screenshot window ("wx_capshoot", win=capshoot), or brings an open one forward. */
export async function openCapShootWindow(): Promise<void> {
  if (!isDesktopShell()) throw new Error('长截图需在桌面客户端运行');
  const open = await quietly(() => getWindowByLabel(CAPSHOOT_WIN_NAME));
  if (open) {
    await quietly(() => open.show());
    await quietly(() => open.setFocus());
    return;
  }
  try {
    await createWebviewWindow(CAPSHOOT_WIN_NAME, {
      url: entryUrl('?win=capshoot'), title: '长截图', width: CAPSHOOT_SIZE.w, height: CAPSHOOT_SIZE.h,
      decorations: false, alwaysOnTop: true, skipTaskbar: true, resizable: true, shadow: true, visible: false,
    });
  } catch (e) {
    const text = toError(e).message;
    throw new Error(text && text !== 'undefined' ? `创建长截图窗口失败：${text}` : '创建长截图窗口失败');
  }
  // Called from the main window, the placement moves the long-screenshot window
  // to where the user left it last, else to the right of the work area, and shows
  // it. Made hidden, it never shows where it was made: a window shown there first
  // reports that move, and the place it would keep is that corner.
  const placed = await quietly(() => invoke('wx_win_place_side', { w: CAPSHOOT_SIZE.w, h: CAPSHOOT_SIZE.h, side: 'right' }));
  if (placed === undefined) {
    const made = await quietly(() => getWindowByLabel(CAPSHOOT_WIN_NAME));
    await quietly(async () => made?.show());
  }
}

/**
 * Opens a frame of the long-screenshot viewer (its base64 PNG text) in the desktop's
 * image viewer: the program writes it as a PNG file of its own in its temporary
 * folder and hands that file to the desktop. Rejects with the command's message.
 */
export async function openInImageViewer(png: string): Promise<void> {
  if (!isDesktopShell()) throw new Error('系统看图需在桌面客户端运行');
  await invoke('wx_view_image', { png });
}

export async function rememberCapShootPos(): Promise<void> {
  if (!isDesktopShell()) return;
  await quietly(() => invoke('wx_win_save_pos'));
}

export interface WindowRect { x: number; y: number; w: number; h: number }

export async function enterWindowFullscreen(): Promise<WindowRect | null> {
  if (!isDesktopShell()) return null;
  try {
    const win = getCurrentWindow();
    const pos = await win.outerPosition();
    const size = await win.innerSize();
    const dpr = window.devicePixelRatio || 1;
    const rect = {
      x: Math.round(pos.x / dpr), y: Math.round(pos.y / dpr),
      w: Math.round(size.width / dpr), h: Math.round(size.height / dpr),
    };
    await invoke('wx_win_fullscreen');
    return rect;
  } catch (e) {
    console.warn('[enterWindowFullscreen] failed:', e);
    return null;
  }
}

export async function exitWindowFullscreen(rect: WindowRect | null | undefined): Promise<void> {
  if (!isDesktopShell() || !rect) return;
  try {
    await invoke('wx_win_restore', { x: rect.x, y: rect.y, w: rect.w, h: rect.h });
  } catch (e) {
    console.warn('[exitWindowFullscreen] failed:', e);
  }
}

export interface ShotImage { png: string; width: number; height: number }
interface Region { x: number; y: number; w: number; h: number }

/**
 * Lets the user select a screen region with the mask, then captures it. Rejects
 * with "MASK_CANCELED" when the user cancels.
 */
export async function captureRegionShot(options: { onShot?: (shot: ShotImage) => void; timeoutMs?: number } = {}): Promise<ShotImage> {
  if (!isDesktopShell()) throw new Error('截图需在桌面客户端运行');
  const timeoutMs = options.timeoutMs ?? 30000;
  const stops: Array<() => void> = [];
  let done = false;
  // A listener that registers after the wait ended is removed at once.
  const track = (stop: () => void) => (done ? stop() : stops.push(stop));
  let timer: ReturnType<typeof setTimeout> | undefined;
  let region: Region;
  try {
    region = await new Promise<Region>((resolve, reject) => {
      const ready = Promise.all([
        listen<Region>('wx-mask-region', (r) => {
          if (r && r.w > 0 && r.h > 0) resolve(r);
        }).then(track),
        listen('wx-mask-cancel', () => reject(new Error('MASK_CANCELED'))).then(track),
      ]);
      ready.then(() => openMaskWindow()).catch(reject);
      timer = setTimeout(() => reject(new Error('框选超时未返回区域')), timeoutMs);
    });
  } finally {
    done = true;
    clearTimeout(timer);
    for (const stop of stops) stop();
  }
  await new Promise((r) => setTimeout(r, 120));
  const frame = await invoke<{ png?: string; width: number; height: number } | null>('wx_capture_frame', {
    x: region.x, y: region.y, w: region.w, h: region.h,
  });
  if (!frame || !frame.png) throw new Error('截图失败：未返回图像');
  const shot = { png: frame.png, width: frame.width, height: frame.height };
  options.onShot?.(shot);
  return shot;
}

// ---- facilities the frame uses (statistics, local log) ----

/** Writes one line into the application log; false when the facility is unavailable. */
export async function writeAppLog(level: logFacility.LogLevel, message: string): Promise<boolean> {
  if (!isDesktopShell()) return false;
  return (await quietly(() => logFacility.log(level, message).then(() => true))) ?? false;
}

/** A standard folder of the shell, null outside the desktop or on failure. */
export async function resolveAppDirectory(directory: pathFacility.BaseDirectory): Promise<string | null> {
  if (!isDesktopShell()) return null;
  const p = await quietly(() => pathFacility.resolveDirectory(directory));
  return typeof p === 'string' && p !== '' ? p : null;
}

/** Asks the user with a native box in the shell, window.confirm elsewhere. */
export async function confirmDialog(text: string, title?: string): Promise<boolean> {
  if (isDesktopShell()) {
    const ok = await quietly(() => dialog.message(text, { title, buttons: 'okcancel' }));
    if (typeof ok === 'boolean') return ok;
  }
  return Promise.resolve(confirmBox(text));
}
