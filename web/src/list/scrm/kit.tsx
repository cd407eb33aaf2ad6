// The SCRM skin's display controls: panel, count line, search field, table,
// pager (shown only with more than one page), chip, filter tabs, dialog and
// labelled field. They render what they are given; the state lives in the
// engine's headless core.
import type { ReactNode } from 'react';
import { SCRM_PAGE_SIZE } from './format';
import { pageCount } from '../read';
import './scrm.css';

export function Panel({ title, note, actions, children }: { title?: ReactNode; note?: ReactNode; actions?: ReactNode; children?: ReactNode }) {
  return (
    <section className="scrm-panel">
      {(title || actions || note) && (
        <header className="scrm-panel-head">
          {title && <span className="scrm-panel-title">{title}</span>}
          {note && <span className="scrm-panel-note">{note}</span>}
          {actions && <span className="scrm-panel-actions">{actions}</span>}
        </header>
      )}
      {children}
    </section>
  );
}

export const CountLine = ({ count }: { count: number }) => <span className="scrm-count">{`共 ${count} 条`}</span>;

export function SearchBox({ value, placeholder, onChange, onEnter }: { value: string; placeholder: string; onChange(v: string): void; onEnter?(): void }) {
  return (
    <input className="scrm-search" value={value} placeholder={placeholder} onChange={(e) => onChange(e.target.value)}
      onKeyDown={(e) => { if (e.key === 'Enter') onEnter?.(); }} />
  );
}

export interface ScrmColumn<R> {
  title: string;
  render(row: R, index: number): ReactNode;
}

export function ScrmTable<R>({ columns, rows, rowKey, empty, loading }: {
  columns: readonly ScrmColumn<R>[]; rows: readonly R[]; rowKey(row: R, i: number): string | number; empty: ReactNode; loading?: boolean;
}) {
  return (
    <div>
      <table className="scrm-table">
        <thead><tr>{columns.map((c) => <th key={c.title}>{c.title}</th>)}</tr></thead>
        <tbody>
          {rows.map((r, i) => <tr key={rowKey(r, i)}>{columns.map((c) => <td key={c.title}>{c.render(r, i)}</td>)}</tr>)}
        </tbody>
      </table>
      {rows.length === 0 && <div className="scrm-empty">{loading ? '加载中…' : empty}</div>}
    </div>
  );
}

/** "上一页 n / N 下一页", only when the count fills more than one page. */
export function Pager({ count, page, onPage, size = SCRM_PAGE_SIZE, text }: { count: number; page: number; onPage(p: number): void; size?: number; text?(count: number, page: number, pages: number): string }) {
  const pages = pageCount(count, size);
  if (pages <= 1) return null;
  return (
    <nav className="scrm-pager" aria-label="pager">
      {text && <span>{text(count, page, pages)}</span>}
      <button type="button" className="scrm-btn" disabled={page <= 1} onClick={() => onPage(page - 1)}>上一页</button>
      {!text && <span>{page}{' / '}{pages}</span>}
      <button type="button" className="scrm-btn" disabled={page >= pages} onClick={() => onPage(page + 1)}>下一页</button>
    </nav>
  );
}

export const Chip = ({ on, children }: { on?: boolean; children: ReactNode }) => <span className={`scrm-chip${on ? ' on' : ''}`}>{children}</span>;

export function FilterTabs<V extends string>({ tabs, value, onChange }: { tabs: ReadonlyArray<[V, string]>; value: V; onChange(v: V): void }) {
  return (
    <span className="scrm-tabs" role="tablist">
      {tabs.map(([v, label]) => (
        <button key={v} type="button" role="tab" aria-selected={v === value} className={v === value ? 'on' : ''} onClick={() => onChange(v)}>{label}</button>
      ))}
    </span>
  );
}

export function Button({ children, onClick, primary, disabled }: { children: ReactNode; onClick(): void; primary?: boolean; disabled?: boolean }) {
  return <button type="button" className={`scrm-btn${primary ? ' scrm-primary' : ''}`} disabled={disabled} onClick={onClick}>{children}</button>;
}

export function LinkButton({ children, onClick, danger }: { children: ReactNode; onClick(): void; danger?: boolean }) {
  return <button type="button" className={`scrm-link${danger ? ' danger' : ''}`} onClick={onClick}>{children}</button>;
}

/** A dialog over a mask; the mask and "✕" close it unless told otherwise. */
export function Sheet({ title, width = 480, onClose, footer, children, maskCloses = true }: {
  title: ReactNode; width?: number; onClose(): void; footer?: ReactNode; children: ReactNode; maskCloses?: boolean;
}) {
  return (
    <div className="scrm-mask" onClick={(e) => { if (maskCloses && e.target === e.currentTarget) onClose(); }}>
      <div className="scrm-sheet" role="dialog" aria-label={typeof title === 'string' ? title : undefined} style={{ width }}>
        <div className="scrm-sheet-head"><span>{title}</span><button type="button" className="scrm-link" aria-label="关闭" onClick={onClose}>✕</button></div>
        {children}
        {footer && <div className="scrm-sheet-foot">{footer}</div>}
      </div>
    </div>
  );
}

export function Field({ label, children }: { label: ReactNode; children: ReactNode }) {
  return <label className="scrm-field"><span>{label}</span>{children}</label>;
}

export const Note = ({ children }: { children: ReactNode }) => <div className="scrm-note">{children}</div>;
