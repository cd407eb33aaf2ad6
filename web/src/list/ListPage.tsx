// Renders a declared back-office list page over its headless core. The flow
// the three skins share (filters → search, reload, the pager, dialogs opened by
// name) is ./useDeclaredList.ts; this adds the back office's parts and extras:
// the filter bar, tabs with their counts, toolbar and batch actions, summary
// cards, the selection bar, the table (tree rows, expandable rows, row actions
// and the "更多▾" menu), the add/edit dialog or the rule form, the detail
// dialog and the confirmation dialog. Cells and editors come from the value
// types; server texts are shown as text.
import './backoffice/backoffice.css';
import { message } from 'antd';
import { useEffect, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { useStore } from 'zustand';
import { Dialog, FilterGrid, LabelRow, Pager } from './backoffice/basic';
import { DateRangePicker } from './backoffice/DateRangePicker';
import { DropdownSelect } from './backoffice/DropdownSelect';
import { confirmBox, saveFile } from '../desktop/browser';
import { backOfficeClient } from './backoffice/client';
import { rowId } from './read';
import { tableCsv } from './csv';
import {
  columnTitle, columnsFor, compileSpec, filterQuery, type ActionDef, type BatchDef, type ColumnDef, type DetailDef, type FilterDef, type ListPageDef, type Option, type PageApi, type PageDeps, type RowActionDef,
} from './definePage';
import { FormDialog } from './FormDialog';
import { RuleFormDialog } from './RuleFormDialog';
import type { ListStore, Row, RowId, Tone } from './listCore';
import { useListCore } from './useList';
import { listControls, useDeclaredList } from './useDeclaredList';
import { restResource } from './rest';
import { menuPlace } from './menuPlace';
import { LIST_TEXTS } from './texts';
import { visibleTreeRows, parentIds } from './tree';
import { pick, show, typedCell, typedText, valueType } from './valueTypes';
import type { ToastKind } from '../core/toast';

export { pick };

/** The value a column shows for a row. */
const valueOf = (col: { key?: string; read?: string[] }, row: Row): unknown =>
  [col.key, ...(col.read ?? [])].map((k) => pick(row, k)).find((v) => v !== undefined && v !== null);

const fieldOf = (col: ColumnDef) => ({ ...col, key: col.key ?? col.title });

/** The text a column shows for a row (also the CSV cell and the detail row). */
export const cellText = (col: ColumnDef, row: Row): string => typedText(col.type, valueOf(col, row), fieldOf(col));

function Cell({ col, row, page }: { col: ColumnDef; row: Row; page: PageApi }) {
  if (col.render) return <>{col.render(row, page)}</>;
  return <>{typedCell(col.type, { value: valueOf(col, row), row, field: fieldOf(col), toggle: (next) => void page.store.getState().toggle(row, next) })}</>;
}

function FilterField({ f, store }: { f: FilterDef; store: ListStore }) {
  const edited = useStore(store, (s) => s.edited);
  const { setFilter, search } = listControls(store);
  const set = (key: string, value: unknown) => setFilter(key, value, f.live === true);
  const enter = (e: React.KeyboardEvent) => e.key === 'Enter' && void search();
  const [remote, setRemote] = useState<Option[]>([]);
  const [chipCounts, setChipCounts] = useState<Record<string, number>>({});
  useEffect(() => {
    if (f.kind === 'remoteSelect') f.load().then(setRemote, () => setRemote([]));
    if (f.kind === 'chips' && f.counts) f.counts().then(setChipCounts, () => undefined);
  }, [f]);
  const v = edited[f.key];
  switch (f.kind) {
    case 'chips':
      return (
        <span className="bo-chips">
          {f.options.map((o) => {
            const n = chipCounts[show(o.value)];
            return (
              <button type="button" key={o.value} className={`bo-chip${show(o.value) === show(v) ? ' on' : ''}`}
                onClick={() => (set(f.key, o.value), void search())}>
                {o.label}{n !== undefined ? ` (${n})` : ''}
              </button>
            );
          })}
        </span>
      );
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
          <input name={f.key} value={show(v)} placeholder={f.placeholder ?? `${f.placeholderPrefix ?? '请输入'}${label}`} onChange={(e) => set(f.key, e.target.value)} onKeyDown={enter} />
        </span>
      );
    }
  }
  return null;
}

