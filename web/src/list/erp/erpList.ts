// An ERP list page as data: the list request and its filters, the figures, the
// card with its columns, links and note, the CSV export, the editor dialog and
// the page's other dialogs. `ErpListPage` renders a definition; every text of a
// page lives in its definition. Row actions get a context with the page's
// requests (each reloads on success and names its own notices).
import type { ReactNode } from 'react';
import type { Choice } from './pickerOptions';
import type { Stat } from './kit';
import type { Warning } from '../read';
import type { FieldColumn } from '../valueTypes';

export type Rec = Record<string, unknown>;

export interface ErpFilter {
  key: string;
  /** A text search (trimmed when sent)... */
  search?: string;
  /** ...sent as it is typed rather than on Enter. */
  live?: boolean;
  /** The select's accessible name (its first choice by default). */
  label?: string;
  /** ...or a select: its choices (the first is "all", value ""). */
  options?: readonly Choice[];
  /** ...or a dictionary picker of this type with `fixed` choices. */
  dict?: { type: string; placeholder: string; fixed: readonly Choice[] };
}

export interface ErpField {
  key: string;
  label: string | ((v: Rec) => string);
  kind?: 'text' | 'number' | 'select' | 'dict' | 'multi' | 'area';
  placeholder?: string;
  options?: readonly Choice[];
  dict?: { type: string; placeholder?: string; fixed?: readonly Choice[] };
  /** Shown only when this holds for the dialog's values. */
  when?(v: Rec): boolean;
  min?: number;
  maxLength?: number;
}

export interface ErpEditor {
  titles: readonly [string, string];
  width?: number;
  fields: readonly ErpField[];
  /** A new record's values. */
  blank(): Rec;
  /** A record's values for the dialog; the row itself by default. */
  from?(row: Rec): Rec;
  /** The first failing check's warning stops the save. */
  checks?: ReadonlyArray<Warning<Rec>>;
  toBody(v: Rec, row: Rec | null): Rec;
  path: string;
  /** One text, or a new record's and an edited one's. */
  okText?: string | readonly [string, string];
  saved: string;
  failed?: string;
  hint?: ReactNode;
  /** A line above the fields, from the dialog's values. */
  lead?(v: Rec): ReactNode;
}

/** A dialog of the page over one row: key–value lines, a hint, and buttons or a "关闭" footer. */
export interface ErpView {
  title: string;
  width?: number;
  body: ReactNode;
  /** Inputs of the dialog; their values go to the buttons. */
  fields?: readonly ErpField[];
  /** Buttons in the body; a view without them has the footer "关闭" (an empty list: no footer). */
  buttons?: ReadonlyArray<{ text: string; primary?: boolean; run(values: Rec): Promise<boolean> | void }>;
  /** A confirming footer ("取消" and this button) instead; true from `run` closes the view. */
  ok?: { text: string; run(values: Rec): Promise<boolean> };
}

export interface ErpCtx {
  reload(): void;
  edit(row: Rec | null): void;
  open(dialog: string, row: Rec): void;
  close(): void;
  /** Posts `body` to `path`; success shows the reply's `message` or `ok` (a function: its text of the reply) and
   * reloads; a `fixed` failure always says `failed`. */
  post(path: string, body: Rec, ok: string | ((reply: Rec) => string), failed: string, fixed?: boolean): Promise<boolean>;
  /** Asks, then deletes: "已删除" or the failure text. */
  remove(path: string, id: unknown, title: string, question: string, failed?: string): Promise<boolean>;
  /** The action being sent, so money-moving buttons stay disabled meanwhile. */
  busy: string | null;
  rows: Rec[];
  kpi: Rec;
  /** The whole list reply (its other lists). */
  reply: Rec;
  /** The filters the rows were asked with. */
  applied: Rec;
}

export type ErpColumn = FieldColumn<ErpCtx, Rec>;

export interface ErpListDef {
  key: string;
  list: string;
  filters: readonly ErpFilter[];
  /** The rows' key in the reply (`list` by default). */
  listKey?: string;
  /** Lists the page filters itself: nothing is sent, the rows shown are those this keeps. */
  local?(row: Rec, filters: Rec): boolean;
  /** Paged lists send `page` and `limit`. */
  pageSize?: number;
  /** The notice of a failed load; none shows an empty list silently. */
  loadFailure?: string;
  /** The notice is always `loadFailure`, never the server's message. */
  fixedFailure?: boolean;
  /** The page's own buttons beside the filters ("+ 新建活动"). */
  tools?: ReadonlyArray<{ text: string; run(ctx: ErpCtx): void }>;
  refresh?: boolean;
  stats?(kpi: Rec, rows: Rec[], total: number): Stat[];
  title: string;
  sub: string;
  links?: ReadonlyArray<{ text: string; run(ctx: ErpCtx): void | Promise<unknown> }>;
  columns: readonly ErpColumn[];
  empty: string;
  note?: ReactNode;
  /** A line under the table from the whole reply (the server's summary). */
  foot?(reply: Rec): ReactNode;
  csv?: { file: string; header: readonly string[]; cells(row: Rec): unknown[] };
  editor?: ErpEditor;
  dialogs?: Record<string, (row: Rec, ctx: ErpCtx) => ErpView>;
  /** Dialogs that are components of their own (their own reads and state), opened like `dialogs`. */
  panels?: Record<string, (row: Rec, ctx: ErpCtx) => ReactNode>;
}

export const defineErpList = (d: ErpListDef): ErpListDef => d;

/** The query of the applied filters: texts trimmed, and the page when paged. */
export function erpQuery(def: Pick<ErpListDef, 'filters' | 'pageSize'>, filters: Rec, page: number): Rec {
  const out: Rec = {};
  for (const f of def.filters) {
    const v = filters[f.key];
    out[f.key] = typeof v === 'string' ? v.trim() : v ?? '';
  }
  if (def.pageSize) Object.assign(out, { page, limit: def.pageSize });
  return out;
}

export { firstFailure, pageCount as pagesOf } from '../read';
