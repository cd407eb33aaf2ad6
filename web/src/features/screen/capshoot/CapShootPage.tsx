// The long-screenshot window ("wx_capshoot", win=capshoot): frame a chat region
// through the selection mask, scroll and capture it frame by frame, look at the
// frames, stitch them and send the long image away with "wx-shot-done". In
// simple mode (mode=simple) one framed picture is sent instead.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { MouseEvent as ReactMouseEvent } from 'react';
import {
  CAPSHOOT_WIN_NAME,
  emit,
  enterWindowFullscreen,
  exitWindowFullscreen,
  getCurrentWindow,
  getWindowByLabel,
  invoke,
  isDesktopShell,
  listen,
  openInImageViewer,
  openMaskWindow,
  rememberCapShootPos,
  type UnlistenFn,
  type WindowRect,
} from '../../../desktop/bridge';
import { runCaptureLoop } from './captureLoop';
import FrameViewer, { frameUrl } from './FrameViewer';
import { isSimpleMode, regionFromQuery, type Region } from './query';
import './capshoot.css';

const AUTO_START_MS = 260;
const OPENING_HOLD_MS = 800;
const SAVE_POS_AFTER_LOAD_MS = 800;
const SAVE_POS_AFTER_DRAG_MS = 120;
const STITCH_MAX_HEIGHT = 60000;

interface StitchAnswer {
  png: string; mime?: string; frames: number; width: number; height: number; slices?: number;
  skipped?: number; stitcher?: string;
}

const message = (e: unknown) => (e instanceof Error ? e.message : String(e));
const sleep = (ms: number) => new Promise<void>((r) => setTimeout(r, ms));

