// A list page declared as data: its endpoints, page size, filters, columns, row
// actions, toolbar, form, detail, summary, selection and export, with every text
// of the page in the definition. `compileSpec` turns a definition into the
// headless core's spec; ListPage.tsx renders it.
import type { ReactNode } from 'react';
import { call, type Encoding, type Family } from './backoffice/api';
import { rowId, slashDateRange, toListPage } from './backoffice/format';
import { LIST_TEXTS } from './texts';
import type { Check, CoreSpec, CoreTexts, ListStore, LoadFailure, Row, RowId, Values } from './listCore';

export interface Option {
  label: string;
  value: string | number;
}

export type FilterDef =
  | { kind: 'text'; key: string; label: string; placeholder?: string }
  | { kind: 'select'; key: string; label: string; options: Option[] }
  | { kind: 'remoteSelect'; key: string; label: string; all?: string; load(): Promise<Option[]> }
  /** "slash": one value "Y/M/D-Y/M/D", only with both ends; "list": both dates as a two-element list; "split": key_start and key_end. */
  | { kind: 'dateRange'; key: string; label: string; encode: 'slash' | 'list' | 'split' }
  /** A select of the key to search under, then one text field; the first choice is the default. */
  | { kind: 'userSearch'; key: string; label: string; choices: Option[]; placeholderPrefix?: string };

export interface TagText {
  text: string;
  color?: string;
}

export interface ColumnDef {
  title: string;
  /** A field name, or a dotted path into the row. */
  key?: string;
  /** Other names the row may carry the value under. */
  read?: string[];
  kind?: 'text' | 'money' | 'time' | 'tag' | 'image' | 'switch' | 'custom';
  /** Shown for an empty value. */
  fallback?: string;
  width?: number;
  align?: 'left' | 'center' | 'right';
  /** kind "tag": the text (and colour) of each value. */
  tags?: Record<string, TagText>;
  /** kind "switch": the value that means on and the two labels; clicking sends the opposite. */
  switch?: { on: unknown; off: unknown; labels: [string, string]; look?: 'toggle' | 'text' };
  render?(row: Row, page: PageApi): ReactNode;
}

export type Builtin = 'add' | 'edit' | 'delete' | 'detail' | 'export';

export interface RowActionDef {
  label: string;
  danger?: boolean;
  show?(row: Row): boolean;
  run: Builtin | ((row: Row, page: PageApi) => unknown);
}

export interface ToolbarDef {
  label: string;
  primary?: boolean;
  run: Builtin | ((page: PageApi) => unknown);
}

export interface FieldDef {
  key: string;
  label: string;
  kind: 'text' | 'textarea' | 'number' | 'password' | 'select' | 'radio' | 'switch' | 'custom';
  placeholder?: string;
  maxLength?: number;
  options?: Option[];
  /** The toast when the field is empty on save (checked in field order, before the form's checks). */
  required?: string;
  /** Other names the row may carry this field under. */
  read?: string[];
  default?: unknown;
  render?(value: unknown, set: (v: unknown) => void, values: Values): ReactNode;
}

export interface FormDef {
  titles: { add: string; edit: string };
  width?: number;
  fields: FieldDef[];
  /** Further checks after the required fields, in this order. */
  checks?: Check[];
  fromRow?(row: Row | null, fields: FieldDef[]): Values;
  toBody?(values: Values, row: Row | null): Values;
}

export interface DetailDef {
  title: string | ((row: Row) => string);
  width?: number;
  items: Array<{ label: string; key?: string; render?(row: Row): ReactNode }>;
  empty?: string;
}

export interface SummaryDef {
  load(filters: Values): Promise<Row>;
  items: Array<{ label: string; key: string; prefix?: string; decimals?: number }>;
}

export interface ExportDef {
  filename: string;
}

export interface ListPageDef {
  key: string;
  title?: string;
  family?: Family;
  api: {
    list: string | ((query: Values) => Promise<unknown>);
    create?: string;
    /** Followed by the id. */
    update?: string;
    remove?: string;
    status?: string;
    /** Body encoding of create, update and status posts. */
    encoding?: Encoding;
    /** Body key of a switch post. */
    statusKey?: string;
  };
  idKeys: string[];
  pageSize: number;
  /** Read the rows also from `data` and the total from `total`. */
  loose?: boolean;
  onLoadFailure?: LoadFailure;
  /** Send empty filter values (as empty text) instead of leaving them out. */
  sendEmpty?: boolean;
  staticParams?: Values;
  filters?: FilterDef[];
  tabs?: { key: string; items: Option[] };
  columns: ColumnDef[];
  rowActions?: RowActionDef[];
  actionSeparator?: string;
  toolbar?: ToolbarDef[];
  form?: FormDef;
  detail?: DetailDef;
  summary?: SummaryDef;
  selection?: boolean;
  export?: ExportDef;
  empty?: string;
  texts?: Partial<CoreTexts> & { deleteQuestion?: string | ((row: Row) => string) };
}

