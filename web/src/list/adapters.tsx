// Two older description shapes kept as thin adapters over the engine: the
// configured list page (`ConfigListPage`) and the configured statistics page
// (`StatsListPage`). Each turns its description into a `ListPageDef`; the
// engine does the loading, paging, filters and dialogs.
import './backoffice/backoffice.css';
import { createElement, useEffect, useState, type ReactNode } from 'react';
import { Dialog } from './backoffice/basic';
import type { ColumnDef, FilterDef, ListPageDef, Option, PageApi } from './definePage';
import type { Row, Values } from './listCore';
import { ListPage } from './ListPage';
import { show } from './valueTypes';
import { reportFailure, type Toast, type ToastKind } from '../core/toast';

export interface ConfigListDesc {
  key?: string;
  title: string;
  fetch(params: Values): Promise<unknown>;
  pageSize?: number;
  filters?: Array<{ key: string; label: string; type: 'input' | 'select' | 'range'; options?: Option[]; placeholder?: string }>;
  /** The chosen tab's value goes as `status`. */
  tabs?: Option[];
  staticParams?: Values;
  columns: Array<{ key: string; title: string; width?: number; align?: 'left' | 'center' | 'right'; render?(row: Row): ReactNode }>;
  /** Handlers are given the page's toast for their outcome texts. */
  actions?: Array<{ label: string; style?: 'ghost' | 'primary' | 'danger'; handler(row: Row, toast: (text: string, kind?: ToastKind) => void): unknown }>;
  showDetail?: boolean;
  toolbar?: Array<{ label: string; handler(): unknown }>;
  topToolbar?: ReactNode;
}

const HIDDEN_IN_DETAIL = new Set(['product', 'image', 'img', 'avatar', 'pics']);

function RowFacts({ title, row, onClose }: { title: string; row: Row; onClose(): void }) {
  return (
    <Dialog title={`${title} · 详情`} width={560} onClose={onClose}>
      <dl className="bo-detail">
        {Object.entries(row).filter(([k]) => !HIDDEN_IN_DETAIL.has(k)).map(([k, v]) => (
          <div className="bo-detail-row" key={k}><dt>{k}</dt><dd>{show(v)}</dd></div>
        ))}
      </dl>
    </Dialog>
  );
}

export function configListDef(d: ConfigListDesc): ListPageDef {
  const filters: FilterDef[] = (d.filters ?? []).map((f) =>
    f.type === 'select' ? { kind: 'select', key: f.key, label: f.label, options: [{ label: '全部', value: '' }, ...(f.options ?? [])] }
      : f.type === 'range' ? { kind: 'dateRange', key: f.key, label: f.label, encode: 'pair' }
        : { kind: 'text', key: f.key, label: f.label, placeholder: f.placeholder ?? '请输入' });
  const columns: ColumnDef[] = d.columns.map((c) => ({ title: c.title, key: c.key, width: c.width, align: c.align, type: c.render ? 'custom' : undefined, render: c.render ? (row) => c.render!(row) : undefined }));
  return {
    key: d.key ?? d.title,
    title: d.title,
    list: { path: d.fetch },
    idKeys: ['id'],
    pageSize: d.pageSize ?? 15,
    loose: true,
    staticParams: d.staticParams,
    filters,
    tabs: d.tabs ? { key: 'status', items: d.tabs } : undefined,
    columns,
    rowActions: [
      ...(d.showDetail === false ? [] : [{ label: '查看', run: { open: 'facts' } }]),
      ...(d.actions ?? []).map((a) => ({ label: a.label, danger: a.style === 'danger', run: (row: Row, page: PageApi) => a.handler(row, page.toast) })),
    ],
    tools: (d.toolbar ?? []).map((t) => ({ label: t.label, run: () => t.handler() })),
    dialogs: { facts: ({ row, close }) => (row ? <RowFacts title={d.title} row={row} onClose={close} /> : null) },
  };
}

export function ConfigListPage({ desc, toast }: { desc: ConfigListDesc; toast(text: string, kind?: ToastKind): void }) {
  const [def] = useState(() => configListDef(desc));
  return createElement(ListPage, { def, toast, header: desc.topToolbar ? <>{desc.topToolbar}</> : undefined });
}

