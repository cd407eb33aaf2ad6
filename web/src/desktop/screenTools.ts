// The screen tools' windows: the selection mask, the region recognition and the
// long screenshot, the fullscreen switch of a tool window, and the region shot.
import { invoke, isDesktopShell, toError } from './ipc';
import { listen } from './events';
import { createWebviewWindow } from './webview';
import { getCurrentWindow, getWindowByLabel } from './window';
import { entryUrl, quietly } from './shared';

export const MASK_WIN_NAME = 'wx_mask';
export const CAPSHOOT_WIN_NAME = 'wx_capshoot';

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