export default function CapShootPage() {
  const [simple] = useState(() => isSimpleMode(window.location.search));
  const [region, setRegion] = useState<Region | null>(() => regionFromQuery(window.location.search));
  const [frames, setFrames] = useState<string[]>([]);
  const [stitching, setStitching] = useState(false);
  const [notice, setNotice] = useState('');
  const [error, setError] = useState('');
  const [opening, setOpening] = useState(false);
  const [progress, setProgress] = useState(0);
  const [running, setRunning] = useState(false);
  const [viewer, setViewer] = useState<number | null>(null);
  const [actualSize, setActualSize] = useState(false);
  const [saved, setSaved] = useState<WindowRect | null>(null);
  const [viewNote, setViewNote] = useState('');

  const stopRef = useRef(false);
  const finishedRef = useRef(false);
  const runningRef = useRef(false);
  const framesRef = useRef<string[]>([]);
  const regionRef = useRef<Region | null>(region);
  const pendingRef = useRef<Region | null>(null);
  const savedRef = useRef<WindowRect | null>(null);
  framesRef.current = frames;
  regionRef.current = region;
  savedRef.current = saved;

  const done = useCallback(async (png: string, count: number, width: number, height: number, mime?: string, slices?: number) => {
    if (finishedRef.current) return;
    finishedRef.current = true;
    if (!isDesktopShell()) return;
    await emit('wx-shot-done', { png, frames: count, width, height, mime: mime || 'image/png', slices: slices || 1 });
    const w = await getWindowByLabel(CAPSHOOT_WIN_NAME);
    if (w) await w.close();
  }, []);

  const cancel = useCallback(async () => {
    if (finishedRef.current) return;
    finishedRef.current = true;
    if (!isDesktopShell()) return;
    try {
      await emit('wx-shot-cancel');
    } catch {
      /* ignored */
    }
    try {
      await getCurrentWindow().close();
    } catch {
      try {
        const w = await getWindowByLabel(CAPSHOOT_WIN_NAME);
        await w?.close();
      } catch {
        /* ignored */
      }
    }
  }, []);

  const cancelRef = useRef(cancel);
  cancelRef.current = cancel;

  const autoScrollShot = useCallback(async () => {
    const r = regionRef.current;
    if (!r || runningRef.current || finishedRef.current) return;
    runningRef.current = true;
    setRunning(true);
    stopRef.current = false;
    setNotice('');
    try {
      const end = await runCaptureLoop(r, framesRef.current, {
        invoke, sleep, inShell: isDesktopShell(),
        stopRequested: () => stopRef.current,
        finished: () => finishedRef.current,
        onFrames: (list) => {
          framesRef.current = list;
          setFrames(list);
          setProgress(list.length);
        },
      });
      if (end.notice !== null) setNotice(end.notice);
    } catch (e) {
      console.error('[autoScrollShot] 失败:', e);
      setNotice('自动截图失败：' + message(e));
    } finally {
      runningRef.current = false;
      setRunning(false);
    }
  }, []);

  const doFinish = useCallback(async () => {
    if (finishedRef.current || framesRef.current.length === 0) return;
    setStitching(true);
    try {
      const r = await invoke<StitchAnswer>('wx_stitch_frames', { frames: framesRef.current, maxHeight: STITCH_MAX_HEIGHT, scrollPx: 900 });
      if (r.stitcher && r.stitcher !== 'python') setNotice('注意：本张长图由 ' + r.stitcher + ' 拼接（Python 不可用时才会这样）。');
      if ((r.skipped ?? 0) > 0) setNotice('已跳过 ' + r.skipped + ' 张未滚动/重复的帧，长图内容完整。');
      await done(r.png, r.frames, r.width, r.height, r.mime, r.slices);
    } catch (e) {
      setStitching(false);
      setNotice('拼接失败：' + message(e));
      console.error('[doFinish] 拼接失败:', e);
    }
  }, [done]);

  const selectRegion = useCallback(async () => {
    if (finishedRef.current || opening) return;
    setError('');
    if (!isDesktopShell()) {
      setError('框选需在桌面客户端里运行（当前是浏览器预览）。');
      return;
    }
    setOpening(true);
    try {
      await openMaskWindow();
      setNotice('在屏幕上的暗色遮罩里按住左键拖出要截的聊天区，松手后会自动开始滚动截图。');
    } catch (e) {
      setError('打开框选遮罩失败：' + message(e));
      console.error('[selectRegion] 打开框选失败:', e);
    } finally {
      setTimeout(() => setOpening(false), OPENING_HOLD_MS);
    }
  }, [opening]);

  // Events of the shell, from load until unload.
  useEffect(() => {
    if (!isDesktopShell()) return;
    const stops: UnlistenFn[] = [];
    let gone = false;
    const keep = (p: Promise<UnlistenFn>) => p.then((u) => (gone ? u() : stops.push(u))).catch(() => undefined);
    keep(listen<Region>('wx-mask-region', (r) => {
      if (!r || !r.w || !r.h) return;
      pendingRef.current = r;
      framesRef.current = [];
      setFrames([]);
      setNotice('');
      setError('');
      setProgress(0);
      setRegion({ x: r.x, y: r.y, w: r.w, h: r.h });
    }));
    keep(listen<unknown>('wx-longshot-progress', (p) => setProgress(Array.isArray(p) && typeof p[0] === 'number' ? p[0] : 0)));
    keep(listen('wx-esc-pressed', () => {
      stopRef.current = true;
    }));
    // A close from the window manager cancels like the × button; the cancel step's
    // own close passes, since the page is finished by then.
    getCurrentWindow()
      .onCloseRequested((e) => {
        if (finishedRef.current) return;
        e.preventDefault();
        void cancelRef.current();
      })
      .then((u) => (gone ? u() : stops.push(u)))
      .catch((e) => console.error('[CapShoot] onCloseRequested 监听失败:', e));
    return () => {
      gone = true;
      stops.forEach((u) => u());
    };
  }, []);

  // A region from the mask starts the loop shortly after (not in simple mode).
  useEffect(() => {
    if (!region || !pendingRef.current) return;
    pendingRef.current = null;
    if (simple) return;
    const t = setTimeout(() => void autoScrollShot(), AUTO_START_MS);
    return () => clearTimeout(t);
  }, [region, simple, autoScrollShot]);

  // Simple mode: one picture as soon as there is a region.
  useEffect(() => {
    if (!simple || !region || finishedRef.current) return;
    (async () => {
      try {
        const shot = await invoke<{ png?: string; width: number; height: number } | null>('wx_capture_frame', { ...region });
        if (!shot || !shot.png) {
          setError('截图失败：未返回图像');
          return;
        }
        await done(shot.png, 1, shot.width, shot.height, 'image/png', 1);
      } catch (e) {
        setError('截图失败：' + message(e));
      }
    })();
  }, [simple, region, done]);

  // The window's position is remembered shortly after load.
  useEffect(() => {
    const t = setTimeout(() => void rememberCapShootPos(), SAVE_POS_AFTER_LOAD_MS);
    return () => {
      clearTimeout(t);
      if (savedRef.current) void exitWindowFullscreen(savedRef.current);
    };
  }, []);

  const onHeadDown = (e: ReactMouseEvent) => {
    if (e.button !== 0) return;
    if ((e.target as HTMLElement).closest('button, a, input, select, textarea')) return;
    e.preventDefault();
    window.addEventListener('mouseup', () => setTimeout(() => void rememberCapShootPos(), SAVE_POS_AFTER_DRAG_MS), { once: true, capture: true });
    invoke('win_drag_start').catch(() => undefined);
  };

  const openViewer = async (i: number) => {
    setActualSize(false);
    setViewNote('');
    setViewer(i);
    const rect = await enterWindowFullscreen();
    if (rect) setSaved(rect);
  };
  const leaveFullscreen = () => {
    const rect = savedRef.current;
    if (!rect) return false;
    setSaved(null);
    void exitWindowFullscreen(rect);
    return true;
  };
  const systemView = async (png: string) => {
    setViewNote('');
    try {
      await openInImageViewer(png);
    } catch (e) {
      setViewNote('系统看图失败：' + message(e));
    }
  };
  const closeViewer = () => {
    setViewer(null);
    setViewNote('');
    leaveFullscreen();
  };
  const toggleFullscreen = async () => {
    if (leaveFullscreen()) return;
    const rect = await enterWindowFullscreen();
    if (rect) setSaved(rect);
  };

  const head = (title: string) => (
    <div className="capshoot-head" onMouseDown={onHeadDown}>
      <span className="capshoot-title">{title}</span>
      <button type="button" className="capshoot-x" onClick={() => void cancel()}>×</button>
    </div>
  );
  const lines = (
    <>
      {error && <div className="capshoot-error">{error}</div>}
      {notice && <div className="capshoot-notice">{notice}</div>}
    </>
  );

  if (simple) {
    return (
      <div className="capshoot-page">
        {head('截图')}
        <div className="capshoot-body">
          {region ? <div className="capshoot-tip">截图中…</div> : (
            <>
              <div className="capshoot-tip">框选要截取的区域，松手即截一张图。</div>
              <button type="button" className="capshoot-primary" disabled={opening} onClick={() => void selectRegion()}>
                {opening ? '正在打开框选…' : '框选区域'}
              </button>
            </>
          )}
          {error && <div className="capshoot-error">{error}</div>}
        </div>
      </div>
    );
  }

  if (!region) {
    return (
      <div className="capshoot-page">
        {head('滚动截图')}
        <div className="capshoot-body">
          <div className="capshoot-step"><span className="capshoot-step-no">1</span><b>框出要截的聊天区</b></div>
          <div className="capshoot-hint">在屏幕上拖一个框，只框消息列表（不要框标题栏和输入框）。</div>
          {lines}
        </div>
        <div className="capshoot-foot">
          <button type="button" disabled={stitching} onClick={() => void cancel()}>取消</button>
          <button type="button" className="capshoot-primary" disabled={stitching || opening} onClick={() => void selectRegion()}>
            {opening ? '正在打开框选…' : '截图'}
          </button>
        </div>
      </div>
    );
  }

  const runLabel = running ? `停止（${progress}）` : frames.length > 0 ? `继续（${frames.length}）` : '自动滚动截长图';
  return (
    <div className="capshoot-page">
      {head('滚动截图')}
      <div className="capshoot-sticky">
        {lines}
        <div className="capshoot-row">
          <button
            type="button"
            className="capshoot-primary"
            disabled={stitching || finishedRef.current}
            onClick={() => {
              if (finishedRef.current) return;
              if (running) stopRef.current = true;
              else void autoScrollShot();
            }}
          >
            {runLabel}
          </button>
          <button type="button" disabled={opening || running} onClick={() => void selectRegion()}>
            {opening ? '打开中…' : '重新框选'}
          </button>
        </div>
      </div>
      <div className="capshoot-strip">
        {frames.length === 0 ? <div className="capshoot-empty">还没有截到图</div> : frames.map((png, i) => (
          <div className="capshoot-thumb" key={i}>
            <img src={frameUrl(png)} alt={`第${i + 1}张`} title="点击放大查看" onClick={() => void openViewer(i)} />
            <span className="capshoot-thumb-no">第 {i + 1} 张</span>
            <button type="button" className="capshoot-zoom" title="放大查看" onClick={() => void openViewer(i)}>⤢</button>
          </div>
        ))}
      </div>
      <div className="capshoot-foot">
        <button type="button" disabled={stitching} onClick={() => void cancel()}>取消</button>
        <button type="button" className="capshoot-primary" disabled={stitching || running || frames.length === 0} onClick={() => void doFinish()}>
          ✓ 完成
        </button>
      </div>
      {viewer !== null && frames.length > 0 && (
        <FrameViewer
          frames={frames}
          index={Math.min(viewer, frames.length - 1)}
          actualSize={actualSize}
          fullscreen={saved !== null}
          onIndex={setViewer}
          onActualSize={setActualSize}
          onToggleFullscreen={() => void toggleFullscreen()}
          onSystemView={(png) => void systemView(png)}
          note={viewNote}
          onClose={closeViewer}
        />
      )}
    </div>
  );
}