function saveCsv(def: ListPageDef, rows: Row[]) {
  const cols = def.columns.filter((c) => c.key && c.type !== 'image' && !valueType(c.type).secret);
  const blob = tableCsv(cols.map((c) => c.title), rows.map((r) => cols.map((c) => cellText(c, r))));
  saveFile(blob, def.export?.filename ?? `${def.key}.csv`, blob.type);
}

/** Creates the core of a definition for the life of the component and loads it once. */
export function useListPage(def: ListPageDef, deps: PageDeps): PageApi {
  // The definition is a constant of the page; deps are read through the compiled core settings,
  // and the toast and confirmation handed with the first render are the page's.
  const store = useListCore(() => compileSpec(def, deps, backOfficeClient), [def]);
  // eslint-disable-next-line react-hooks/exhaustive-deps
  return useMemo<PageApi>(() => ({ store, def, toast: deps.toast, confirm: deps.confirm, reload: () => store.getState().load() }), [store]);
}

/** A question answered by the page's own dialog. */
interface Ask {
  question: string;
  answer(yes: boolean): void;
}

export function ConfirmDialog({ ask, look }: { ask: Ask; look?: ListPageDef['confirmDialog'] }) {
  const footer = (
    <>
      <button type="button" className="bo-btn" onClick={() => ask.answer(false)}>{LIST_TEXTS.cancel}</button>
      <button type="button" className={`bo-btn ${look?.danger ? 'danger' : 'primary'}`} onClick={() => ask.answer(true)}>{look?.ok ?? LIST_TEXTS.ok}</button>
    </>
  );
  return <Dialog title={look?.title ?? LIST_TEXTS.confirmTitle} width={400} onClose={() => ask.answer(false)} footer={footer}><div className="bo-confirm">{ask.question}</div></Dialog>;
}

function MoreMenu({ label, items, onPick, busy }: { label?: string; items: ActionDef[]; onPick(a: ActionDef): void; busy: boolean }) {
  const [open, setOpen] = useState(false);
  const [at, setAt] = useState<{ top: number; left: number } | null>(null);
  const link = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLSpanElement>(null);
  useEffect(() => {
    if (!open) return;
    const close = () => setOpen(false);
    document.addEventListener('mousedown', close);
    // The menu is placed against the window, so a scroll or a resize would leave it behind.
    window.addEventListener('scroll', close, true);
    window.addEventListener('resize', close);
    return () => {
      document.removeEventListener('mousedown', close);
      window.removeEventListener('scroll', close, true);
      window.removeEventListener('resize', close);
    };
  }, [open]);
  useLayoutEffect(() => {
    if (!open || !link.current || !menu.current) return setAt(null);
    const r = link.current.getBoundingClientRect();
    setAt(menuPlace(r, { width: menu.current.offsetWidth, height: menu.current.offsetHeight }, { width: window.innerWidth, height: window.innerHeight }));
  }, [open]);
  if (items.length === 0) return null;
  return (
    <span className="bo-more">
      <button type="button" ref={link} className="bo-link" disabled={busy} onClick={() => setOpen((o) => !o)}>{label ?? LIST_TEXTS.more}</button>
      {open ? createPortal(
        // In the body, so no scrolling panel or stacking context of the table clips it.
        <span className="bo-more-menu" role="menu" ref={menu} onMouseDown={(e) => e.stopPropagation()}
          style={{ position: 'fixed', top: at?.top ?? 0, left: at?.left ?? 0, right: 'auto', zIndex: 1100, visibility: at ? 'visible' : 'hidden' }}>
          {items.map((a) => (
            <button type="button" role="menuitem" key={a.label} className={`bo-more-item${a.danger ? ' danger' : ''}`} onClick={() => (setOpen(false), onPick(a))}>{a.label}</button>
          ))}
        </span>,
        document.body,
      ) : null}
    </span>
  );
}

