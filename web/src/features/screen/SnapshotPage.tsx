// Region recognition in the "wx_pick" window (win=snapshot): the user frames the
// chat area with the selection mask, starts recognition, scrolls the chat while
// new lines accumulate, and finishes; the collected lines go out to every window
// as "wx-region-lines". The loop itself lives in regionWatch.
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { emit, invoke, isWindows, listen, openMaskWindow, runningPlatform, type Platform } from '../../desktop/bridge';
import { copyText } from '../../desktop/browser';
import type { Region } from './maskGeometry';
import { appendLines, explainOcrError, loadLocalOcrOptions, startRegionWatch, type RegionWatch } from './regionWatch';
import './pick.css';

type Status = 'idle' | 'selected' | 'running' | 'done';

const MIN_REGION = 12;
const CONTRAST_LABEL = '增强文字对比（纯文字界面更准，含图片/彩色气泡时关闭）';
const STEPS: ReadonlyArray<[string, string]> = [
  ['框选区域', '点下方按钮，在屏幕上拖出微信聊天区'],
  ['开始识别', '回到本面板点「开始识别」，自动读取文字'],
  ['滚动采集', '在微信里往下滚，新出现的对话会持续累积'],
  ['结束取回', '点「结束」汇总全部内容，回填到主界面'],
];

function usable(r: Region | null): r is Region {
  return r !== null && r.w >= MIN_REGION && r.h >= MIN_REGION;
}

function channelName(via: string): string {
  if (via === 'system') return '系统 OCR';
  if (via === 'http') return 'HTTP OCR';
  return via;
}

function quietEmit(event: string, payload?: unknown): void {
  emit(event, payload).catch(() => {
    /* nobody has to hear it */
  });
}

