// The page's own long-screenshot loop: one wheel step, then one framed capture,
// until 40 frames are held or a stop is asked for. Free of React so it can be
// tested on its own; the page hands in the shell calls and its flags.
import type { Region } from './query';

export const MAX_FRAMES = 40;
export const SCROLL_PX = 900;
export const SCROLL_WAIT_MS = 900;
export const RETRY_PAUSE_MS = 220;

export const NOTICE_FRAME_FAILED = '某帧截取失败，已停止。可点「继续滚动」再试，或重新框选。';
export const NOTICE_NOTHING = '没截到内容，请确认框选区域内是可滚动、且已打开对话的聊天窗口。';

export interface LoopIo {
  invoke<T = unknown>(cmd: string, args?: object): Promise<T>;
  sleep(ms: number): Promise<void>;
  inShell: boolean;
  /** Read before every pass. */
  stopRequested(): boolean;
  finished(): boolean;
  /** Every new list of frames, in capture order. */
  onFrames(frames: string[]): void;
}

export interface LoopEnd {
  frames: string[];
  notice: string | null; // null: leave the notice as it is
}

/** Throws the failure of wx_focus or wx_capture_frame; the caller words it. */
export async function runCaptureLoop(region: Region, held: string[], io: LoopIo): Promise<LoopEnd> {
  if (io.inShell) {
    try {
      await io.invoke('wx_win_place_beside', { rx: region.x, ry: region.y, rw: region.w, rh: region.h, w: 380, h: 680 });
    } catch {
      /* placing the window is a courtesy */
    }
    await io.invoke('wx_focus', { ...region });
  }
  const frames = [...held];
  let first = frames.length === 0;
  let notice: string | null = null;
  for (let pass = frames.length; pass < MAX_FRAMES; pass++) {
    if (io.stopRequested() || io.finished()) break;
    if (!first) {
      let scrolled = false;
      try {
        scrolled = (await io.invoke<boolean>('wx_scroll', { ...region, px: SCROLL_PX, waitMs: SCROLL_WAIT_MS })) === true;
      } catch {
        scrolled = false;
      }
      if (!scrolled) {
        await io.sleep(RETRY_PAUSE_MS);
        continue;
      }
    }
    const shot = await io.invoke<{ png?: string } | null>('wx_capture_frame', { ...region });
    if (!shot || !shot.png) {
      notice = NOTICE_FRAME_FAILED;
      break;
    }
    frames.push(shot.png);
    first = false;
    io.onFrames([...frames]);
  }
  if (frames.length === 0) notice = NOTICE_NOTHING;
  return { frames, notice };
}