export function DetailDialog({ detail, row, onClose }: { detail: DetailDef; row: Row; onClose(): void }) {
  return (
    <Dialog title={typeof detail.title === 'function' ? detail.title(row) : detail.title} width={detail.width} onClose={onClose}>
      <dl className="bo-detail">
        {detail.items.map((it) => {
          const col: ColumnDef = { ...it, title: it.label, type: it.kind };
          const v = it.render ? it.render(row) : valueType(it.kind).secret ? '' : it.kind ? cellText(col, row) : show(pick(row, it.key));
          return (
            <div className="bo-detail-row" key={it.label}>
              <dt>{it.label}</dt>
              <dd>{v === '' || v === undefined || v === null ? detail.empty ?? '--' : v}</dd>
            </div>
          );
        })}
      </dl>
    </Dialog>
  );
}

export interface ListPageProps {
  def: ListPageDef;
  toast(text: string, kind?: ToastKind): void;
  confirm?(q: string): boolean | Promise<boolean>;
  header?: ReactNode;
  /** The workbench's selection, for `selection: "workbench"`. */
  setSelected?(updater: (prev: Set<number>) => Set<number>): void;
  /** The workbench's AI entry and selection clearing, for the selection bar. */
  onAskAi?(count: number): void;
  onClearSel?(): void;
}

export function ListPage({ def, toast, confirm, header, setSelected, onAskAi, onClearSel }: ListPageProps) {
  const [ask, setAsk] = useState<Ask | null>(null);
  const sink = def.messages === 'message'
    ? (t: string, tone?: Tone) => void message.open({ type: tone ?? 'info', content: t })
    : (t: string, tone?: Tone) => toast(t, tone);
  const ask1 = (question: string) => new Promise<boolean>((resolve) => setAsk({ question, answer: (yes) => (setAsk(null), resolve(yes)) }));
  const confirmer = confirm ?? (def.confirmStyle === 'dialog' ? ask1 : confirmBox);
  const page = useListPage(def, { toast: sink, confirm: confirmer });
  return (
    <>
      <ListView page={page} header={header} setSelected={setSelected} onAskAi={onAskAi} onClearSel={onClearSel} />
      {ask ? <ConfirmDialog ask={ask} look={def.confirmDialog} /> : null}
    </>
  );
}

