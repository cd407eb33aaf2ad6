// The headless core of a list page: filters being edited and applied, the page,
// the rows and total, the loading and busy flags, the open dialog, the checked
// rows; and the actions of the list pattern (load, search, reset, paging, save
// with ordered checks, delete after a confirmation, switches, custom actions).
// It knows nothing of rendering: the declared list page, hand-written pages and
// the ERP and SCRM skins drive the same store. Requests and messages come in
// through `CoreSpec`, so tests give it stubs.
//
// A failed action shows one error toast: the page's text ("保存失败") with the
// server's reason, in place of the request wrapper's own (core/toast.ts).
import { createStore, type StoreApi } from 'zustand/vanilla';
import { reportFailure, type ToastKind } from '../core/toast';
import { failureText, firstFailure, pageCount, type Check, type ListPage } from './read';
import { LIST_TEXTS } from './texts';

export type { Check };

export type Row = Record<string, unknown>;
export type Values = Record<string, unknown>;
export type RowId = string | number;

/** What a failed list load does to the rows shown: keep them, or empty the table. */
/** After a failed load: keep the rows, empty them, or empty them and show the error's message in place of the empty text. */
export type LoadFailure = 'keep' | 'empty' | 'message';

export interface CoreTexts {
  added: string;
  saved: string;
  saveFailed: string;
  deleted: string;
  deleteFailed: string;
  /** The text of a switch done, or one per new value ("已开启"/"已关闭"). */
  switched: string | ((next: unknown) => string);
  switchFailed: string;
  actionFailed: string;
}

export interface CoreSpec {
  pageSize: number;
  initialFilters?: Values;
  initialTab?: unknown;
  /** The list request for the applied filters, the tab, the page and the page size. */
  fetch(q: { filters: Values; tab: unknown; page: number; limit: number }): Promise<unknown>;
  read(reply: unknown): ListPage<Row>;
  /** The count of each tab, from a count request for the applied filters (with the tabs' names when the server names them)... */
  fetchCounts?(q: { filters: Values }): Promise<Record<string, number> | NamedCounts>;
  /** ...or from the list reply. */
  countsOf?(reply: unknown): Record<string, number>;
  /** What a failed load does to the rows (default: keeps them). */
  onLoadFailure?: LoadFailure;
  /** A tab change also clears the checked rows. */
  clearCheckedOnTab?: boolean;
  idOf(row: Row): RowId | undefined;
  create?(body: Values): Promise<unknown>;
  update?(id: RowId, body: Values, row: Row): Promise<unknown>;
  remove?(id: RowId, row: Row): Promise<unknown>;
  setStatus?(id: RowId, next: unknown, row: Row): Promise<unknown>;
  /** The dialog body from the dialog's values (and the row being edited); the values themselves by default. */
  toBody?(values: Values, row: Row | null): Values;
  /** Checked in order before a save. */
  checks?: readonly Check[];
  /** The confirmation question before a delete; none deletes without asking. */
  deleteQuestion?: (row: Row) => string;
  /** Reload the list after a failed delete too (pages whose server may have removed part of it). */
  reloadAfterFailedDelete?: boolean;
  /** The outcome texts of the core's own actions, where the page's wording differs from the list's. */
  texts?: Partial<CoreTexts>;
  /** A message to the user; `tone` tells an outcome from a refusal where the page's sink cares. None: the page says its outcomes itself. */
  toast?(text: string, tone?: Tone): void;
  /** The browser's box answers at once; a dialog answers later. Only asked with a `deleteQuestion`. */
  confirm?(question: string): boolean | Promise<boolean>;
}

/** Tab counts with the names the server gives the tabs, by tab value text. */
export interface NamedCounts {
  counts: Record<string, number>;
  names: Record<string, string>;
}

const isNamed = (r: Record<string, number> | NamedCounts): r is NamedCounts =>
  typeof (r as NamedCounts).counts === 'object' && typeof (r as NamedCounts).names === 'object';

export interface Dialog {
  kind: string;
  /** The record open in it; null for a new one. */
  row: Row | null;
}

export interface ListState {
  edited: Values;
  applied: Values;
  tab: unknown;
  page: number;
  pageSize: number;
  rows: Row[];
  total: number;
  loading: boolean;
  busy: boolean;
  dialog: Dialog | null;
  /** The checked ids, kept across pages and filters until cleared. */
  checked: RowId[];
  /** The checked rows by id text, so batch actions see rows of other pages too. */
  checkedRows: Record<string, Row>;
  /** Ids of the rows shown expanded (tree rows and expandable rows). */
  expanded: RowId[];
  /** The tabs' counts by tab value text; empty until known. */
  counts: Record<string, number>;
  /** The last list reply as it came, for figures the page reads from it. */
  reply: unknown;
  /** The message of the last failed load (pages that show it), else empty. */
  loadError: string;
  /** The tabs' names from the count request, by tab value text; empty when it gives none. */
  tabNames: Record<string, string>;
}

