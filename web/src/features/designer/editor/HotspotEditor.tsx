// 编辑热区: areas drawn over the picture, each linked through LinkPicker.
import './designer.css';
import { useEffect, useRef, useState, type MouseEvent as ReactMouseEvent } from 'react';
import { alertBox } from '../../../desktop/browser';
import { areaFromDrag, finishRefusal, fitPicture, moveArea, nextArea, removeArea, resizeArea, type Area, type Size } from '../model/hotspot';
import { LinkPicker } from './LinkPicker';

const STEPS = ['添加热区', '调整热区大小及位置', '设置热区链接', '保存设置'];

interface Drag { kind: 'draw' | 'move' | 'size'; i: number; x: number; y: number; start: Area | null; now?: { x: number; y: number } }

export function HotspotEditor({ url, areas: initial, onClose, onDone }: { url: string; areas: Area[]; onClose(): void; onDone(areas: Area[]): void }) {
  const [areas, setAreas] = useState<Area[]>(initial);
  const [natural, setNatural] = useState<Size>({ w: 0, h: 0 });
  const [box, setBox] = useState<Size>({ w: 600, h: 500 });
  const [drag, setDrag] = useState<Drag | null>(null);
  const [linking, setLinking] = useState<number | null>(null);
  const stage = useRef<HTMLDivElement>(null);
  const pic = fitPicture(natural, box);

  useEffect(() => {
    const el = stage.current;
    if (!el) return;
    const measure = () => setBox({ w: el.clientWidth, h: el.clientHeight });
    measure();
    window.addEventListener('resize', measure);
    return () => window.removeEventListener('resize', measure);
  }, []);

  const point = (e: ReactMouseEvent) => {
    const r = (e.currentTarget as HTMLElement).closest('.dz-hs-pic')!.getBoundingClientRect();
    return { x: Math.round(e.clientX - r.left), y: Math.round(e.clientY - r.top) };
  };
  const end = () => {
    if (drag?.kind === 'draw' && drag.now) {
      const a = areaFromDrag(areas, drag, drag.now, pic);
      if (a) setAreas([...areas, a]);
    }
    setDrag(null);
  };
  const onMove = (e: ReactMouseEvent) => {
    if (!drag) return;
    const p = point(e);
    if (drag.kind === 'draw') return setDrag({ ...drag, now: p });
    const f = drag.kind === 'move' ? moveArea : resizeArea;
    setAreas(areas.map((a, j) => (j === drag.i && drag.start ? f(drag.start, p.x - drag.x, p.y - drag.y, pic) : a)));
  };
  const finish = () => {
    const refusal = finishRefusal(areas);
    if (refusal) return alertBox(refusal);
    onDone(areas);
  };
  const rect = drag?.kind === 'draw' && drag.now
    ? { left: Math.min(drag.x, drag.now.x), top: Math.min(drag.y, drag.now.y), width: Math.abs(drag.now.x - drag.x), height: Math.abs(drag.now.y - drag.y) }
    : null;

  return (
    <div className="dz-mask">
      <div className="dz-hotspot" role="dialog" aria-label="编辑热区">
        <div className="dz-dialog-title">
          编辑热区
          <button type="button" className="dz-x" aria-label="close" onClick={onClose}>×</button>
        </div>
        <ol className="dz-hs-steps">{STEPS.map((s, i) => <li key={s}><span>{i + 1}</span>{s}</li>)}</ol>
        <div className="dz-hs-body">
          <div className="dz-hs-stage" ref={stage}>
            <div
              className="dz-hs-pic"
              style={{ width: pic.w, height: pic.h }}
              onMouseDown={(e) => {
                if (e.button !== 0 || e.target !== e.currentTarget.querySelector('img')) return;
                e.preventDefault();
                const p = point(e);
                setDrag({ kind: 'draw', i: -1, x: p.x, y: p.y, start: null });
              }}
              onMouseMove={onMove}
              onMouseUp={end}
              onMouseLeave={end}
            >
              <img src={url} alt="" draggable={false} onLoad={(e) => setNatural({ w: e.currentTarget.naturalWidth, h: e.currentTarget.naturalHeight })} />
              {areas.map((a, i) => (
                <div
                  key={a.number}
                  className="dz-hs-area"
                  data-area={a.number}
                  style={{ left: a.starX, top: a.starY, width: a.areaWidth, height: a.areaHeight }}
                  onMouseDown={(e) => {
                    e.stopPropagation();
                    e.preventDefault();
                    const p = point(e);
                    setDrag({ kind: (e.target as HTMLElement).classList.contains('dz-hs-handle') ? 'size' : 'move', i, x: p.x, y: p.y, start: a });
                  }}
                  onDoubleClick={() => setLinking(i)}
                >
                  <span>{`热区 ${a.number}`}{a.link ? '(已设置)' : '(未设置)'}</span>
                  <button type="button" className="dz-hs-del" aria-label="remove" onMouseDown={(e) => e.stopPropagation()} onClick={() => setAreas(removeArea(areas, i))}>×</button>
                  <i className="dz-hs-handle" />
                </div>
              ))}
              {rect && <div className="dz-hs-draw" style={rect} />}
            </div>
          </div>
          <aside className="dz-hs-side">
            <div className="dz-hs-side-title">图片热区</div>
            <div className="dz-hs-tip">⚠ 双击设置热区</div>
            {areas.map((a, i) => (
              <div key={a.number} className="dz-row">
                <span className="dz-label">{`热区${a.number}`}</span>
                <input className="dz-input" readOnly value={a.link} placeholder="选择跳转链接" onClick={() => setLinking(i)} />
                <button type="button" className="dz-link" aria-label="link" onClick={() => setLinking(i)}>🔗</button>
                <button type="button" className="dz-link" aria-label="delete" onClick={() => setAreas(removeArea(areas, i))}>🗑</button>
              </div>
            ))}
            <button type="button" className="dz-add" onClick={() => setAreas([...areas, nextArea(areas, pic)])}>＋ 添加热区</button>
          </aside>
        </div>
        <div className="dz-dialog-foot">
          <button type="button" className="dz-btn primary" onClick={finish}>完成</button>
        </div>
      </div>
      {linking !== null && (
        <LinkPicker
          onClose={() => setLinking(null)}
          onPick={(l) => {
            setAreas(areas.map((a, j) => (j === linking ? { ...a, link: l.url } : a)));
            setLinking(null);
          }}
        />
      )}
    </div>
  );
}
