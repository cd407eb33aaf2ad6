// Renders a declared list page over its headless core: the filter bar, tabs,
// toolbar, summary cards, the table with its row actions, the pager, the
// add/edit dialog and the detail dialog. Server texts are shown as text.
import { useEffect, useMemo, useState, type ReactNode } from 'react';
import { useStore } from 'zustand';
import { Dialog, FilterGrid, LabelRow, OnOffSwitch, Pager } from './backoffice/basic';
import { DateRangePicker } from './backoffice/DateRangePicker';
import { DropdownSelect } from './backoffice/DropdownSelect';
import { confirmBox, saveFile } from '../desktop/browser';
import { formatTime, rowId } from './backoffice/format';
import { tableCsv } from './csv';
import { compileSpec, type ColumnDef, type FilterDef, type ListPageDef, type Option, type PageApi, type PageDeps } from './definePage';
import { FormDialog } from './FormDialog';
import { createListCore, pages, type ListStore, type Row } from './listCore';
import { LIST_TEXTS } from './texts';

const show = (v: unknown): string => {
  if (v === undefined || v === null) return '';
  if (typeof v === 'object') return JSON.stringify(v);
  return String(v);
};

export const pick = (row: Row, key: string | undefined): unknown => {
  if (!key) return undefined;
  let cur: unknown = row;
  for (const part of key.split('.')) cur = cur && typeof cur === 'object' ? (cur as Row)[part] : undefined;
  return cur;
};

/** The text a column shows for a row (also the CSV cell). */
const valueOf = (col: ColumnDef, row: Row): unknown =>
  [col.key, ...(col.read ?? [])].map((k) => pick(row, k)).find((v) => v !== undefined && v !== null);

export function cellText(col: ColumnDef, row: Row): string {
  const v = valueOf(col, row);
  const blank = v === undefined || v === null || v === '';
  if (blank && col.kind !== 'switch') return col.fallback ?? '';
  switch (col.kind) {
    case 'money': return `¥${Number(v || 0).toFixed(2)}`;
    case 'time': return formatTime(v);
    case 'tag': return col.tags?.[show(v)]?.text ?? show(v);
    case 'switch': return col.switch ? (v === col.switch.on || show(v) === show(col.switch.on) ? col.switch.labels[0] : col.switch.labels[1]) : show(v);
    default: return show(v);
  }
}

function Cell({ col, row, page }: { col: ColumnDef; row: Row; page: PageApi }) {
  if (col.render) return <>{col.render(row, page)}</>;
  if (col.kind === 'image') {
    const src = show(valueOf(col, row));
    return src ? <img className="bo-cell-img" src={src} alt="" /> : <>{col.fallback ?? ''}</>;
  }
  if (col.kind === 'switch' && col.switch) {
    const sw = col.switch;
    const on = show(valueOf(col, row)) === show(sw.on);
    const flip = () => void page.store.getState().toggle(row, on ? sw.off : sw.on);
    if (sw.look === 'toggle') return <OnOffSwitch checked={on} labels={sw.labels} onChange={flip} />;
    return <button type="button" className={`bo-link${on ? ' on' : ' off'}`} onClick={flip}>{cellText(col, row)}</button>;
  }
  if (col.kind === 'tag') {
    const tag = col.tags?.[show(valueOf(col, row))];
    return <span className="bo-tag" style={tag?.color ? { color: tag.color } : undefined}>{cellText(col, row)}</span>;
  }
  return <>{cellText(col, row)}</>;
}