export interface ListActions {
  load(): Promise<void>;
  setFilter(key: string, value: unknown): void;
  search(): Promise<void>;
  reset(): Promise<void>;
  setPage(page: number): Promise<void>;
  setTab(tab: unknown): Promise<void>;
  open(kind: string, row?: Row | null): void;
  /** Refused while an action runs. */
  close(): boolean;
  save(values: Values): Promise<boolean>;
  remove(row: Row): Promise<boolean>;
  toggle(row: Row, next: unknown): Promise<boolean>;
  /** Runs a page action with the busy flag; the list reloads after it settles unless told not to. */
  run(action: () => Promise<unknown> | unknown, opts?: { failure?: string; reload?: boolean }): Promise<boolean>;
  toggleChecked(id: RowId): void;
  /** Checks every row of the page, or unchecks them when all are checked; other pages' choices stay. */
  toggleAllChecked(): void;
  clearChecked(): void;
  /** Runs a batch action on the checked rows; on success the choice is cleared. */
  runOnChecked(action: (ids: RowId[], rows: Row[]) => Promise<unknown> | unknown, opts?: { failure?: string; empty?: string }): Promise<boolean>;
  toggleExpanded(id: RowId): void;
  setExpanded(ids: RowId[]): void;
}

export type ListStore = StoreApi<ListState & ListActions>;

function dropChecked(s: Pick<ListState, 'checked' | 'checkedRows'>, ids: RowId[]): Pick<ListState, 'checked' | 'checkedRows'> {
  const checkedRows = { ...s.checkedRows };
  for (const id of ids) delete checkedRows[String(id)];
  return { checked: s.checked.filter((c) => !ids.includes(c)), checkedRows };
}

function addChecked(s: Pick<ListState, 'checked' | 'checkedRows'>, rows: Row[], idOf: (r: Row) => RowId | undefined): Pick<ListState, 'checked' | 'checkedRows'> {
  const checked = [...s.checked];
  const checkedRows = { ...s.checkedRows };
  for (const r of rows) {
    const id = idOf(r);
    if (id === undefined) continue;
    if (!checked.includes(id)) checked.push(id);
    checkedRows[String(id)] = r;
  }
  return { checked, checkedRows };
}

/** The kind of a message: a success, a refusal (warning), a failure (error). */
export type Tone = ToastKind;

/** The list's own wording, where a page names none of its own. */
const DEFAULT_TEXTS: CoreTexts = LIST_TEXTS.core;

