// A select whose popup lives in the document body, so that it is not clipped by
// scrolling panels and dialogs. Options come from `option` / `optgroup` children
// like a native select; onChange gets {target: {value, name}}.
import './backoffice.css';
import '../erp/erp.css';
import { Children, isValidElement, useCallback, useEffect, useLayoutEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { createPortal } from 'react-dom';

interface Opt { value: string; label: string; disabled: boolean }

const textOf = (node: ReactNode): string => {
  if (node === null || node === undefined || typeof node === 'boolean') return '';
  if (typeof node === 'string' || typeof node === 'number') return String(node);
  if (Array.isArray(node)) return node.map(textOf).join('');
  if (isValidElement(node)) return textOf((node.props as { children?: ReactNode }).children);
  return '';
};

export function optionsOf(children: ReactNode): Opt[] {
  const out: Opt[] = [];
  Children.forEach(children, (child) => {
    if (!isValidElement(child)) return;
    const p = child.props as { value?: unknown; children?: ReactNode; disabled?: boolean };
    if (child.type === 'optgroup') out.push(...optionsOf(p.children));
    else if (child.type === 'option') {
      const label = textOf(p.children);
      const value = p.value !== undefined && p.value !== null ? String(p.value) : label;
      out.push({ value, label: label || value, disabled: !!p.disabled });
    }
  });
  return out;
}

/** Where the popup goes, in window pixels (CSS px of the page). */
export function placePopup(btn: { top: number; bottom: number; left: number; right: number; width: number },
  popHeight: number | undefined, win: { width: number; height: number }, align?: string) {
  const width = Math.max(btn.width, 120);
  const height = popHeight || 220;
  const up = btn.bottom + height + 8 > win.height && btn.top - height - 8 > 0;
  const top = up ? btn.top - height - 4 : btn.bottom + 4;
  let left = align === 'right' ? btn.right - width : btn.left;
  left = Math.min(left, win.width - width - 8);
  left = Math.max(left, 8);
  return { top, left, width };
}

export interface DropdownSelectProps {
  value?: string | number;
  defaultValue?: string | number;
  onChange?(event: { target: { value: string; name?: string } }): void;
  disabled?: boolean;
  style?: CSSProperties;
  className?: string;
  name?: string;
  align?: string;
  children?: ReactNode;
}

export function DropdownSelect({ value, defaultValue, onChange, disabled, style, className, name, align, children }: DropdownSelectProps) {
  const options = optionsOf(children);
  const [inner, setInner] = useState<string>(() => String(defaultValue ?? options[0]?.value ?? ''));
  const [open, setOpen] = useState(false);
  const [pos, setPos] = useState<{ top: number; left: number; width: number } | null>(null);
  const btnRef = useRef<HTMLButtonElement>(null);
  const popRef = useRef<HTMLDivElement>(null);
  const shown = value !== undefined && value !== null ? String(value) : inner;
  const chosen = options.find((o) => o.value === shown);
  const { width = '100%', maxWidth, ...btnStyle } = style ?? {};
  const wrapClass = ['hv-sel-wrap', ...(className ?? '').split(/\s+/).filter((c) => c && c !== 'erp-inp' && c !== 'rt-inp')].join(' ');

  const place = useCallback(() => {
    const b = btnRef.current?.getBoundingClientRect();
    if (!b) return;
    setPos(placePopup(b, popRef.current?.offsetHeight, { width: window.innerWidth, height: window.innerHeight }, align));
  }, [align]);

  useLayoutEffect(() => {
    if (!open) return;
    place();
    const list = popRef.current?.querySelector('.hv-sel-list') as HTMLElement | null;
    const on = popRef.current?.querySelector('.hv-sel-opt.on') as HTMLElement | null;
    if (list && on) list.scrollTop = on.offsetTop - list.clientHeight / 2 + on.offsetHeight / 2;
  }, [open, place]);

  useEffect(() => {
    if (!open) return;
    const down = (e: MouseEvent) => {
      const t = e.target as Node;
      if (!btnRef.current?.contains(t) && !popRef.current?.contains(t)) setOpen(false);
    };
    const key = (e: KeyboardEvent) => e.key === 'Escape' && setOpen(false);
    window.addEventListener('mousedown', down);
    window.addEventListener('keydown', key);
    window.addEventListener('resize', place);
    window.addEventListener('scroll', place, true);
    return () => {
      window.removeEventListener('mousedown', down);
      window.removeEventListener('keydown', key);
      window.removeEventListener('resize', place);
      window.removeEventListener('scroll', place, true);
    };
  }, [open, place]);

  const choose = (o: Opt) => {
    if (o.disabled) return;
    setInner(o.value);
    setOpen(false);
    onChange?.({ target: { value: o.value, name } });
  };

  return (
    <span className={wrapClass} style={{ width, maxWidth }}>
      <button type="button" ref={btnRef} name={name} data-name={name} style={btnStyle}
        className={`hv-sel${open ? ' open' : ''}${disabled ? ' dis' : ''}${chosen ? '' : ' ph'}`}
        onClick={() => !disabled && setOpen((o) => !o)}>
        <span className="hv-sel-txt">{chosen?.label ?? options[0]?.label ?? ''}</span>
        <span className="hv-sel-arrow">▾</span>
      </button>
      {open ? createPortal(
        <div ref={popRef} className="hv-sel-pop" style={pos ? { position: 'fixed', top: pos.top, left: pos.left, width: pos.width } : { position: 'fixed', visibility: 'hidden' }}>
          <div className="hv-sel-list">
            {options.length === 0 ? <div className="hv-sel-empty">暂无选项</div> : options.map((o) => (
              <div key={o.value} role="option" aria-selected={o.value === shown}
                className={`hv-sel-opt${o.value === shown ? ' on' : ''}${o.disabled ? ' dis' : ''}`}
                onMouseDown={(e) => e.preventDefault()} onClick={() => choose(o)}>
                {o.label}{o.value === shown ? <span className="hv-sel-check">✓</span> : null}
              </div>
            ))}
          </div>
        </div>, document.body) : null}
    </span>
  );
}