function FilterField({ f, store }: { f: FilterDef; store: ListStore }) {
  const edited = useStore(store, (s) => s.edited);
  const set = store.getState().setFilter;
  const enter = (e: React.KeyboardEvent) => e.key === 'Enter' && void store.getState().search();
  const [remote, setRemote] = useState<Option[]>([]);
  useEffect(() => {
    if (f.kind === 'remoteSelect') f.load().then(setRemote, () => setRemote([]));
  }, [f]);
  const v = edited[f.key];
  switch (f.kind) {
    case 'text':
      return <input name={f.key} value={show(v)} placeholder={f.placeholder} onChange={(e) => set(f.key, e.target.value)} onKeyDown={enter} />;
    case 'select':
    case 'remoteSelect': {
      const opts = f.kind === 'select' ? f.options : [{ label: f.all ?? LIST_TEXTS.all, value: '' }, ...remote];
      return (
        <DropdownSelect name={f.key} value={show(v)} onChange={(e) => set(f.key, e.target.value)}>
          {opts.map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
        </DropdownSelect>
      );
    }
    case 'dateRange':
      return <DateRangePicker value={Array.isArray(v) ? (v as string[]) : ['', '']} onChange={(r) => set(f.key, r)} />;
    case 'userSearch': {
      const by = show(edited[`${f.key}.by`] ?? f.choices[0]?.value);
      const label = f.choices.find((c) => show(c.value) === by)?.label ?? '';
      return (
        <span className="bo-user-search">
          <DropdownSelect name={`${f.key}.by`} value={by} style={{ width: 96 }} onChange={(e) => set(`${f.key}.by`, e.target.value)}>
            {f.choices.map((c) => <option key={c.value} value={c.value}>{c.label}</option>)}
          </DropdownSelect>
          <input name={f.key} value={show(v)} placeholder={`${f.placeholderPrefix ?? '请输入'}${label}`} onChange={(e) => set(f.key, e.target.value)} onKeyDown={enter} />
        </span>
      );
    }
  }
  return null;
}

function saveCsv(def: ListPageDef, rows: Row[]) {
  const cols = def.columns.filter((c) => c.key && c.kind !== 'image');
  const blob = tableCsv(cols.map((c) => c.title), rows.map((r) => cols.map((c) => cellText(c, r))));
  saveFile(blob, def.export?.filename ?? `${def.key}.csv`, blob.type);
}

/** Creates the core of a definition for the life of the component and loads it once. */
export function useListPage(def: ListPageDef, deps: PageDeps): PageApi {
  const api = useMemo<PageApi>(() => {
    const store = createListCore(compileSpec(def, deps));
    return { store, def, toast: deps.toast, confirm: deps.confirm, reload: () => store.getState().load() };
    // The definition is a constant of the page; deps are read through the compiled core settings.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [def]);
  useEffect(() => {
    void api.store.getState().load();
  }, [api]);
  return api;
}

export function ListPage({ def, toast, confirm = confirmBox, header }: {
  def: ListPageDef; toast(text: string): void; confirm?(q: string): boolean; header?: ReactNode;
}) {
  const page = useListPage(def, { toast, confirm });
  const { store } = page;
  const rows = useStore(store, (s) => s.rows);
  const total = useStore(store, (s) => s.total);
  const current = useStore(store, (s) => s.page);
  const pageSize = useStore(store, (s) => s.pageSize);
  const loading = useStore(store, (s) => s.loading);
  const busy = useStore(store, (s) => s.busy);
  const dialog = useStore(store, (s) => s.dialog);
  const tab = useStore(store, (s) => s.tab);
  const checked = useStore(store, (s) => s.checked);
  const applied = useStore(store, (s) => s.applied);
  const core = store.getState();
  const [summary, setSummary] = useState<Row | null>(null);
  useEffect(() => {
    if (!def.summary) return;
    def.summary.load(applied).then(setSummary, () => setSummary(null));
  }, [def.summary, applied]);

  const builtin = (name: string, row: Row | null) => {
    if (name === 'add') core.open('form', null);
    else if (name === 'edit') core.open('form', row);
    else if (name === 'detail') core.open('detail', row);
    else if (name === 'delete' && row) void core.remove(row);
    else if (name === 'export') saveCsv(def, rows);
  };
  const hasActions = (def.rowActions ?? []).length > 0;
  const columnCount = def.columns.length + (hasActions ? 1 : 0) + (def.selection ? 1 : 0);
  const ids = rows.map((r) => rowId(r, def.idKeys));
  const allChecked = ids.length > 0 && ids.every((id) => id !== undefined && checked.includes(id));

  return (
    <div className="bo-page" data-page={def.key}>
      {header ?? (def.title ? <div className="bo-page-title">{def.title}</div> : null)}
      {def.filters && def.filters.length > 0 ? (
        <div className="bo-filter-bar">
          <FilterGrid>
            {def.filters.map((f) => <LabelRow key={f.key} label={f.label}><FilterField f={f} store={store} /></LabelRow>)}
          </FilterGrid>
          <div className="bo-filter-buttons">
            <button type="button" className="bo-btn primary" onClick={() => void core.search()}>{LIST_TEXTS.search}</button>
            <button type="button" className="bo-btn" onClick={() => void core.reset()}>{LIST_TEXTS.reset}</button>
          </div>
        </div>
      ) : null}
      {def.tabs ? (
        <div className="bo-tabs">
          {def.tabs.items.map((t) => (
            <button type="button" key={t.value} className={`bo-tab${t.value === tab ? ' on' : ''}`} onClick={() => void core.setTab(t.value)}>{t.label}</button>
          ))}
        </div>
      ) : null}
      {def.summary && summary ? (
        <div className="bo-summary">
          {def.summary.items.map((it) => (
            <div className="bo-summary-card" key={it.key}>
              <div className="bo-summary-label">{it.label}</div>
              <div className="bo-summary-value">{it.prefix ?? ''}{Number(summary[it.key] ?? 0).toFixed(it.decimals ?? 2)}</div>
            </div>
          ))}
        </div>
      ) : null}
      {def.toolbar && def.toolbar.length > 0 ? (
        <div className="bo-toolbar">
          {def.toolbar.map((t) => (
            <button type="button" key={t.label} className={`bo-btn${t.primary ? ' primary' : ''}`} disabled={busy}
              onClick={() => (typeof t.run === 'string' ? builtin(t.run, null) : void core.run(() => (t.run as (p: PageApi) => unknown)(page)))}>
              {t.label}
            </button>
          ))}
        </div>
      ) : null}
      {def.selection && checked.length > 0 ? (
        <div className="bo-selbar">
          <span>{LIST_TEXTS.selected[0]} {checked.length} {LIST_TEXTS.selected[1]}</span>
          <button type="button" className="bo-selbar-x" onClick={() => core.clearChecked()}>×</button>
        </div>
      ) : null}
      <table className="bo-table">
        <thead>
          <tr>
            {def.selection ? <th className="bo-check-cell"><input type="checkbox" checked={allChecked} onChange={() => core.toggleAllChecked()} /></th> : null}
            {def.columns.map((c) => <th key={c.title} style={{ width: c.width, textAlign: c.align }}>{c.title}</th>)}
            {hasActions ? <th>{LIST_TEXTS.actions}</th> : null}
          </tr>
        </thead>
        <tbody>
          {loading ? (
            <tr><td className="bo-table-note" colSpan={columnCount}>{LIST_TEXTS.loading}</td></tr>
          ) : rows.length === 0 ? (
            <tr><td className="bo-table-note" colSpan={columnCount}>{def.empty ?? LIST_TEXTS.empty}</td></tr>
          ) : rows.map((row, i) => {
            const id = ids[i];
            return (
              <tr key={String(id ?? i)} data-id={String(id ?? '')}>
                {def.selection ? (
                  <td className="bo-check-cell">
                    <input type="checkbox" checked={id !== undefined && checked.includes(id)} onChange={() => id !== undefined && core.toggleChecked(id)} />
                  </td>
                ) : null}
                {def.columns.map((c) => <td key={c.title} style={{ textAlign: c.align }}><Cell col={c} row={row} page={page} /></td>)}
                {hasActions ? (
                  <td className="bo-actions">
                    {(def.rowActions ?? []).filter((a) => !a.show || a.show(row)).map((a, k) => (
                      <span key={a.label}>
                        {k > 0 && def.actionSeparator ? <span className="bo-sep">{def.actionSeparator}</span> : null}
                        <button type="button" className={`bo-link${a.danger ? ' danger' : ''}`} disabled={busy}
                          onClick={() => (typeof a.run === 'string' ? builtin(a.run, row) : void core.run(() => (a.run as (r: Row, p: PageApi) => unknown)(row, page)))}>
                          {a.label}
                        </button>
                      </span>
                    ))}
                  </td>
                ) : null}
              </tr>
            );
          })}
        </tbody>
      </table>
      <Pager total={total} page={current} pages={pages(total, pageSize)}
        onPrev={() => void core.setPage(current - 1)} onNext={() => void core.setPage(current + 1)} />
      {dialog?.kind === 'form' && def.form ? (
        <FormDialog form={def.form} row={dialog.row} busy={busy} onSave={(v) => void core.save(v)} onCancel={() => core.close()} />
      ) : null}
      {dialog?.kind === 'detail' && def.detail && dialog.row ? (
        <Dialog title={typeof def.detail.title === 'function' ? def.detail.title(dialog.row) : def.detail.title} width={def.detail.width} onClose={() => core.close()}>
          <dl className="bo-detail">
            {def.detail.items.map((it) => {
              const v = it.render ? it.render(dialog.row!) : show(pick(dialog.row!, it.key));
              return (
                <div className="bo-detail-row" key={it.label}>
                  <dt>{it.label}</dt>
                  <dd>{v === '' || v === undefined || v === null ? def.detail!.empty ?? '--' : v}</dd>
                </div>
              );
            })}
          </dl>
        </Dialog>
      ) : null}
    </div>
  );
}