export function createListCore(given: CoreSpec): ListStore {
  const spec = {
    ...given,
    texts: { ...DEFAULT_TEXTS, ...given.texts },
    toast: given.toast ?? (() => undefined),
    confirm: given.confirm ?? (() => true),
    toBody: given.toBody ?? ((values: Values) => values),
  };
  let seq = 0;
  const initial = spec.initialFilters ?? {};
  return createStore<ListState & ListActions>((set, get) => {
    // A failed request: one error toast, the page's text with the server's reason.
    const report = (e: unknown, fallback: string) => reportFailure(spec.toast, e, fallback);
    const loadCounts = async (reply: unknown) => {
      try {
        if (spec.countsOf) set({ counts: spec.countsOf(reply) });
        else if (spec.fetchCounts) {
          const got = await spec.fetchCounts({ filters: get().applied });
          set(isNamed(got) ? { counts: got.counts, tabNames: got.names } : { counts: got });
        }
      } catch {
        // Counts are a hint: the tabs keep their last counts.
      }
    };
    const busyRun = async (work: () => Promise<void>) => {
      set({ busy: true });
      try {
        await work();
      } finally {
        set({ busy: false });
      }
    };
    return {
      edited: { ...initial },
      applied: { ...initial },
      tab: spec.initialTab,
      page: 1,
      pageSize: spec.pageSize,
      rows: [],
      total: 0,
      loading: false,
      busy: false,
      dialog: null,
      checked: [],
      checkedRows: {},
      expanded: [],
      counts: {},
      reply: null,
      loadError: '',
      tabNames: {},

      async load() {
        const mine = ++seq;
        const { applied, tab, page, pageSize } = get();
        set({ loading: true });
        try {
          const reply = await spec.fetch({ filters: applied, tab, page, limit: pageSize });
          if (mine !== seq) return;
          const { list, count } = spec.read(reply);
          set({ rows: list, total: count, loading: false, reply, loadError: '' });
          await loadCounts(reply);
        } catch (e) {
          // A failed load shows nothing beyond the request wrapper's toast.
          if (mine !== seq) return;
          if ((spec.onLoadFailure ?? 'keep') === 'keep') set({ loading: false });
          else set({ rows: [], total: 0, loading: false, loadError: spec.onLoadFailure === 'message' ? failureText(e, '') : '' });
        }
      },
      setFilter(key, value) {
        set((s) => ({ edited: { ...s.edited, [key]: value } }));
      },
      async search() {
        set((s) => ({ applied: { ...s.edited }, page: 1 }));
        await get().load();
      },
      async reset() {
        set({ edited: { ...initial }, applied: { ...initial }, page: 1 });
        await get().load();
      },
      async setPage(page) {
        const last = pageCount(get().total, get().pageSize);
        const next = Math.min(Math.max(1, Math.floor(page)), last);
        if (next === get().page) return;
        set({ page: next });
        await get().load();
      },
      async setTab(tab) {
        set({ tab, page: 1, ...(spec.clearCheckedOnTab ? { checked: [], checkedRows: {} } : {}) });
        await get().load();
      },
      open(kind, row = null) {
        set({ dialog: { kind, row } });
      },
      close() {
        if (get().busy) return false;
        set({ dialog: null });
        return true;
      },
      async save(values) {
        const failed = firstFailure(spec.checks, values);
        if (failed) {
          spec.toast(failed, 'warning');
          return false;
        }
        const row = get().dialog?.row ?? null;
        const id = row ? spec.idOf(row) : undefined;
        let ok = false;
        await busyRun(async () => {
          try {
            const body = spec.toBody(values, row);
            if (row && id !== undefined) await spec.update!(id, body, row);
            else await spec.create!(body);
            ok = true;
          } catch (e) {
            report(e, spec.texts.saveFailed);
          }
        });
        if (!ok) return false;
        spec.toast(row ? spec.texts.saved : spec.texts.added, 'success');
        set({ dialog: null });
        await get().load();
        return true;
      },
      async remove(row) {
        const id = spec.idOf(row);
        if (id === undefined || !spec.remove) return false;
        if (spec.deleteQuestion && !(await spec.confirm(spec.deleteQuestion(row)))) return false;
        let ok = false;
        await busyRun(async () => {
          try {
            await spec.remove!(id, row);
            ok = true;
          } catch (e) {
            report(e, spec.texts.deleteFailed);
          }
        });
        if (!ok) {
          if (spec.reloadAfterFailedDelete) await get().load();
          return false;
        }
        spec.toast(spec.texts.deleted, 'success');
        set((s) => dropChecked(s, [id]));
        await get().load();
        return true;
      },
      async toggle(row, next) {
        const id = spec.idOf(row);
        if (id === undefined || !spec.setStatus) return false;
        let ok = false;
        await busyRun(async () => {
          try {
            await spec.setStatus!(id, next, row);
            ok = true;
          } catch (e) {
            report(e, spec.texts.switchFailed);
          }
        });
        const done = spec.texts.switched;
        if (ok) spec.toast(typeof done === 'function' ? done(next) : done, 'success');
        await get().load();
        return ok;
      },
      async run(action, opts = {}) {
        let ok = false;
        await busyRun(async () => {
          try {
            await action();
            ok = true;
          } catch (e) {
            report(e, opts.failure ?? spec.texts.actionFailed);
          }
        });
        if (opts.reload !== false) await get().load();
        return ok;
      },
      toggleChecked(id) {
        const s = get();
        if (s.checked.includes(id)) set(dropChecked(s, [id]));
        else set(addChecked(s, s.rows.filter((r) => spec.idOf(r) === id), spec.idOf));
      },
      toggleAllChecked() {
        const s = get();
        const ids = s.rows.map(spec.idOf).filter((x): x is RowId => x !== undefined);
        const all = ids.length > 0 && ids.every((id) => s.checked.includes(id));
        // Other pages' choices first, then this page in its order.
        set(all ? dropChecked(s, ids) : addChecked(dropChecked(s, ids), s.rows, spec.idOf));
      },
      clearChecked() {
        set({ checked: [], checkedRows: {} });
      },
      async runOnChecked(action, opts = {}) {
        const { checked, checkedRows } = get();
        if (checked.length === 0) {
          if (opts.empty) spec.toast(opts.empty, 'warning');
          return false;
        }
        const rows = checked.map((id) => checkedRows[String(id)]).filter((r): r is Row => r !== undefined);
        const ok = await get().run(() => action(checked, rows), { failure: opts.failure });
        if (ok) get().clearChecked();
        return ok;
      },
      toggleExpanded(id) {
        set((s) => ({ expanded: s.expanded.includes(id) ? s.expanded.filter((x) => x !== id) : [...s.expanded, id] }));
      },
      setExpanded(ids) {
        set({ expanded: [...ids] });
      },
    };
  });
}
