// The back office's small shared controls: dialog shell, pager, filter grid with
// label rows, switches, radio dot, check box and picture slot.
import './backoffice.css';
import type { CSSProperties, ReactNode } from 'react';

export function Dialog({ title, onClose, width = 520, footer, children }: {
  title: ReactNode; onClose(): void; width?: number; footer?: ReactNode; children?: ReactNode;
}) {
  return (
    <div className="bo-mask" onMouseDown={(e) => e.target === e.currentTarget && onClose()}>
      <div className="bo-dialog" role="dialog" style={{ width }}>
        <div className="bo-dialog-head">
          <span className="bo-dialog-title">{title}</span>
          <button type="button" className="bo-dialog-x" aria-label="close" onClick={onClose}>×</button>
        </div>
        <div className="bo-dialog-body">{children}</div>
        {footer ? <div className="bo-dialog-foot">{footer}</div> : null}
      </div>
    </div>
  );
}

/** A panel from the right over a mask; a click on the mask closes it. */
export function Drawer({ title, onClose, width = 640, footer, children }: {
  title: ReactNode; onClose(): void; width?: number; footer?: ReactNode; children?: ReactNode;
}) {
  return (
    <div className="bo-drawer-mask" onMouseDown={(e) => e.target === e.currentTarget && onClose()}>
      <div className="bo-drawer" role="dialog" aria-label={typeof title === 'string' ? title : undefined} style={{ width }}>
        <div className="bo-drawer-head"><span>{title}</span><button type="button" className="bo-dialog-x" aria-label="close" onClick={onClose}>×</button></div>
        <div className="bo-drawer-body">{children}</div>
        {footer ? <div className="bo-drawer-foot">{footer}</div> : null}
      </div>
    </div>
  );
}

export function Pager({ total, page, pages, onPrev, onNext }: {
  total: number; page: number; pages: number; onPrev(): void; onNext(): void;
}) {
  return (
    <div className="bo-pager">
      <span className="bo-pager-total">共 {total} 条</span>
      <button type="button" disabled={page <= 1} onClick={onPrev}>上一页</button>
      <span className="bo-pager-num">{page} / {pages}</span>
      <button type="button" disabled={page >= pages} onClick={onNext}>下一页</button>
    </div>
  );
}

export function FilterGrid({ children }: { children?: ReactNode }) {
  return <div className="bo-filter-grid">{children}</div>;
}

/** The label as shown before a field: one "：" whether or not the page's text ends with one. */
export function withColon(label: ReactNode): ReactNode {
  return typeof label === 'string' ? `${label.replace(/[：:]\s*$/, '')}：` : <>{label}：</>;
}

export function LabelRow({ label, children }: { label: ReactNode; children?: ReactNode }) {
  return (
    <label className="bo-label-row">
      <span className="bo-label">{withColon(label)}</span>
      <span className="bo-label-field">{children}</span>
    </label>
  );
}

export function ToggleSwitch({ on, onChange, disabled, title }: { on: boolean; onChange(next: boolean): void; disabled?: boolean; title?: string }) {
  return (
    <button type="button" role="switch" aria-checked={on} title={title} disabled={disabled}
      className={`bo-toggle${on ? ' on' : ''}`} onClick={() => onChange(!on)}>
      <span className="bo-toggle-knob" />
    </button>
  );
}

export function OnOffSwitch({ checked, onChange, disabled, labels = ['开启', '关闭'] }: {
  checked: boolean; onChange(next: boolean): void; disabled?: boolean; labels?: [string, string];
}) {
  return (
    <button type="button" role="switch" aria-checked={checked} disabled={disabled}
      className={`bo-onoff${checked ? ' on' : ''}`} onClick={() => onChange(!checked)}>
      <span className="bo-onoff-text">{checked ? labels[0] : labels[1]}</span>
      <span className="bo-toggle-knob" />
    </button>
  );
}

export function RadioDot({ checked, onChange, children }: { checked: boolean; onChange(): void; children?: ReactNode }) {
  return (
    <label className={`bo-radio${checked ? ' on' : ''}`}>
      <input type="radio" checked={checked} onChange={onChange} />
      <span className="bo-radio-dot" />
      {children}
    </label>
  );
}

export function CheckBox({ checked, onChange, children, indeterminate }: {
  checked: boolean; onChange(next: boolean): void; children?: ReactNode; indeterminate?: boolean;
}) {
  return (
    <label className={`bo-check${checked ? ' on' : ''}${indeterminate ? ' ind' : ''}`}>
      <input type="checkbox" checked={checked} onChange={(e) => onChange(e.target.checked)} />
      {children}
    </label>
  );
}

/** An 80 × 80 tile with the picture, or a camera sketch when there is none. */
export function ImageSlot({ src, onClick, style }: { src?: string; onClick?(): void; style?: CSSProperties }) {
  return (
    <button type="button" className="bo-image-slot" onClick={onClick} style={style}>
      {src ? <img src={src} alt="" /> : (
        <svg viewBox="0 0 24 24" width="28" height="28" aria-hidden="true">
          <path fill="none" stroke="#bbb" strokeWidth="1.5" d="M4 8h3l2-2h6l2 2h3v11H4z" />
          <circle cx="12" cy="13" r="3.5" fill="none" stroke="#bbb" strokeWidth="1.5" />
        </svg>
      )}
    </button>
  );
}
