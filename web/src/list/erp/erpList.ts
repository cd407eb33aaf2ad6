// An ERP list page as data: the list request and its filters, the figures, the
// card with its columns, links and note, the CSV export, the editor dialog and
// the page's other dialogs. `ErpListPage` renders a definition; every text of a
// page lives in its definition. Row actions get a context with the page's
// requests (each reloads on success and names its own notices). `erpFields`
// writes a field once for its column and its editor field.
import type { ReactNode } from 'react';
import type { Choice } from './pickerOptions';
import type { Stat } from './kit';
import type { Warning } from '../read';
import type { FieldColumn } from '../valueTypes';
import type { DeclEditor, DeclField, DeclFilter, ListShape } from '../decl';
import { columnFields, type ColumnFieldSpec } from '../fields';

export type Rec = Record<string, unknown>;

/** A text search (trimmed when sent), a select (its first choice is "all", value "", and its accessible name by
 * default) or a dictionary picker. */
export interface ErpFilter extends DeclFilter<Choice> {
  /** ...or a dictionary picker of this type with `fixed` choices. */
  dict?: { type: string; placeholder: string; fixed: readonly Choice[] };
}

export interface ErpField extends DeclField<Rec, 'text' | 'number' | 'select' | 'dict' | 'multi' | 'area'> {
  label: string | ((v: Rec) => string);
  options?: readonly Choice[];
  dict?: { type: string; placeholder?: string; fixed?: readonly Choice[] };
  /** Shown only when this holds for the dialog's values. */
  when?(v: Rec): boolean;
  min?: number;
  maxLength?: number;
}

export interface ErpEditor extends DeclEditor<ErpField, Rec> {
  titles: readonly [string, string];
  /** A new record's values. */
  blank(): Rec;
  /** A record's values for the dialog; the row itself by default. */
  from?(row: Rec): Rec;
  /** The first failing check's warning stops the save. */
  checks?: ReadonlyArray<Warning<Rec>>;
  toBody(v: Rec, row: Rec | null): Rec;
  path: string;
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

/** The ERP's parts of a list declaration: its rows are records, its list is asked for by path. */
interface ErpSkin {
  ctx: ErpCtx;
  row: Rec;
  request: string;
  filter: ErpFilter;
  column: object;
  tool: { text: string; run(ctx: ErpCtx): void };
  editor: ErpEditor;
  dialog: (row: Rec, ctx: ErpCtx) => ErpView;
}

export interface ErpListDef extends ListShape<ErpSkin> {
  title: string;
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
  refresh?: boolean;
  stats?(kpi: Rec, rows: Rec[], total: number): Stat[];
  sub: string;
  links?: ReadonlyArray<{ text: string; run(ctx: ErpCtx): void | Promise<unknown> }>;
  empty: string;
  /** A line under the table from the whole reply (the server's summary). */
  foot?(reply: Rec): ReactNode;
  csv?: { file: string; header: readonly string[]; cells(row: Rec): unknown[] };
  /** Dialogs that are components of their own (their own reads and state), opened like `dialogs`. */
  panels?: Record<string, (row: Rec, ctx: ErpCtx) => ReactNode>;
}

export const defineErpList = (d: ErpListDef): ErpListDef => d;

/** A field of this skin's list written once: its column and, with `form`, its editor field. */
export type ErpFieldSpec = ColumnFieldSpec<ErpColumn, ErpField>;
export const erpFields = (fields: readonly ErpFieldSpec[]) => columnFields<ErpColumn, ErpField>(fields);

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

export { firstFailure } from '../read';