export interface StatsListDesc {
  key?: string;
  title: string;
  fetchList(params: Values): Promise<unknown>;
  fetchDetail(id: unknown, where: Values): Promise<unknown>;
  filters?: Array<
    | { type: 'input'; key: string; label: string; placeholder?: string }
    | { type: 'select'; key: string; label: string; options: Option[] }
    | { type: 'prepend'; key: string; label: string; choices: Option[] }
    | { type: 'daterange'; key: string; label: string }
  >;
  /** Shapes the query before it is sent. */
  buildWhere?(params: Values): Values;
  columns: ColumnDef[];
  summary?: Array<{ label: string; key: string; prefix?: string }>;
  detailIdKey: string;
  detailColumns: ColumnDef[];
  extractRows?(detail: unknown): Row[];
  showHead?: boolean;
}

function StatsDetail({ d, row, close, toast }: { d: StatsListDesc; row: Row; close(): void; toast: Toast }) {
  const [detail, setDetail] = useState<unknown>(null);
  useEffect(() => {
    d.fetchDetail(row[d.detailIdKey], {}).then(setDetail, (e) => {
      setDetail(null);
      reportFailure(toast, e, '详情加载失败');
    });
    // One request per opened row; the toast may be a new function on every render.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [d, row]);
  const rows = d.extractRows ? d.extractRows(detail) : Array.isArray(detail) ? (detail as Row[]) : [];
  // Service staff carry `photo`, delivery people `avatar`.
  const photo = row.photo || row.avatar;
  const head = d.showHead !== false && (row.name || photo);
  return (
    <Dialog title={`${d.title} · 详情`} width={900} onClose={close}>
      {head ? (
        <div className="bo-stats-head">
          {photo ? <img src={show(photo)} alt="" width={48} height={48} /> : <span className="bo-stats-photo" />}
          <b>{show(row.name)}</b> <span>{show(row.phone)}</span>
        </div>
      ) : null}
      {d.summary ? (
        <div className="bo-summary">
          {d.summary.map((s) => <div className="bo-summary-card" key={s.key}><div className="bo-summary-label">{s.label}</div><div className="bo-summary-value">{s.prefix ?? ''}{Number(row[s.key] ?? 0).toFixed(2)}</div></div>)}
        </div>
      ) : null}
      <table className="bo-table">
        <thead><tr>{d.detailColumns.map((c) => <th key={c.title}>{c.title}</th>)}</tr></thead>
        <tbody>
          {rows.length === 0 ? <tr><td className="bo-table-note" colSpan={d.detailColumns.length}>暂无明细</td></tr>
            : rows.map((r, i) => <tr key={i}>{d.detailColumns.map((c) => <td key={c.title}>{c.render ? c.render(r, null as unknown as PageApi) : show(c.key ? r[c.key] : '')}</td>)}</tr>)}
        </tbody>
      </table>
    </Dialog>
  );
}

export function statsListDef(d: StatsListDesc): ListPageDef {
  const filters: FilterDef[] = (d.filters ?? []).map((f) =>
    f.type === 'select' ? { kind: 'select', key: f.key, label: f.label, options: f.options }
      : f.type === 'prepend' ? { kind: 'userSearch', key: f.key, label: f.label, choices: f.choices }
        : f.type === 'daterange' ? { kind: 'dateRange', key: f.key, label: f.label, encode: 'list' }
          : { kind: 'text', key: f.key, label: f.label, placeholder: f.placeholder });
  return {
    key: d.key ?? d.title,
    title: d.title,
    list: { path: (q) => d.fetchList(d.buildWhere ? d.buildWhere(q) : q) },
    idKeys: [d.detailIdKey, 'id'],
    pageSize: 15,
    loose: true,
    filters,
    columns: d.columns,
    rowActions: [{ label: '详情', run: { open: 'stats' } }],
    dialogs: { stats: ({ row, close, page }) => (row ? <StatsDetail d={d} row={row} close={close} toast={page.toast} /> : null) },
  };
}

export function StatsListPage({ desc, toast }: { desc: StatsListDesc; toast(text: string, kind?: ToastKind): void }) {
  const [def] = useState(() => statsListDef(desc));
  return createElement(ListPage, { def, toast });
}
