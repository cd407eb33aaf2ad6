// The frame viewer of the long-screenshot window: one frame over the whole
// window, fitted to the width or at 1:1 pixels, with previous/next (wrapping),
// full screen and the system viewer. Keys while open: Escape closes (and goes no
// further), ArrowLeft / ArrowRight step.
import './capshoot.css';
import { useEffect } from 'react';

export interface FrameViewerProps {
  frames: string[];
  index: number;
  actualSize: boolean;
  fullscreen: boolean;
  onIndex(i: number): void;
  onActualSize(on: boolean): void;
  onToggleFullscreen(): void;
  /** Opens the frame (its base64 PNG text) in the desktop's image viewer. */
  onSystemView(png: string): void;
  /** A line under the bar, e.g. why the system viewer did not open. */
  note?: string;
  onClose(): void;
}

export const frameUrl = (png: string) => `data:image/png;base64,${png}`;

export default function FrameViewer(p: FrameViewerProps) {
  const n = p.frames.length;
  const prev = () => n > 0 && p.onIndex((p.index - 1 + n) % n);
  const next = () => n > 0 && p.onIndex((p.index + 1) % n);

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') {
        e.stopImmediatePropagation();
        e.preventDefault();
        p.onClose();
      } else if (e.key === 'ArrowLeft') {
        e.preventDefault();
        prev();
      } else if (e.key === 'ArrowRight') {
        e.preventDefault();
        next();
      }
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  });

  const src = frameUrl(p.frames[p.index] ?? '');
  const stop = (e: { stopPropagation(): void }) => e.stopPropagation();
  return (
    <div className="capshoot-viewer" onClick={p.onClose}>
      <div className="capshoot-viewer-bar" onClick={stop}>
        <button type="button" disabled={n < 2} onClick={prev}>上一张</button>
        <span className="capshoot-viewer-pos">第 {p.index + 1} 张 / 共 {n} 张</span>
        <button type="button" disabled={n < 2} onClick={next}>下一张</button>
        <button type="button" title="按原始像素显示，小字最清楚" onClick={() => p.onActualSize(!p.actualSize)}>
          {p.actualSize ? '适应宽度' : '1:1 原图'}
        </button>
        <button
          type="button"
          title={p.fullscreen ? '收回成小窗（可边看图边看微信）' : '把看图窗口铺满整个屏幕'}
          onClick={p.onToggleFullscreen}
        >
          {p.fullscreen ? '小窗看图' : '全屏看图'}
        </button>
        <button type="button" title="用系统看图程序打开（可继续缩放/另存）" onClick={() => p.onSystemView(p.frames[p.index] ?? '')}>系统看图</button>
        <button type="button" className="capshoot-viewer-close" title="关闭（Esc）" onClick={p.onClose}>×</button>
      </div>
      {p.note && <div className="capshoot-viewer-note" onClick={stop}>{p.note}</div>}
      <div className={p.actualSize ? 'capshoot-viewer-body actual' : 'capshoot-viewer-body'}>
        <img src={src} alt={`第${p.index + 1}张`} onClick={stop} />
        {n > 1 && (
          <>
            <button type="button" className="capshoot-arrow left" title="上一张（←）" onClick={(e) => { stop(e); prev(); }}>‹</button>
            <button type="button" className="capshoot-arrow right" title="下一张（→）" onClick={(e) => { stop(e); next(); }}>›</button>
          </>
        )}
      </div>
    </div>
  );
}
