// An SCRM list page declared as data, the shared list shape (../decl.ts) over
// the SCRM's parts: its list request, search, columns, empty text, toolbar
// buttons, its one editor dialog and further dialogs of its own.
// ScrmListPage.tsx renders it over the engine's headless core (pages of 20, the
// pager only with more than one page, a count line). Every text of a page is in
// its definition. `scrmFields` writes a field once for its column and its
// editor field.
import type { ReactNode } from 'react';
import type { Row, Values } from '../listCore';
import { firstFailure as checksFailure, type Check } from '../read';
import type { FieldColumn } from '../valueTypes';
import type { DeclEditor, DeclField, DeclFilter, DeclTool, ListShape } from '../decl';
import { columnFields, type ColumnFieldSpec } from '../fields';
import type { ToastKind } from '../../core/toast';

export interface ScrmPageApi {
  toast(text: string, kind?: ToastKind): void;
  confirm(question: string): boolean;
  reload(): Promise<void>;
  /** Opens the editor (`form`) on a row, or empty for a new record. */
  edit(row?: Row | null): void;
  /** Opens one of the page's own dialogs. */
  open(kind: string, row?: Row | null): void;
  close(): void;
  /** Sets several values of the open editor at once (a picker's choice). */
  patch(values: Values): void;
  /** The current store id; 0 when none is chosen. */
  storeId(): number;
  /**
   * Runs a call: on success toasts what `done` gives (when it gives text) and
   * reloads (page 1 with `reload: 'first'`); on failure toasts the error text or `failure`. Resolves whether it went through.
   */
  act(work: () => Promise<unknown>, opts: { done?: (reply: unknown) => string | null; failure: string; reload?: boolean | 'first' }): Promise<boolean>;
  /** True while a call of `act` or a save runs. */
  busy: boolean;
}

export interface ScrmFieldDef extends DeclField<Values, 'text' | 'secret' | 'textarea' | 'number' | 'select' | 'check' | 'datetime' | 'custom'> {
  label: ReactNode;
  options?: ReadonlyArray<readonly [string | number, string]>;
  /** The text a field shows of its value, and the value a typed text gives (for values that are no plain text). */
  show?(value: unknown): string;
  parse?(text: string): unknown;
  render?(value: unknown, set: (v: unknown) => void, values: Values, page: ScrmPageApi): ReactNode;
}

/** A column; its title is text (the SCRM table keys its cells by it). */
export type ScrmColumnDef = FieldColumn<ScrmPageApi> & { title: string };

export type ScrmCheck = Check<Values>;

export interface ScrmFormDef extends DeclEditor<ScrmFieldDef, Values> {
  title(row: Row | null): string;
  okText?: string;
  busyText?: string;
  note?: ReactNode;
  /** Clicking the mask closes the dialog. */
  maskCloses?: boolean;
  /** The dialog's values for a row, or for a new record. */
  initial(row: Row | null): Values;
  /** Refuses to save without a current store ("请先选择一家店铺"), before any other check. */
  needsStore?: boolean;
  checks?: readonly ScrmCheck[];
  send(values: Values, row: Row | null, storeId: number): Promise<unknown>;
  done(row: Row | null, reply: unknown): string;
  failure: string;
  /** After a save the list shows page 1 (else the page it was on). */
  firstPageAfter?: boolean;
}

export interface ScrmToolDef extends DeclTool<ScrmPageApi> {
  label: string;
  busyLabel?: string;
  primary?: boolean;
  hint?: string;
  run(page: ScrmPageApi): unknown;
}

/** The SCRM's parts of a list declaration: its list is a path with fixed parameters, its one filter a text search. */
interface ScrmSkin {
  ctx: ScrmPageApi;
  row: Row;
  request: { url: string; params?: Values };
  filter: DeclFilter & { search: string };
  column: { title: string };
  tool: ScrmToolDef;
  editor: ScrmFormDef;
  dialog: (p: { row: Row | null; page: ScrmPageApi }) => ReactNode;
}

export interface ScrmPageDef extends ListShape<ScrmSkin> {
  title: string;
  empty: ReactNode;
  note?: string;
  /** "共 N 条" beside the title. */
  showCount?: boolean;
  /** The pager's text in place of "n / N". */
  pagerText?(count: number, page: number, pages: number): string;
}

/** The page's text search: the first filter (the SCRM draws one search field beside the title). */
export const searchOf = (def: Pick<ScrmPageDef, 'filters'>) => def.filters?.[0];

export const STORE_FIRST = '请先选择一家店铺';

export const defineScrmPage = (def: ScrmPageDef): ScrmPageDef => def;

/** A field of this skin's list written once: its column and, with `form`, its editor field. */
export type ScrmFieldSpec = ColumnFieldSpec<ScrmColumnDef, ScrmFieldDef>;
export const scrmFields = (fields: readonly ScrmFieldSpec[]) => columnFields<ScrmColumnDef, ScrmFieldDef>(fields);

/** Checks in order: the store when the form needs one, then the form's own. The first that fails, or null. */
export function firstFailure(form: Pick<ScrmFormDef, 'needsStore' | 'checks'>, values: Values, storeId: number): string | null {
  if (form.needsStore && storeId === 0) return STORE_FIRST;
  return checksFailure(form.checks, values);
}

/** A check that fails when the field is blank. */
export const notBlank = (key: string, text: string): ScrmCheck => ({ fails: (v) => String(v[key] ?? '').trim() === '', text });
