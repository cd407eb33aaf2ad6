// The display controls every ERP page shares: card, note, empty text, search
// field, table, selection bar, pager footer, status chip, stat grid, bar trend,
// and the dialog kit (dialog, labelled field, field row, hint, key–value lines).
// They render what they are given; the pages' state lives in the engine's cores.
import '../../assets/assets.css';
import { Modal } from 'antd';
import type { CSSProperties, KeyboardEvent, ReactNode } from 'react';
import { pagerWindow, toneOf } from './format';
import './erp.css';

export function Card({ icon, title, sub, actions, children, className }: {
  icon?: ReactNode; title?: ReactNode; sub?: ReactNode; actions?: ReactNode; children?: ReactNode; className?: string;
}) {
  return (
    <section className={`erp-card ${className ?? ''}`}>
      {(title || actions) && (
        <header className="erp-card-head">
          {icon && <span className="erp-card-icon">{icon}</span>}
          <div className="erp-card-titles">
            <div className="erp-card-title">{title}</div>
            {sub && <div className="erp-card-sub">{sub}</div>}
          </div>
          {actions && <div className="erp-card-actions">{actions}</div>}
        </header>
      )}
      {children}
    </section>
  );
}

export const Note = ({ children }: { children: ReactNode }) => <div className="erp-note">{children}</div>;
export const Empty = ({ text }: { text?: string }) => <div className="erp-empty">{text ?? '暂无数据'}</div>;

/** Width in em that shows the whole of `text`: a full-width character takes one em, others about half. */
export function textEm(text: string): number {
  let em = 0;
  for (const ch of text) em += /[\u2e80-\uffef]/.test(ch) ? 1 : 0.55;
  return Math.ceil(em) + 1;
}

export function SearchField({ value, onChange, placeholder, onEnter }: { value: string; onChange(v: string): void; placeholder: string; onEnter?(): void }) {
  return (
    <label className="erp-search">
      <span aria-hidden>⌕</span>
      <input value={value} placeholder={placeholder} style={{ width: `${Math.min(textEm(placeholder), 36)}em` }}
        onChange={(e) => onChange(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && onEnter?.()} />
    </label>
  );
}

export interface Column<R> {
  title: ReactNode;
  width?: number | string;
  className?: string;
  render(row: R, index: number): ReactNode;
}

export function ErpTable<R>({ columns, rows, rowKey, empty, minWidth = 900 }: {
  columns: readonly Column<R>[]; rows: readonly R[]; rowKey(row: R, i: number): string | number; empty?: string; minWidth?: number;
}) {
  return (
    <div className="erp-table-wrap">
      <table className="erp-table" style={{ minWidth }}>
        <thead>
          <tr>{columns.map((c, i) => <th key={i} style={{ width: c.width }} className={c.className}>{c.title}</th>)}</tr>
        </thead>
        <tbody>
          {rows.map((r, i) => (
            <tr key={rowKey(r, i)}>{columns.map((c, j) => <td key={j} className={c.className}>{c.render(r, i)}</td>)}</tr>
          ))}
        </tbody>
      </table>
      {rows.length === 0 && <Empty text={empty} />}
    </div>
  );
}

export function SelectionBar({ count, unit = '项', children }: { count: number; unit?: string; children: ReactNode }) {
  if (count <= 0) return null;
  return (
    <div className="erp-selbar" role="toolbar">
      <span>{`已选 ${count} ${unit}`}</span>
      <span className="erp-sep">|</span>
      {children}
    </div>
  );
}

/** The footer text a pager shows before its buttons. */
export function pagerText(total: number, page: number, pages: number, opts: { unit?: string; pageSize?: number; text?: string }): string {
  if (opts.text) return opts.text;
  if (opts.pageSize) return `共 ${total} ${opts.unit ?? '个商品'} · 每页 ${opts.pageSize} 条 · 第 ${page} / ${pages} 页`;
  return `共 ${total} 条 · ${page}/${pages} 页`;
}

export function PagerFooter({ total, page, pages, onPage, unit, pageSize, text }: {
  total: number; page: number; pages: number; onPage(p: number): void; unit?: string; pageSize?: number; text?: string;
}) {
  const last = Math.max(1, pages);
  return (
    <footer className="erp-pager">
      <span className="erp-pager-text">{pagerText(total, page, last, { unit, pageSize, text })}</span>
      <span className="erp-pager-nums">
        <button type="button" disabled={page <= 1} onClick={() => onPage(page - 1)}>上一页</button>
        {pagerWindow(page, last).map((c, i) =>
          c === 'gap' ? <span key={`g${i}`} className="erp-gap">…</span> : (
            <button type="button" key={c} className={c === page ? 'on' : ''} aria-current={c === page ? 'page' : undefined} onClick={() => onPage(c)}>{c}</button>
          ))}
        <button type="button" disabled={page >= last} onClick={() => onPage(page + 1)}>下一页</button>
      </span>
    </footer>
  );
}

export const StatusChip = ({ tone, children }: { tone?: string; children: ReactNode }) => (
  <span className={`erp-chip erp-chip-${toneOf(tone)}`}>{children}</span>
);

export interface Stat {
  label: string;
  value: ReactNode;
  unit?: string;
  note?: ReactNode;
  onClick?(): void;
}

const pressable = (run?: () => void) => run ? {
  role: 'button', tabIndex: 0, onClick: run,
  onKeyDown: (e: KeyboardEvent) => { if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); run(); } },
} : {};

