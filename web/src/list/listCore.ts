// The headless core of a list page: filters being edited and applied, the page,
// the rows and total, the loading and busy flags, the open dialog, the checked
// rows; and the actions of the list pattern (load, search, reset, paging, save
// with ordered checks, delete after a confirmation, switches, custom actions).
// It knows nothing of rendering: the declared list page, hand-written pages and
// the ERP and SCRM skins drive the same store. Requests and messages come in
// through `CoreSpec`, so tests give it stubs.
import { createStore, type StoreApi } from 'zustand/vanilla';
import { failureText } from './backoffice/api';
import type { ListPage } from './backoffice/format';

export type Row = Record<string, unknown>;
export type Values = Record<string, unknown>;
export type RowId = string | number;

/** What a failed list load does to the rows shown: keep them, or empty the table. */
export type LoadFailure = 'keep' | 'empty';

export interface Check {
  /** True when the values fail this check. */
  fails(values: Values): boolean;
  text: string;
}

export interface CoreTexts {
  added: string;
  saved: string;
  saveFailed: string;
  deleted: string;
  deleteFailed: string;
  switched: string;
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
  onLoadFailure: LoadFailure;
  idOf(row: Row): RowId | undefined;
  create?(body: Values): Promise<unknown>;
  update?(id: RowId, body: Values, row: Row): Promise<unknown>;
  remove?(id: RowId, row: Row): Promise<unknown>;
  setStatus?(id: RowId, next: unknown, row: Row): Promise<unknown>;
  /** The dialog body from the dialog's values (and the row being edited). */
  toBody(values: Values, row: Row | null): Values;
  checks: readonly Check[];
  /** The confirmation question before a delete; none deletes without asking. */
  deleteQuestion?: (row: Row) => string;
  texts: CoreTexts;
  toast(text: string): void;
  confirm(question: string): boolean;
}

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
  checked: RowId[];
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
  /** Checks every row of the page, or none when all are checked. */
  toggleAllChecked(): void;
  clearChecked(): void;
}

export type ListStore = StoreApi<ListState & ListActions>;

export const pages = (total: number, pageSize: number) => Math.max(1, Math.ceil(total / pageSize));

export function createListCore(spec: CoreSpec): ListStore {
  let seq = 0;
  const initial = spec.initialFilters ?? {};
  return createStore<ListState & ListActions>((set, get) => {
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

      async load() {
        const mine = ++seq;
        const { applied, tab, page, pageSize } = get();
        set({ loading: true });
        try {
          const reply = await spec.fetch({ filters: applied, tab, page, limit: pageSize });
          if (mine !== seq) return;
          const { list, count } = spec.read(reply);
          set({ rows: list, total: count, loading: false });
        } catch {
          // The request function has shown its toast already.
          if (mine !== seq) return;
          set(spec.onLoadFailure === 'empty' ? { rows: [], total: 0, loading: false } : { loading: false });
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
        const last = pages(get().total, get().pageSize);
        const next = Math.min(Math.max(1, Math.floor(page)), last);
        if (next === get().page) return;
        set({ page: next });
        await get().load();
      },
      async setTab(tab) {
        set({ tab, page: 1 });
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
        const failed = spec.checks.find((c) => c.fails(values));
        if (failed) {
          spec.toast(failed.text);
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
            spec.toast(failureText(e, spec.texts.saveFailed));
          }
        });
        if (!ok) return false;
        spec.toast(row ? spec.texts.saved : spec.texts.added);
        set({ dialog: null });
        await get().load();
        return true;
      },
      async remove(row) {
        const id = spec.idOf(row);
        if (id === undefined || !spec.remove) return false;
        if (spec.deleteQuestion && !spec.confirm(spec.deleteQuestion(row))) return false;
        let ok = false;
        await busyRun(async () => {
          try {
            await spec.remove!(id, row);
            ok = true;
          } catch (e) {
            spec.toast(failureText(e, spec.texts.deleteFailed));
          }
        });
        if (!ok) return false;
        spec.toast(spec.texts.deleted);
        set((s) => ({ checked: s.checked.filter((c) => c !== id) }));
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
            spec.toast(failureText(e, spec.texts.switchFailed));
          }
        });
        if (ok) spec.toast(spec.texts.switched);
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
            spec.toast(failureText(e, opts.failure ?? spec.texts.actionFailed));
          }
        });
        if (opts.reload !== false) await get().load();
        return ok;
      },
      toggleChecked(id) {
        set((s) => ({ checked: s.checked.includes(id) ? s.checked.filter((c) => c !== id) : [...s.checked, id] }));
      },
      toggleAllChecked() {
        const ids = get().rows.map(spec.idOf).filter((x): x is RowId => x !== undefined);
        const all = ids.length > 0 && ids.every((id) => get().checked.includes(id));
        set({ checked: all ? [] : ids });
      },
      clearChecked() {
        set({ checked: [] });
      },
    };
  });
}