/** What custom renderers and actions are given. */
export interface PageApi {
  store: ListStore;
  def: ListPageDef;
  toast(text: string): void;
  confirm(question: string): boolean;
  reload(): Promise<void>;
}

export interface PageDeps {
  toast(text: string): void;
  confirm(question: string): boolean;
}

const empty = (v: unknown) => v === undefined || v === null || (typeof v === 'string' && v.trim() === '') || (Array.isArray(v) && v.length === 0);

/** The query values of the applied filters. */
export function filterQuery(def: ListPageDef, applied: Values): Values {
  const out: Values = {};
  const put = (k: string, v: unknown) => {
    if (!empty(v)) out[k] = typeof v === 'string' ? v.trim() : v;
    else if (def.sendEmpty) out[k] = '';
  };
  for (const f of def.filters ?? []) {
    const v = applied[f.key];
    if (f.kind === 'dateRange') {
      const range = Array.isArray(v) ? (v as string[]) : [];
      if (f.encode === 'slash') put(f.key, slashDateRange(range));
      else if (f.encode === 'list') put(f.key, range[0] && range[1] ? [range[0], range[1]] : undefined);
      else {
        put(`${f.key}_start`, range[0]);
        put(`${f.key}_end`, range[1]);
      }
    } else if (f.kind === 'userSearch') {
      const by = String(applied[`${f.key}.by`] ?? f.choices[0]?.value ?? '');
      if (by) put(by, v);
    } else put(f.key, v);
  }
  return out;
}

/** The dialog's values from the row (or the defaults for a new record). */
export function valuesFromRow(fields: FieldDef[], row: Row | null): Values {
  const out: Values = {};
  for (const f of fields) {
    const names = [f.key, ...(f.read ?? [])];
    const found = row ? names.map((n) => row[n]).find((v) => v !== undefined && v !== null) : undefined;
    out[f.key] = found !== undefined ? found : f.default !== undefined ? f.default : f.kind === 'number' ? 0 : '';
  }
  return out;
}

/** The body of the dialog's fields: texts trimmed, numbers as numbers. */
export function bodyFromValues(fields: FieldDef[], values: Values): Values {
  const out: Values = {};
  for (const f of fields) {
    const v = values[f.key];
    if (f.kind === 'number') out[f.key] = Number.isFinite(Number(v)) && v !== '' ? Number(v) : 0;
    else if (f.kind === 'text' || f.kind === 'textarea') out[f.key] = typeof v === 'string' ? v.trim() : v ?? '';
    else out[f.key] = v;
  }
  return out;
}

export function formChecks(form: FormDef | undefined): Check[] {
  if (!form) return [];
  const required = form.fields
    .filter((f) => f.required)
    .map((f): Check => ({ fails: (v) => empty(v[f.key]), text: f.required! }));
  return [...required, ...(form.checks ?? [])];
}

export function compileSpec(def: ListPageDef, deps: PageDeps): CoreSpec {
  const family = def.family ?? 'workbench';
  const enc = def.api.encoding ?? 'json';
  const texts = { ...LIST_TEXTS.core, ...def.texts };
  const { list } = def.api;
  const question = def.texts?.deleteQuestion;
  return {
    pageSize: def.pageSize,
    initialTab: def.tabs?.items[0]?.value,
    fetch: ({ filters, tab, page, limit }) => {
      const params: Values = { page, limit, ...def.staticParams, ...filterQuery(def, filters) };
      if (def.tabs && tab !== undefined && tab !== '') params[def.tabs.key] = tab;
      return typeof list === 'function' ? list(params) : call(family, { method: 'get', path: list, params });
    },
    read: (reply) => toListPage<Row>(reply, def.loose),
    onLoadFailure: def.onLoadFailure ?? 'keep',
    idOf: (row) => rowId(row, def.idKeys),
    create: def.api.create ? (body) => call(family, { method: 'post', path: def.api.create!, body, encoding: enc }) : undefined,
    update: def.api.update ? (id, body) => call(family, { method: 'post', path: `${def.api.update}${id}`, body, encoding: enc }) : undefined,
    remove: def.api.remove ? (id) => call(family, { method: 'delete', path: `${def.api.remove}${id}` }) : undefined,
    setStatus: def.api.status
      ? (id, next) => call(family, { method: 'post', path: `${def.api.status}${id}`, body: { [def.api.statusKey ?? 'status']: next }, encoding: enc })
      : undefined,
    toBody: (values, row) => (def.form?.toBody ? def.form.toBody(values, row) : bodyFromValues(def.form?.fields ?? [], values)),
    checks: formChecks(def.form),
    deleteQuestion: question === undefined ? undefined : typeof question === 'function' ? question : () => question,
    texts,
    toast: deps.toast,
    confirm: deps.confirm,
  };
}

export const defineListPage = (def: ListPageDef): ListPageDef => def;

export type { Row, RowId, Values };
