// Pieces shared by the marketing, group-buying and points lists: the shelf
// switch, the store's labels as a filter, the delete offered only when a row
// allows it, and a paged dialog of a row's sub-list (helpers, group members).
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState, type ReactNode } from 'react';
import { call } from '../../../list/backoffice/api';
import { Dialog, Pager } from '../../../list/backoffice/basic';
import { toListPage } from '../../../list/backoffice/format';
import type { DialogProps, FieldSpec, FilterDef, PageApi, Row, TagText } from '../../../list/definePage';
import { pageCount } from '../../../list/read';

export const text = (v: unknown) => (v === undefined || v === null ? '' : typeof v === 'object' ? JSON.stringify(v) : String(v));
/** A value or "--" when missing. */
export const dash = (v: unknown) => (v === undefined || v === null || v === '' ? '--' : text(v));

/** The 上架/下架 tag of a row; a click sends the opposite. */
export const shelf = (key: string, label: string, extra: Partial<FieldSpec> = {}): FieldSpec => ({
  key, label, type: 'switch', switch: { on: 1, off: 0, labels: ['上架', '下架'] }, ...extra,
});

export const tags = (table: Record<string, string | [string, string]>): Record<string, TagText> =>
  Object.fromEntries(Object.entries(table).map(([k, v]) => [k, typeof v === 'string' ? { text: v } : { text: v[0], color: v[1] }]));

/** The store's product labels as a select (page 1, 100 of them). */
export const labelFilter = (label = '商品标签'): FilterDef => ({
  kind: 'remoteSelect', key: 'mer_labels', label, all: '请选择',
  load: async () => toListPage<Row>(await call('workbench', { method: 'get', path: 'product/label/lst', params: { page: 1, limit: 100 } })).list
    .map((l) => ({ label: text(l.name ?? l.label_name), value: Number(l.id ?? l.product_label_id) })),
});

/** A "删除" offered only when the row allows it, else "--". */
export const deleteWhen = (allowed: (r: Row) => boolean, label = '删除') => (r: Row, page: PageApi): ReactNode => (allowed(r)
  ? <button type="button" className="bo-link danger" onClick={() => void page.store.getState().remove(r)}>{label}</button>
  : '--');

export interface SubListDef {
  title: string | ((row: Row) => string);
  /** Query values beyond the page and its size. */
  params?(row: Row): Record<string, unknown>;
  width?: number;
  path(row: Row): string;
  pageSize: number;
  columns: Array<{ title: string; cell(r: Row): ReactNode }>;
  empty?: string;
  /** Show the pager only with more than one page. */
  pagerWhenMany?: boolean;
}

/** A row's sub-list in a dialog, with its own pager. */
export function SubListDialog({ def, row, close, inline }: { def: SubListDef; /** Inside another dialog, under a heading. */ inline?: boolean } & Pick<DialogProps, 'row' | 'close'>) {
  const [n, setN] = useState(1);
  const [got, setGot] = useState<{ list: Row[]; count: number }>({ list: [], count: 0 });
  const [loading, setLoading] = useState(true);
  useEffect(() => {
    let live = true;
    setLoading(true);
    call('workbench', { method: 'get', path: def.path(row ?? {}), params: { ...def.params?.(row ?? {}), page: n, limit: def.pageSize } }).then(
      (r) => live && (setGot(toListPage<Row>(r)), setLoading(false)),
      () => live && setLoading(false),
    );
    return () => {
      live = false;
    };
  }, [def, row, n]);
  const last = pageCount(got.count, def.pageSize);
  const title = typeof def.title === 'function' ? def.title(row ?? {}) : def.title;
  const body = (
    <>
      <table className="bo-table">
        <thead><tr>{def.columns.map((c) => <th key={c.title}>{c.title}</th>)}</tr></thead>
        <tbody>
          {loading ? <tr><td className="bo-table-note" colSpan={def.columns.length}>加载中…</td></tr>
            : got.list.length === 0 ? <tr><td className="bo-table-note" colSpan={def.columns.length}>{def.empty ?? '暂无数据'}</td></tr>
              : got.list.map((r, i) => <tr key={i}>{def.columns.map((c) => <td key={c.title}>{c.cell(r)}</td>)}</tr>)}
        </tbody>
      </table>
      {def.pagerWhenMany && last <= 1 ? null : (
        <Pager total={got.count} page={n} pages={last} onPrev={() => setN((x) => Math.max(1, x - 1))} onNext={() => setN((x) => Math.min(last, x + 1))} />
      )}
    </>
  );
  if (inline) return <><h4>{title}</h4>{body}</>;
  return <Dialog title={title} width={def.width ?? 700} onClose={close}>{body}</Dialog>;
}

const two = (n: number) => String(n).padStart(2, '0');

/** A time as Y-M-D h:m:s: numbers above 10^12 are milliseconds, else seconds; anything else unchanged. */
export function stampText(v: unknown): string {
  const raw = typeof v === 'number' ? v : typeof v === 'string' && /^\d+$/.test(v.trim()) ? Number(v) : NaN;
  if (!Number.isFinite(raw)) return text(v);
  const d = new Date(raw > 1e12 ? raw : raw * 1000);
  if (Number.isNaN(d.getTime())) return text(v);
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ${two(d.getHours())}:${two(d.getMinutes())}:${two(d.getSeconds())}`;
}

export const avatar = (src: unknown) => (src ? <img className="bo-cell-img" src={text(src)} alt="" /> : null);
