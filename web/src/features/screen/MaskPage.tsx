// The selection mask of the "wx_mask" window (win=mask): the frozen snapshot of
// the primary monitor as background, a rectangle the user drags, moves and
// resizes, and the hand-over of that rectangle in physical screen pixels through
// wx_mask_submit. The page never closes itself: wx_mask_submit and wx_mask_close
// (through closeMaskWindow) close the window natively.
import { useCallback, useEffect, useRef, useState, type CSSProperties, type MouseEvent as ReactMouseEvent } from 'react';
import { closeMaskWindow, invoke } from '../../desktop/bridge';
import {
  actionBarPlace, dragRect, HANDLES, isSelection, pixelRatio, releaseRect, showsHandles, toRegion,
  type Drag, type HandleDir, type Point, type Rect,
} from './maskGeometry';
import './mask.css';

interface Snapshot { b64?: string; ox?: number; oy?: number }

const HINT = '按住鼠标左键拖拽，框出要识别的区域';

function viewSize() {
  return { width: window.innerWidth, height: window.innerHeight };
}

export default function MaskWin() {
  // Read once: the window is laid over one monitor and stays there.
  const [dpr] = useState(() => pixelRatio(window.devicePixelRatio));
  const [origin, setOrigin] = useState<Point>({ x: 0, y: 0 });
  const [background, setBackground] = useState<string | null>(null);
  const [rect, setRect] = useState<Rect | null>(null);
  const [view, setView] = useState(viewSize);
  // The drag lives in a ref: window listeners read it between renders.
  const drag = useRef<Drag>({ kind: 'none' });
  const rectRef = useRef<Rect | null>(null);
  const originRef = useRef(origin);
  originRef.current = origin;

  const put = useCallback((r: Rect | null) => {
    rectRef.current = r;
    setRect(r);
  }, []);

  useEffect(() => {
    let live = true;
    invoke<Snapshot>('wx_pick_get_snapshot').then((s) => {
      if (!live || !s) return;
      setOrigin({ x: Number(s.ox) || 0, y: Number(s.oy) || 0 });
      if (typeof s.b64 === 'string' && s.b64 !== '') setBackground(`data:image/png;base64,${s.b64}`);
    }, () => {
      /* black background, origin (0, 0) */
    });
    return () => {
      live = false;
    };
  }, []);

  const close = useCallback(() => {
    drag.current = { kind: 'none' };
    void closeMaskWindow();
  }, []);

  const confirm = useCallback(() => {
    const r = rectRef.current;
    if (!isSelection(r)) return;
    const region = toRegion(r, originRef.current, dpr);
    invoke('wx_mask_submit', { ...region }).catch(() => {
      /* the window stays; the user may try again or cancel */
    });
  }, [dpr]);

  useEffect(() => {
    const onMove = (e: MouseEvent) => {
      const r = dragRect(drag.current, { x: e.clientX, y: e.clientY }, viewSize());
      if (r) put(r);
    };
    const onUp = () => {
      if (drag.current.kind === 'none') return;
      put(releaseRect(drag.current, rectRef.current));
      drag.current = { kind: 'none' };
    };
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') {
        e.preventDefault();
        close();
      } else if (e.key === 'Enter') {
        e.preventDefault();
        confirm();
      }
    };
    const onMenu = (e: Event) => {
      e.preventDefault();
      close();
    };
    const onResize = () => setView(viewSize());
    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', onUp);
    window.addEventListener('keydown', onKey);
    window.addEventListener('contextmenu', onMenu);
    window.addEventListener('resize', onResize);
    return () => {
      window.removeEventListener('mousemove', onMove);
      window.removeEventListener('mouseup', onUp);
      window.removeEventListener('keydown', onKey);
      window.removeEventListener('contextmenu', onMenu);
      window.removeEventListener('resize', onResize);
    };
  }, [close, confirm, put]);

  // Presses on the page itself: left starts a new rectangle, right closes. The
  // rectangle, its handles, the bar and the hint stop their presses before here.
  const onPagePress = (e: ReactMouseEvent) => {
    if (e.button === 0) {
      drag.current = { kind: 'new', start: { x: e.clientX, y: e.clientY } };
      put({ x: e.clientX, y: e.clientY, w: 0, h: 0 });
    } else if (e.button === 2) {
      close();
    }
  };
  const onRectPress = (e: ReactMouseEvent) => {
    e.stopPropagation();
    const r = rectRef.current;
    if (r) drag.current = { kind: 'move', press: { x: e.clientX, y: e.clientY }, from: r };
  };
  const onHandlePress = (dir: HandleDir) => (e: ReactMouseEvent) => {
    e.stopPropagation();
    const r = rectRef.current;
    if (r) drag.current = { kind: 'resize', dir, from: r };
  };
  const stop = (e: ReactMouseEvent) => e.stopPropagation();

  const region = rect ? toRegion(rect, origin, dpr) : null;
  const sizeText = region ? `${region.w} × ${region.h}` : '';
  const selected = isSelection(rect);
  const pageStyle: CSSProperties = background ? { backgroundImage: `url("${background}")` } : {};
  const bar = selected && rect ? actionBarPlace(rect, view) : null;

  return (
    <div className="mask-page" style={pageStyle} onMouseDown={onPagePress}>
      {rect && rect.w >= 1 && rect.h >= 1 && (
        <div
          className="mask-rect"
          style={{ left: rect.x, top: rect.y, width: rect.w, height: rect.h }}
          onMouseDown={onRectPress}
        >
          <span className="mask-size">{sizeText}</span>
          {showsHandles(rect) &&
            HANDLES.map((h) => (
              <span
                key={h.dir}
                className={`mask-handle mask-handle-${h.dir}`}
                data-dir={h.dir}
                style={{ left: `${h.fx * 100}%`, top: `${h.fy * 100}%`, cursor: `${h.dir}-resize` }}
                onMouseDown={onHandlePress(h.dir)}
              />
            ))}
        </div>
      )}
      {bar && (
        <div className="mask-bar" style={{ left: bar.cx, top: bar.top }} onMouseDown={stop}>
          <span className="mask-bar-size">{sizeText}</span>
          <button type="button" className="mask-ok" title="确定" onClick={confirm}>✓</button>
          <button type="button" className="mask-cancel" onClick={close}>×</button>
        </div>
      )}
      {!selected && (
        <div className="mask-hint" onMouseDown={stop}>
          {HINT}
        </div>
      )}
    </div>
  );
}
