// Region recognition for the "wx_pick" window: the local OCR options, one
// recognition call (wx_capture_region), the loop that repeats it every 2500 ms and
// keeps only the lines not seen before, and the messages shown for failures.
// Free of React; the page (SnapshotPage) holds the state shown to the user.
import { invoke, isDesktopShell } from '../../desktop/bridge';
import type { Region } from './maskGeometry';

export interface LocalOcrOptions { ocrEndpoint: string; ocrWidth: number }
export interface RecognitionFlags { enhance?: boolean; binarize?: boolean; minTextPx?: number }
export interface RegionOcrResult { text?: string; lines?: unknown[]; via?: string; size?: number[]; raw_size?: number[] }

export const LOCAL_OPTS_KEY = 'hv-wx-local-opts';
export const WATCH_EVERY_MS = 2500;
const DEFAULTS: LocalOcrOptions = { ocrEndpoint: '', ocrWidth: 1600 };
const U32_MAX = 0xffffffff;

/**
 * The stored options laid over the defaults. Only `ocrEndpoint` (a text) and
 * `ocrWidth` (an unsigned 32-bit integer) are taken; a value of another kind keeps
 * the default, since the command would refuse every call made with it.
 */
export function loadLocalOcrOptions(): LocalOcrOptions {
  let stored: unknown = null;
  try {
    stored = JSON.parse(window.localStorage.getItem(LOCAL_OPTS_KEY) ?? 'null');
  } catch {
    return { ...DEFAULTS };
  }
  const out = { ...DEFAULTS };
  if (!stored || typeof stored !== 'object' || Array.isArray(stored)) return out;
  const { ocrEndpoint, ocrWidth } = stored as Record<string, unknown>;
  if (typeof ocrEndpoint === 'string') out.ocrEndpoint = ocrEndpoint;
  if (typeof ocrWidth === 'number' && Number.isInteger(ocrWidth) && ocrWidth >= 0 && ocrWidth <= U32_MAX) out.ocrWidth = ocrWidth;
  return out;
}

/** One recognition of the region on the live screen. */
export async function captureRegionText(region: Region, opts: Partial<LocalOcrOptions>, flags: RecognitionFlags = {}): Promise<RegionOcrResult> {
  if (!isDesktopShell()) throw new Error('区域识别需在桌面端运行');
  return invoke<RegionOcrResult>('wx_capture_region', {
    x: region.x,
    y: region.y,
    w: region.w,
    h: region.h,
    ocrEndpoint: opts.ocrEndpoint || '',
    ocrWidth: opts.ocrWidth || 0,
    // Empty: the in-process channel first.
    prefer: '',
    enhance: flags.enhance ?? true,
    binarize: flags.binarize ?? false,
    minTextPx: flags.minTextPx ?? 28,
  });
}

const SEEN_LIMIT = 2000;
const SEEN_KEEP = 1200;

/**
 * The lines of one answer that are new: trimmed, not empty, not in `seen`, in
 * arrival order. Adds them to `seen` and returns the (possibly cut) set: past
 * 2000 texts only the latest 1200 are kept, so the set stays bounded.
 */
export function takeNewLines(seen: Set<string>, lines: unknown): { fresh: string[]; seen: Set<string> } {
  const fresh: string[] = [];
  for (const raw of Array.isArray(lines) ? lines : []) {
    if (typeof raw !== 'string') continue;
    const line = raw.trim();
    if (line === '' || seen.has(line)) continue;
    seen.add(line);
    fresh.push(line);
  }
  if (seen.size > SEEN_LIMIT) seen = new Set([...seen].slice(-SEEN_KEEP));
  return { fresh, seen };
}

const LIST_LIMIT = 600;
const LIST_KEEP = 400;

/** The shown list after new lines arrive: no repeats; past 600 lines the latest 400. */
export function appendLines(list: readonly string[], fresh: readonly string[]): string[] {
  const have = new Set(list);
  const out = [...list];
  for (const line of fresh) {
    if (have.has(line)) continue;
    have.add(line);
    out.push(line);
  }
  return out.length > LIST_LIMIT ? out.slice(-LIST_KEEP) : out;
}