export default function RegionOcrPage() {
  const [status, setStatus] = useState<Status>('idle');
  const [region, setRegion] = useState<Region | null>(null);
  const [lines, setLines] = useState<string[]>([]);
  const [error, setError] = useState('');
  const [via, setVia] = useState('');
  const [contrast, setContrast] = useState(false);
  const [copied, setCopied] = useState(false);
  const closing = useRef(false);
  const lastError = useRef('');
  const watch = useRef<RegionWatch | null>(null);
  // Mirrors of state read by callbacks between renders.
  const linesRef = useRef<string[]>([]);
  const regionRef = useRef<Region | null>(null);
  // Null until the shell has said (the hints then name Windows' OCR feature).
  const platform = useRef<Platform | null>(null);

  const putLines = (next: string[]) => {
    linesRef.current = next;
    setLines(next);
  };
  const stopWatch = () => {
    watch.current?.stop();
    watch.current = null;
  };

  useEffect(() => {
    invoke('wx_pick_show').catch(() => undefined);
    let stopListening: (() => void) | null = null;
    let live = true;
    void runningPlatform().then((p) => {
      if (live) platform.current = p;
    });
    listen<Region>('wx-mask-region', (r) => {
      if (!r || !r.w || !r.h) return;
      const next = { x: r.x, y: r.y, w: r.w, h: r.h };
      regionRef.current = next;
      setRegion(next);
      setStatus('selected');
      setError('');
    }).then((stop) => (live ? (stopListening = stop) : stop()), () => undefined);
    // A closing window tears the page down without unmounting it: the page's
    // own hide is the last moment to say the loop ended.
    let ended = false;
    const end = () => {
      stopWatch();
      if (ended) return;
      ended = true;
      quietEmit('wx-region-stop');
    };
    window.addEventListener('pagehide', end);
    return () => {
      live = false;
      window.removeEventListener('pagehide', end);
      stopListening?.();
      end();
    };
  }, []);

  const frame = useCallback(() => {
    setError('');
    openMaskWindow().catch((e: unknown) => {
      const text = e instanceof Error ? e.message : '';
      setError(text || '打开框选遮罩失败');
    });
  }, []);

  const frameAgain = () => {
    stopWatch();
    regionRef.current = null;
    setRegion(null);
    putLines([]);
    setStatus('idle');
    frame();
  };

  const start = (binarize: boolean) => {
    const r = regionRef.current;
    if (!usable(r)) {
      setError('请先框选一块区域');
      return;
    }
    stopWatch();
    putLines([]);
    setError('');
    setVia('');
    lastError.current = '';
    setStatus('running');
    watch.current = startRegionWatch(
      r,
      loadLocalOcrOptions(),
      (fresh, channel) => {
        if (channel) setVia(channel);
        setError('');
        const next = appendLines(linesRef.current, fresh);
        putLines(next);
        quietEmit('wx-region-lines', next);
      },
      (text) => {
        if (text === lastError.current) return;
        lastError.current = text;
        setError(explainOcrError(text, platform.current === null || isWindows(platform.current)));
      },
      { enhance: true, binarize, minTextPx: 28 },
    );
  };

  const toggleContrast = (on: boolean) => {
    setContrast(on);
    if (status === 'running') start(on);
  };

  const finish = () => {
    stopWatch();
    setStatus('done');
    quietEmit('wx-region-lines', linesRef.current);
  };

  const copy = () => {
    copyText(linesRef.current.join('\n')).then(
      () => {
        setCopied(true);
        window.setTimeout(() => setCopied(false), 1500);
      },
      () => setError('复制失败，请手动选择文本'),
    );
  };

  const done = () => {
    if (closing.current) return;
    closing.current = true;
    stopWatch();
    invoke('wx_pick_close').catch(() => undefined);
  };

  const regionLine = (
    <div className="pick-region">
      <span className="pick-label">已框选区域</span>
      <span className="pick-value">{usable(region) ? `${region.w} × ${region.h}` : '未框选'}</span>
    </div>
  );
  const contrastBox = (
    <label className="pick-check">
      <input type="checkbox" checked={contrast} onChange={(e) => toggleContrast(e.target.checked)} />
      {CONTRAST_LABEL}
    </label>
  );
  const lineList = (
    <ol className="pick-lines">
      {lines.map((l, i) => (
        <li key={`${i}:${l}`}>{l}</li>
      ))}
    </ol>
  );

  let body: ReactNode;
  let foot: ReactNode;
  if (status === 'idle') {
    body = (
      <button type="button" className="pick-intro" onClick={frame}>
        <span className="pick-sign">▦</span>
        <span className="pick-title">区域订单识别</span>
        <span className="pick-sub">把微信聊天窗口摆好，框出订单对话区域，自动识别成文字</span>
        <ol className="pick-steps">
          {STEPS.map(([title, text], i) => (
            <li key={title}>
              <span className="pick-step-no">{i + 1}</span>
              <span className="pick-step-title">{title}</span>
              <span className="pick-step-text">{text}</span>
            </li>
          ))}
        </ol>
      </button>
    );
    foot = (
      <button type="button" className="pick-primary" onClick={frame}>区域订单识别</button>
    );
  } else if (status === 'selected') {
    body = (
      <>
        {regionLine}
        {contrastBox}
      </>
    );
    foot = (
      <>
        <button type="button" onClick={frameAgain}>重新框选</button>
        <button type="button" className="pick-primary" disabled={!usable(region)} onClick={() => start(contrast)}>开始识别</button>
      </>
    );
  } else if (status === 'running') {
    body = (
      <>
        {regionLine}
        <div className="pick-region">
          <span className="pick-label">已读取</span>
          <span className="pick-value pick-count">{`${lines.length} 行`}</span>
          {via !== '' && (
            <>
              <span className="pick-label">识别通道</span>
              <span className="pick-value pick-via">{channelName(via)}</span>
            </>
          )}
        </div>
        {lines.length > 0 ? lineList : <div className="pick-empty">正在识别所选区域…若一直为空，确认微信窗口未被遮挡。</div>}
        {contrastBox}
      </>
    );
    foot = (
      <>
        <span className="pick-hint">滚动微信聊天，新内容会自动累积</span>
        <button type="button" className="pick-primary" onClick={finish}>结束</button>
      </>
    );
  } else {
    body = (
      <>
        {regionLine}
        <div className="pick-done-head">
          <span>{`识别完成 · 共 ${lines.length} 行`}</span>
          <button type="button" className="pick-copy" onClick={copy}>{copied ? '已复制' : '复制全文'}</button>
        </div>
        {lines.length > 0 ? lineList : <div className="pick-empty">{error || '没有识别到文字，换个更贴近聊天正文的位置再试。'}</div>}
      </>
    );
    foot = (
      <>
        <button type="button" onClick={frameAgain}>重新识别</button>
        <button type="button" className="pick-primary" onClick={done}>完成</button>
      </>
    );
  }

  return (
    <div className={`pick-page pick-${status}`}>
      <div className="pick-body">
        {body}
        {error !== '' && <div className="pick-error" role="alert">{error}</div>}
      </div>
      <div className="pick-foot">{foot}</div>
    </div>
  );
}