/** The page of a core made elsewhere (the list page, a picker dialog). */
export function ListView({ page, header, setSelected, onAskAi, onClearSel, picking }: {
  page: PageApi; header?: ReactNode; setSelected?: ListPageProps['setSelected']; onAskAi?: ListPageProps['onAskAi']; onClearSel?: ListPageProps['onClearSel'];
  /** Inside a picker: check boxes, no toolbar, row actions or dialogs. */
  picking?: boolean;
}) {
  const def: ListPageDef = picking ? { ...page.def, selection: true, tools: [], batch: [], rowActions: [], expand: undefined } : page.def;
  const sink = page.toast;
  const confirmer = page.confirm;
  const { store } = page;
  const list = useDeclaredList(store);
  const { rows, total, page: current, pages, loading, dialog, applied } = list;
  // The core's own actions (save, delete, switches, page actions) keep its busy flag.
  const busy = useStore(store, (s) => s.busy);
  const tab = useStore(store, (s) => s.tab);
  const counts = useStore(store, (s) => s.counts);
  const tabNames = useStore(store, (s) => s.tabNames);
  const checked = useStore(store, (s) => s.checked);
  const expanded = useStore(store, (s) => s.expanded);
  const core = store.getState();
  const idOf = (r: Row) => rowId(r, def.idKeys);
  const reply = useStore(store, (s) => s.reply);
  const loadError = useStore(store, (s) => s.loadError);
  const [loaded, setLoaded] = useState<unknown>(null);
  const base = page.def;
  // With `withList`, each end of a list load asks again.
  const listLoading = base.summary?.withList ? loading : false;
  useEffect(() => {
    if (!base.summary?.load || listLoading) return;
    let live = true;
    base.summary.load(filterQuery(base, applied)).then((d) => live && setLoaded(d), () => live && setLoaded(null));
    return () => {
      live = false;
    };
  }, [base, applied, listLoading]);
  const summary = base.summary?.fromReply ? (reply === null ? null : base.summary.fromReply(reply)) : loaded;
  useEffect(() => {
    if (def.tree?.expandAll) core.setExpanded(parentIds(rows, idOf, def.tree.children));
    // Expanded once per load of the rows.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [rows]);
  // The workbench hands a new setter with every render of its own; following it would make each
  // mirrored choice re-render the workbench and mirror again, so only a change of the choice is sent.
  const mirror = useRef(setSelected);
  mirror.current = setSelected;
  useEffect(() => {
    if (def.selection === 'workbench') mirror.current?.(() => new Set(checked.map(Number).filter(Number.isFinite)));
  }, [def.selection, checked]);

  const openDetail = (row: Row) => {
    const id = idOf(row);
    if (!def.detail?.load || !def.list.resource || id === undefined) return list.open('detail', row);
    const r = restResource({ family: def.list.family, ...def.list.resource });
    void core.run(async () => {
      const rec = await r.detail(id);
      list.open('detail', rec && typeof rec === 'object' ? { ...row, ...(rec as Row) } : row);
    }, { reload: false });
  };
  const builtin = (name: string, row: Row | null) => {
    if (name === 'add') list.open('form', null);
    else if (name === 'edit') list.open('form', row);
    else if (name === 'detail' && row) openDetail(row);
    else if (name === 'delete' && row) void core.remove(row);
    else if (name === 'export') saveCsv(def, rows);
  };
  const runRow = (a: ActionDef, row: Row) => {
    const r = a.run;
    if (typeof r === 'string') builtin(r, row);
    else if (typeof r === 'object') list.open(typeof r.open === 'function' ? r.open(row) : r.open, row);
    else void core.run(() => r(row, page));
  };
  const clickRow = (e: React.MouseEvent, row: Row) => {
    // Buttons, links and check boxes inside the row keep their own meaning.
    if ((e.target as HTMLElement).closest('button, a, input, label')) return;
    const r = def.rowClick!;
    if (typeof r === 'string') builtin(r, row);
    else list.open(r.open, row);
  };
  const runBatch = async (b: BatchDef) => {
    const r = b.run;
    if (typeof r === 'object') return list.open(r.open, null);
    if (b.question && !(await confirmer(b.question))) return;
    void core.runOnChecked((ids, picked) => r(ids, picked, page), { failure: b.failure });
  };
  const barBatch = def.selectionBar?.batch ? def.batch?.find((b) => b.label === def.selectionBar!.batch) : undefined;
  const actions = def.rowActions ?? [];
  const hasActions = actions.length > 0;
  const expander = !!def.expand || !!def.tree;
  const columns = columnsFor(def, tab);
  const columnCount = columns.length + (hasActions ? 1 : 0) + (def.selection ? 1 : 0) + (def.expand ? 1 : 0);
  const shown = def.tree ? visibleTreeRows(rows, expanded, idOf, def.tree.children) : rows.map((row) => ({ row, depth: 0, hasChildren: !!def.expand, open: false }));
  const pageIds = rows.map(idOf);
  const allChecked = pageIds.length > 0 && pageIds.every((id) => id !== undefined && checked.includes(id));
  const isOpen = (id: RowId | undefined) => id !== undefined && expanded.includes(id);

  const rowActionCell = (row: Row) => {
    const visible = actions.filter((a) => 'more' in a || !a.show || a.show(row));
    return (
      <td className="bo-actions">
        {visible.map((a: RowActionDef, k) => (
          <span key={'more' in a ? `more${k}` : a.label}>
            {k > 0 && def.actionSeparator ? <span className="bo-sep">{def.actionSeparator}</span> : null}
            {'more' in a ? (
              <MoreMenu label={a.label} busy={busy} items={a.more.filter((m) => !m.show || m.show(row))} onPick={(m) => runRow(m, row)} />
            ) : (
              <button type="button" className={`bo-link${a.danger ? ' danger' : ''}`} disabled={busy} onClick={() => runRow(a, row)}>{a.label}</button>
            )}
          </span>
        ))}
      </td>
    );
  };

  return (
    <div className="bo-page" data-page={def.key}>
      {header ?? (def.title ? <div className="bo-page-title">{def.title}</div> : null)}
      {def.filters && def.filters.length > 0 ? (
        <div className="bo-filter-bar">
          {def.filterTitle ? <div className="bo-filter-title">{def.filterTitle}</div> : null}
          <FilterGrid>
            {def.filters.map((f) => <LabelRow key={f.key} label={f.label}><FilterField f={f} store={store} /></LabelRow>)}
          </FilterGrid>
          <div className="bo-filter-buttons">
            <button type="button" className="bo-btn primary" onClick={() => void list.search()}>{LIST_TEXTS.search}</button>
            <button type="button" className="bo-btn" onClick={() => void core.reset()}>{LIST_TEXTS.reset}</button>
          </div>
        </div>
      ) : null}
      {def.tabs ? (
        <div className="bo-tabs">
          {def.tabs.items.map((t) => {
            const n = counts[show(t.value)];
            return (
              <button type="button" key={t.value} className={`bo-tab${t.value === tab ? ' on' : ''}`} onClick={() => void core.setTab(t.value)}>
                {tabNames[show(t.value)] ?? t.label}{n !== undefined ? `(${n})` : ''}
              </button>
            );
          })}
        </div>
      ) : null}
      {def.summary && summary ? (
        def.summary.render ? def.summary.render(summary) : (
          <div className="bo-summary">
            {(def.summary.items ?? []).map((it) => (
              <div className="bo-summary-card" key={it.key}>
                <div className="bo-summary-label">{it.label}</div>
                <div className="bo-summary-value">{it.prefix ?? ''}{Number((summary as Row)[it.key] ?? 0).toFixed(it.decimals ?? 2)}</div>
              </div>
            ))}
          </div>
        )
      ) : null}
      {(def.tools?.length ?? 0) + (def.batch?.length ?? 0) > 0 ? (
        <div className="bo-toolbar">
          {(def.tools ?? []).filter((t) => !t.show || t.show(page)).map((t) => (
            <button type="button" key={t.label} className={`bo-btn${t.primary ? ' primary' : ''}`} disabled={busy || (!!t.needsChecked && checked.length === 0)}
              onClick={() => {
                const r = t.run;
                if (typeof r === 'string') builtin(r, null);
                else if (typeof r === 'object') list.open(r.open, null);
                else void core.run(() => r(page));
              }}>
              {t.countChecked && checked.length > 0 ? `${t.label}（${t.countPrefix ?? ''}${checked.length}）` : t.label}
            </button>
          ))}
          {(def.batch ?? []).map((b) => (
            <button type="button" key={b.label} className={`bo-btn${b.danger ? ' danger' : ''}`} disabled={busy || checked.length === 0} onClick={() => void runBatch(b)}>
              {b.label}
            </button>
          ))}
        </div>
      ) : null}
      {def.selection && checked.length > 0 ? (
        <div className="bo-selbar">
          <span>{LIST_TEXTS.selected[0]} {checked.length} {LIST_TEXTS.selected[1]}</span>
          {def.selectionBar?.askAi ? LIST_TEXTS.askAi.map((t) => (
            <button type="button" key={t} className="bo-btn" onClick={() => onAskAi?.(checked.length)}>{t}</button>
          )) : null}
          {barBatch ? <button type="button" className="bo-btn" disabled={busy} onClick={() => void runBatch(barBatch)}>{barBatch.label}</button> : null}
          <button type="button" className="bo-selbar-x" onClick={() => (core.clearChecked(), onClearSel?.())}>×</button>
        </div>
      ) : null}
      <div className="bo-table-wrap">
      <table className="bo-table">
        <thead>
          <tr>
            {def.selection ? <th className="bo-check-cell"><input type="checkbox" checked={allChecked} onChange={() => core.toggleAllChecked()} /></th> : null}
            {def.expand ? <th className="bo-expand-cell" /> : null}
            {columns.map((c) => <th key={c.title} style={{ width: c.width, textAlign: c.align }}>{columnTitle(c, applied)}</th>)}
            {hasActions ? <th>{LIST_TEXTS.actions}</th> : null}
          </tr>
        </thead>
        <tbody>
          {loading && !def.quietLoading ? (
            <tr><td className="bo-table-note" colSpan={columnCount}>{LIST_TEXTS.loading}</td></tr>
          ) : shown.length === 0 ? (
            <tr><td className="bo-table-note" colSpan={columnCount}>{loadError || (def.empty ?? LIST_TEXTS.empty)}</td></tr>
          ) : shown.map(({ row, depth, hasChildren }, i) => {
            const id = idOf(row);
            const open = isOpen(id);
            const arrow = hasChildren && id !== undefined ? (
              <button type="button" className="bo-expander" aria-expanded={open} onClick={() => core.toggleExpanded(id)}>{open ? '▼' : '▶'}</button>
            ) : expander ? <span className="bo-expander-gap" /> : null;
            return [
              <tr key={String(id ?? i)} data-id={String(id ?? '')} data-depth={def.tree ? depth : undefined}
                className={def.rowClick ? 'bo-row-click' : undefined} onClick={def.rowClick ? (e) => clickRow(e, row) : undefined}>
                {def.selection ? (
                  <td className="bo-check-cell">
                    <input type="checkbox" checked={id !== undefined && checked.includes(id)} onChange={() => id !== undefined && core.toggleChecked(id)} />
                  </td>
                ) : null}
                {def.expand ? <td className="bo-expand-cell">{arrow}</td> : null}
                {columns.map((c, k) => (
                  <td key={c.title} style={{ textAlign: c.align }}>
                    {def.tree && k === 0 ? <span style={{ paddingLeft: depth * (def.tree.indent ?? 24) }}>{arrow}{depth > 0 && def.tree.mark && !(def.tree.markLeaves && hasChildren) ? def.tree.mark : null}</span> : null}
                    <Cell col={c} row={row} page={page} />
                  </td>
                ))}
                {hasActions ? rowActionCell(row) : null}
              </tr>,
              def.expand && open ? (
                <tr key={`${String(id ?? i)}-x`} className="bo-expanded"><td colSpan={columnCount}>{def.expand(row, page)}</td></tr>
              ) : null,
            ];
          })}
        </tbody>
      </table>
      </div>
      {def.tree ? null : (
        <Pager total={total} page={current} pages={pages}
          onPrev={() => void list.setPage(current - 1)} onNext={() => void list.setPage(current + 1)} />
      )}
      {dialog && def.dialogs?.[dialog.kind]
        ? def.dialogs[dialog.kind]({ row: dialog.row, page, busy, save: (v) => core.save(v), close: () => void list.close() })
        : null}
      {dialog?.kind === 'form' && !def.dialogs?.form && def.ruleForm ? (
        <RuleFormDialog form={def.ruleForm} row={dialog.row} id={dialog.row ? idOf(dialog.row) : undefined} busy={busy} toast={sink}
          load={(id) => {
            const r = restResource({ family: def.list.family, ...def.list.resource! });
            return id === undefined ? r.createForm() : r.updateForm(id);
          }}
          onSave={(v) => void core.save(v)} onCancel={() => list.close()} />
      ) : null}
      {dialog?.kind === 'form' && !def.dialogs?.form && !def.ruleForm && def.editor ? (
        <FormDialog form={def.editor} row={dialog.row} rows={rows} busy={busy} onSave={(v) => void core.save(v)} onCancel={() => list.close()} />
      ) : null}
      {dialog?.kind === 'detail' && def.detail && dialog.row ? <DetailDialog detail={def.detail} row={dialog.row} onClose={() => list.close()} /> : null}
    </div>
  );
}