export interface RegionWatch { stop(): void }

// At most one loop per page.
let running: RegionWatch | null = null;

function messageOf(e: unknown): string {
  if (e instanceof Error) return e.message;
  return typeof e === 'string' ? e : String(e);
}

/**
 * Recognises the region at once and then every 2500 ms, never two calls at a
 * time: a tick that finds the previous call still running is skipped. onLines
 * gets the lines not handed on before, with the channel that read them.
 */
export function startRegionWatch(
  region: Region,
  opts: Partial<LocalOcrOptions>,
  onLines: (lines: string[], via: string) => void,
  onError: (message: string) => void,
  flags: RecognitionFlags = {},
): RegionWatch {
  running?.stop();
  let seen = new Set<string>();
  let stopped = false;
  let busy = false;
  const tick = () => {
    if (stopped || busy) return;
    busy = true;
    captureRegionText(region, opts, flags).then(
      (answer) => {
        if (stopped) return;
        const got = takeNewLines(seen, answer?.lines);
        seen = got.seen;
        if (got.fresh.length > 0) onLines(got.fresh, typeof answer?.via === 'string' ? answer.via : '');
      },
      (e) => {
        if (!stopped) onError(messageOf(e));
      },
    ).finally(() => {
      busy = false;
    });
  };
  const timer = setInterval(tick, WATCH_EVERY_MS);
  const handle: RegionWatch = {
    stop() {
      stopped = true;
      clearInterval(timer);
      if (running === handle) running = null;
    },
  };
  running = handle;
  tick();
  return handle;
}

// The hints name what is missing where the program runs: Windows' optional OCR
// feature there, tesseract and its language data elsewhere (where the "system"
// channel is tesseract in-process). Unknown platform: the Windows texts.
const SYSTEM_OCR_MISSING = {
  windows:
    '系统 OCR 不可用：请在 Windows「设置 → 时间和语言 → 语言和区域 → 中文(简体) → 可选功能」里安装「光学字符识别(中文)」，安装后重启本程序即可使用。',
  other: '系统 OCR 不可用：请安装 tesseract 的简体中文语言数据（Debian / Ubuntu 上的软件包 tesseract-ocr-chi-sim），安装后重启本程序即可使用。',
};
const NO_OCR_ENGINE = {
  windows: '未检测到可用的 OCR 引擎：系统 OCR 不可用，且未配置 HTTP OCR 服务、未安装 tesseract。请先安装 Windows 中文「光学字符识别」可选功能。',
  other: '未检测到可用的 OCR 引擎：系统 OCR 不可用，且未配置 HTTP OCR 服务、未安装 tesseract。请先安装 tesseract 及其简体中文语言数据（tesseract-ocr、tesseract-ocr-chi-sim）。',
};
const BAD_REGION = '框选区域无效：选区尺寸为 0，请重新框选一块区域。';
// An engine ran and read nothing: the region holds no text it can see.
const NO_TEXT = '所选区域内没有识别到文字：换个更贴近聊天正文的位置再试，并确认微信窗口未被遮挡。';

const EXPLAIN: ReadonlyArray<{ any: string[]; message: { windows: string; other: string } | string }> = [
  { any: ['通道返回空文本'], message: NO_TEXT },
  { any: ['光学字符识别', 'OCR 引擎', 'TryCreateFromUserProfileLanguages'], message: SYSTEM_OCR_MISSING },
  { any: ['未配置 OCR 服务地址', '未安装 tesseract', '无可用'], message: NO_OCR_ENGINE },
  { any: ['区域尺寸为 0', '截图区域'], message: BAD_REGION },
];

/**
 * The message shown for a failure text; the first matching rule wins. `windows`:
 * whether the program runs on Windows (true when that is not known).
 */
export function explainOcrError(text: string, windows = true): string {
  const rule = EXPLAIN.find((r) => r.any.some((part) => text.includes(part)));
  if (!rule) return `识别失败：${text}`;
  return typeof rule.message === 'string' ? rule.message : rule.message[windows ? 'windows' : 'other'];
}