export function StatGrid({ stats, columns }: { stats: readonly Stat[]; columns?: number }) {
  const style: CSSProperties | undefined = columns ? { gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))` } : undefined;
  return (
    <div className="erp-stats" style={style}>
      {stats.map((s) => (
        <div key={s.label} className={`erp-stat${s.onClick ? ' erp-click' : ''}`} {...pressable(s.onClick)}>
          <div className="erp-stat-label"><i className="erp-dot" />{s.label}</div>
          <div className="erp-stat-value hv-num">{s.value}{s.unit && <small> {s.unit}</small>}</div>
          {s.note !== undefined && <div className="erp-stat-note">{s.note}</div>}
        </div>
      ))}
    </div>
  );
}

export interface TrendPoint { label: string; value: number }

/** The bars of a trend in a 1000-wide box: equal slots, bars 60 % wide from 20 % of the slot. */
export function trendBars(points: readonly TrendPoint[], height: number) {
  const top = Math.max(1, ...points.map((p) => Math.abs(p.value)));
  const slot = 1000 / Math.max(1, points.length);
  return points.map((p, i) => {
    const h = Math.max(1, (Math.abs(p.value) / top) * (height - 24));
    return { x: i * slot + slot * 0.2, w: slot * 0.6, h, y: height - 4 - h, tip: `${p.label}: ${p.value}` };
  });
}

export function BarTrend({ points, height = 180 }: { points: readonly TrendPoint[]; height?: number }) {
  if (points.length === 0) return <Empty text="暂无趋势数据" />;
  return (
    <div className="erp-trend">
      <svg viewBox={`0 0 1000 ${height}`} preserveAspectRatio="none" width="100%" height={height}>
        {[0.25, 0.5, 0.75].map((f) => <line key={f} x1={0} x2={1000} y1={height * f} y2={height * f} className="erp-grid" />)}
        {trendBars(points, height).map((b, i) => (
          <rect key={i} x={b.x} y={b.y} width={b.w} height={b.h} opacity={0.85} className="erp-bar"><title>{b.tip}</title></rect>
        ))}
      </svg>
      <div className="erp-trend-labels"><span>{points[0].label}</span><span>{points[points.length - 1].label}</span></div>
    </div>
  );
}

export function ErpDialog({ open, title, width = 520, onClose, footer, children, okText, onOk, busy }: {
  open: boolean; title: ReactNode; width?: number; onClose(): void; footer?: ReactNode; children: ReactNode;
  okText?: string; onOk?(): void; busy?: boolean;
}) {
  return (
    <Modal
      open={open} title={title} width={width} onCancel={onClose} destroyOnClose maskClosable={false} className="erp-dialog"
      footer={footer !== undefined ? footer : onOk ? [
        <button key="c" type="button" className="erp-btn" onClick={onClose}>取消</button>,
        <button key="o" type="button" className="erp-btn erp-primary" disabled={busy} onClick={onOk}>{okText ?? '确定'}</button>,
      ] : null}
    >
      {children}
    </Modal>
  );
}

export function Field({ label, children, hint }: { label: ReactNode; children: ReactNode; hint?: ReactNode }) {
  return (
    <label className="erp-field">
      <span className="erp-field-label">{label}</span>
      {children}
      {hint && <span className="erp-hint">{hint}</span>}
    </label>
  );
}

export const FieldRow = ({ children, cols = 2 }: { children: ReactNode; cols?: number }) => (
  <div className="erp-field-row" style={{ gridTemplateColumns: `repeat(${cols}, minmax(0, 1fr))` }}>{children}</div>
);

export const Hint = ({ children }: { children: ReactNode }) => <div className="erp-hint">{children}</div>;

export function KV({ items }: { items: ReadonlyArray<[string, ReactNode]> }) {
  return (
    <dl className="erp-kv">
      {items.map(([k, v]) => <div key={k}><dt>{k}</dt><dd>{v === '' || v === null || v === undefined ? '—' : v}</dd></div>)}
    </dl>
  );
}

export { pressable };
