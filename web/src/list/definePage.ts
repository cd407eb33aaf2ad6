// The back office's list page as data: the shared list shape (decl.ts) over
// the back office's parts (`BackOfficeSkin`: the page API its cells and
// buttons are given, its request fields, filters, columns, toolbar buttons,
// add/edit form and dialogs), with the back office's extras (id keys, pages,
// tabs, row actions, batch actions, a tree, summary cards, the selection...).
// Two ways to write one: `ListPageDef` itself (filters, columns, editor fields
// and detail rows each listed), or `ListDecl`, one `fields` list that drives
// table, search, editor and detail where they agree, with per-use overrides;
// `listPage` compiles the second into the first (its columns and editor
// fields as every skin does, fields.ts). `compileSpec` turns a
// definition into the headless core's spec, with the requests and the reply
// reader of the client that serves it (the back office's in
// backoffice/client.ts, which also adds its request fields to `ListRequest`);
// ListPage.tsx renders it. Value types come from valueTypes.tsx.
import type { ReactNode } from 'react';
import { dateRangeKeys, encodeDateRange, type DateEncoding } from './dateRange';
import { rowId, type ListPage } from './read';
import { LIST_TEXTS } from './texts';
import { valueType, type FieldColumn, type Option, type TagText, type TypedField } from './valueTypes';
import type { DeclEditor, DeclTool, ListShape } from './decl';
import { fieldUses, overrideOf, type Over } from './fields';
import type { Rule } from './rules';
import type { Check, CoreSpec, CoreTexts, ListStore, LoadFailure, NamedCounts, Row, RowId, Tone, Values } from './listCore';
import type { ToastKind } from '../core/toast';

export type { Option, TagText };

/** Every filter may apply at once: `live` searches (from page 1) as soon as its value changes. */
export type FilterDef = FilterKind & { live?: boolean };

type FilterKind =
  | { kind: 'text'; key: string; label: string; placeholder?: string }
  | { kind: 'select'; key: string; label: string; options: Option[] }
  | { kind: 'remoteSelect'; key: string; label: string; all?: string; load(): Promise<Option[]> }
  /** How the range travels: see dateRange.ts ("split" is the older name of "pair"). */
  | { kind: 'dateRange'; key: string; label: string; encode: DateEncoding | 'split' }
  /** A select of the key to search under, then one text field; the first choice is the default. */
  | { kind: 'userSearch'; key: string; label: string; choices: Option[]; placeholderPrefix?: string; /** One placeholder whatever the choice. */ placeholder?: string }
  /** A row of choices that applies at once, each with " (n)" when its count is known. */
  | { kind: 'chips'; key: string; label: string; options: Option[]; counts?(): Promise<Record<string, number>> };

export interface ColumnDef extends FieldColumn<PageApi, Row> {
  title: string;
  /** A title chosen by an applied filter's value; `title` when the value has none. */
  titleBy?: { filter: string; titles: Record<string, string> };
  /** A field name, or a dotted path into the row. */
  key?: string;
  /** Other names the row may carry the value under. */
  read?: string[];
  /** A registered value type ("text", "money", "time", "tag", "image", "switch", ...); "custom" renders. */
  type?: string;
  width?: number;
  align?: 'left' | 'center' | 'right';
  /** Shown only while one of these tabs is chosen. */
  onlyTabs?: Array<string | number>;
  render?(row: Row, page: PageApi): ReactNode;
}

/** A column's title under the applied filters. */
export const columnTitle = (c: ColumnDef, applied: Record<string, unknown>): string =>
  (c.titleBy ? c.titleBy.titles[String(applied[c.titleBy.filter] ?? '')] : undefined) ?? c.title;

/** The columns shown under a tab. */
export const columnsFor = (def: Pick<ListPageDef, 'columns'>, tab: unknown): ColumnDef[] =>
  def.columns.filter((c) => !c.onlyTabs || c.onlyTabs.some((t) => String(t) === String(tab)));

export type Builtin = 'add' | 'edit' | 'delete' | 'detail' | 'export';

/** Opens one of the page's own dialogs (`dialogs`) on the row. */
export interface OpenDialog {
  open: string;
}

export interface ActionDef {
  label: string;
  danger?: boolean;
  show?(row: Row): boolean;
  /** A builtin, one of the page's dialogs (or one chosen by the row), or the page's own action. */
  run: Builtin | OpenDialog | { open(row: Row): string } | ((row: Row, page: PageApi) => unknown);
}

/** A row action, or an overflow menu ("更多▾") of row actions. */
export type RowActionDef = ActionDef | { more: ActionDef[]; label?: string };

/** A button beside the filters: a builtin, one of the page's dialogs, or the page's own action. */
export interface ToolbarDef extends DeclTool<PageApi, Builtin | OpenDialog> {
  label: string;
  /** Shown only while this holds (read at each render of the list). */
  show?(page: PageApi): boolean;
  primary?: boolean;
  /** The label is followed by the count of checked rows in brackets while any are checked (after `countPrefix`, e.g. "已选 "). */
  countChecked?: boolean;
  countPrefix?: string;
  /** Disabled while no row is checked. */
  needsChecked?: boolean;
  run: Builtin | OpenDialog | ((page: PageApi) => unknown);
}

/** A toolbar action on the checked rows (of every page). */
export interface BatchDef {
  label: string;
  danger?: boolean;
  /** Asked before it runs. */
  question?: string;
  failure?: string;
  /** The work on the checked rows, or a dialog of the page to open on them (which clears them itself). */
  run: ((ids: RowId[], rows: Row[], page: PageApi) => unknown) | OpenDialog;
}

export interface FieldDef extends Partial<Omit<TypedField, 'key'>> {
  key: string;
  label: string;
  /** A registered value type; "custom" renders. */
  kind: string;
  /** The toast when the field is empty on save (checked in field order, before the form's checks). */
  required?: string;
  /** Other names the row may carry this field under. */
  read?: string[];
  default?: unknown;
  render?(value: unknown, set: (v: unknown) => void, values: Values): ReactNode;
}

/** The add/edit dialog: its fields, then the checks a save must pass. */
export interface FormDef extends DeclEditor<FieldDef, Values> {
  titles: { add: string; edit: string };
  width?: number;
  /** The footer's save button (default "确定"). */
  okText?: string;
  fields: FieldDef[];
  /** Further checks after the required fields, in this order. */
  checks?: Check[];
  fromRow?(row: Row | null, fields: FieldDef[]): Values;
  toBody?(values: Values, row: Row | null): Values;
}

export interface DetailDef {
  title: string | ((row: Row) => string);
  width?: number;
  items: Array<{ label: string; key?: string; kind?: string; render?(row: Row): ReactNode } & Partial<Omit<TypedField, 'key'>>>;
  empty?: string;
  /** Read the record from the resource's detail endpoint before showing it. */
  load?: boolean;
}

/** A dialog of the page's own: given the row, the page, and the core's save and close. */
export interface DialogProps {
  row: Row | null;
  page: PageApi;
  busy: boolean;
  save(values: Values): Promise<boolean>;
  close(): void;
}

/**
 * The add/edit dialog of a form the server makes (`create/form`, `update/form/:id`):
 * the fields shown, in order, by rule field; editors from the value type named, or
 * from the rule's type, or the field's own render.
 */
export interface RuleFormDef {
  titles: { add: string; edit: string };
  width?: number;
  /** The toast when the form cannot be loaded. */
  loadFailed: string;
  fields: Array<{
    field: string;
    label: string;
    required?: string;
    kind?: string;
    render?(p: { value: unknown; set(v: unknown): void; rule: Rule | undefined; values: Values; loading: boolean }): ReactNode;
  }>;
  /** The body from the form's values and the server's rules (default: the shown fields through their types). */
  toBody?(values: Values, rules: Rule[]): Values;
  /** Values taken over from the loaded form, beyond the rules' own values. */
  fromRules?(rules: Rule[], values: Values): Values;
  checks?: Check[];
}

/**
 * Figures above the table: loaded for the applied filters (as the list sends them),
 * or read from the list reply; shown as cards of `items`, or by `render`.
 */
export interface SummaryDef {
  load?(query: Values): Promise<unknown>;
  fromReply?(reply: unknown): unknown;
  items?: Array<{ label: string; key: string; prefix?: string; decimals?: number }>;
  render?(data: unknown): ReactNode;
  /** Loaded again with every load of the list, not only when the filters change. */
  withList?: boolean;
}

export interface ExportDef {
  filename: string;
}

export interface TabsDef {
  key: string;
  items: Option[];
  /** Counts shown beside the labels: a request for the applied filters (which may also name the tabs), or read from the list reply. */
  counts?: { load(filters: Values): Promise<Record<string, number> | NamedCounts> } | { fromReply(reply: unknown): Record<string, number> };
  /** A tab change clears the checked rows. */
  clearChecked?: boolean;
}

/** Rows as a tree: each row's children under `children`, shown indented with expanders. */
export interface TreeDef {
  children?: string;
  /** Expanded when loaded. */
  expandAll?: boolean;
  /** Indent per level in pixels (default 24). */
  indent?: number;
  /** Written before the first cell of rows below the top level, e.g. "└ ". */
  mark?: string;
  /** The mark only on rows without children (the others show their toggle). */
  markLeaves?: boolean;
}

/**
 * How a page asks for its list and its records: the fields the client that
 * serves the declaration reads (the back office's: its request family, endpoint
 * paths or REST resource). Empty here: that client adds its fields
 * (backoffice/client.ts).
 */
// eslint-disable-next-line @typescript-eslint/no-empty-object-type
export interface ListRequest {}

/** The back office's parts of a list declaration. */
export interface BackOfficeSkin {
  ctx: PageApi;
  row: Row;
  request: ListRequest;
  filter: FilterDef;
  column: ColumnDef;
  tool: ToolbarDef;
  editor: FormDef;
  /** A dialog of the page's own; one named "form" replaces the add/edit dialog. */
  dialog: (p: DialogProps) => ReactNode;
}

/** A back-office list page: the shared shape, and what only the back office's pages have. */
export interface ListPageDef extends ListShape<BackOfficeSkin> {
  idKeys: string[];
  pageSize: number;
  /** Read the rows also from `data` and the total from `total`. */
  loose?: boolean;
  onLoadFailure?: LoadFailure;
  /** While loading, the table keeps its rows instead of showing "加载中…". */
  quietLoading?: boolean;
  /** Send empty filter values (as empty text) instead of leaving them out. */
  sendEmpty?: boolean;
  staticParams?: Values;
  /** The filters' values at first and after "重置". */
  initialFilters?: Values;
  /** A heading over the filter panel (the finance pages say "筛选条件"). */
  filterTitle?: string;
  tabs?: TabsDef;
  columns: readonly ColumnDef[];
  rowActions?: RowActionDef[];
  /** What a click on a row (outside its buttons and check box) does. */
  rowClick?: Builtin | OpenDialog;
  actionSeparator?: string;
  batch?: BatchDef[];
  /** An add/edit dialog of a form the server makes, instead of `editor`. */
  ruleForm?: RuleFormDef;
  detail?: DetailDef;
  summary?: SummaryDef;
  /** Check boxes in rows: kept by the page, or mirrored into the workbench's selection. */
  selection?: boolean | 'workbench';
  /** The selection bar's extras: the two AI buttons (the workbench's `onAskAi`) and one batch action by its label. */
  selectionBar?: { askAi?: boolean; batch?: string };
  /** A row's expanded part, under it. */
  expand?(row: Row, page: PageApi): ReactNode;
  tree?: TreeDef;
  export?: ExportDef;
  empty?: string;
  /** Where outcome texts go: the page's toast (default) or antd's message. */
  messages?: 'toast' | 'message';
  /** How a delete is confirmed: the browser's box (default) or a dialog of the page. */
  confirmStyle?: 'browser' | 'dialog';
  /** The confirmation dialog's title and its yes button (default "提示" and "确定"); `danger` marks the button. */
  confirmDialog?: { title?: string; ok?: string; danger?: boolean };
  /** The list reloads after a delete whatever its outcome. */
  reloadAfterDelete?: boolean;
  texts?: Partial<CoreTexts> & { deleteQuestion?: string | ((row: Row) => string) };
}

/** What custom renderers and actions are given. */
export interface PageApi {
  store: ListStore;
  def: ListPageDef;
  toast(text: string, kind?: ToastKind): void;
  confirm(question: string): boolean | Promise<boolean>;
  reload(): Promise<void>;
}

export interface PageDeps {
  toast(text: string, tone?: Tone): void;
  confirm(question: string): boolean | Promise<boolean>;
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
      const enc = f.encode === 'split' ? 'pair' : f.encode;
      const sent = encodeDateRange(enc, f.key, Array.isArray(v) ? (v as string[]) : []);
      for (const k of dateRangeKeys(enc, f.key)) put(k, sent[k]);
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
    const t = valueType(f.kind);
    const names = [f.key, ...(f.read ?? [])];
    const found = row ? names.map((n) => row[n]).find((v) => v !== undefined && v !== null) : undefined;
    if (found !== undefined) out[f.key] = t.fromRow ? t.fromRow(found, f) : found;
    else out[f.key] = f.default !== undefined ? f.default : t.blank(f);
  }
  return out;
}

/** The body of the dialog's fields, each through its value type. */
export function bodyFromValues(fields: FieldDef[], values: Values): Values {
  const out: Values = {};
  for (const f of fields) {
    const t = valueType(f.kind);
    out[f.key] = t.toBody ? t.toBody(values[f.key], f) : values[f.key];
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

export function ruleFormChecks(form: RuleFormDef): Check[] {
  const required = form.fields
    .filter((f) => f.required)
    .map((f): Check => ({ fails: (v) => empty(v[f.field]), text: f.required! }));
  return [...required, ...(form.checks ?? [])];
}

/** The requests of a declaration, and its list reply read as rows and a total. */
export type Endpoints = Pick<CoreSpec, 'create' | 'update' | 'remove' | 'setStatus'> & { list(params: Values): Promise<unknown> };

/** What a skin supplies to serve declarations: its API client and its reply reader. */
export interface ListClient {
  endpoints(def: ListPageDef): Endpoints;
  read(reply: unknown, def: ListPageDef): ListPage<Row>;
}

export function compileSpec(def: ListPageDef, deps: PageDeps, client: ListClient): CoreSpec {
  const question = def.texts?.deleteQuestion;
  const ep = client.endpoints(def);
  const counts = def.tabs?.counts;
  return {
    pageSize: def.pageSize,
    initialFilters: def.initialFilters,
    initialTab: def.tabs?.items[0]?.value,
    fetch: ({ filters, tab, page, limit }) => {
      // A tree comes whole: it has no pager.
      const params: Values = { ...(def.tree ? {} : { page, limit }), ...def.staticParams, ...filterQuery(def, filters) };
      if (def.tabs && tab !== undefined && tab !== '') params[def.tabs.key] = tab;
      return ep.list(params);
    },
    read: (reply) => client.read(reply, def),
    fetchCounts: counts && 'load' in counts ? ({ filters }) => counts.load(filterQuery(def, filters)) : undefined,
    countsOf: counts && 'fromReply' in counts ? counts.fromReply : undefined,
    onLoadFailure: def.onLoadFailure ?? 'keep',
    clearCheckedOnTab: def.tabs?.clearChecked,
    idOf: (row) => rowId(row, def.idKeys),
    create: ep.create,
    update: ep.update,
    remove: ep.remove,
    setStatus: ep.setStatus,
    // A server-made form's dialog, or the page's own, hands over the body it built.
    toBody: (values, row) => (def.ruleForm || def.dialogs?.form ? values : def.editor?.toBody ? def.editor.toBody(values, row) : bodyFromValues(def.editor?.fields ?? [], values)),
    checks: def.ruleForm ? ruleFormChecks(def.ruleForm) : formChecks(def.editor),
    deleteQuestion: question === undefined ? undefined : typeof question === 'function' ? question : () => question,
    reloadAfterFailedDelete: def.reloadAfterDelete,
    texts: def.texts,
    toast: deps.toast,
    confirm: deps.confirm,
  };
}

export const defineListPage = (def: ListPageDef): ListPageDef => def;

// ---- one fields list ----

/** One field of a declared page; where it shows is per use. */
export interface FieldSpec extends Partial<Omit<TypedField, 'key'>> {
  key: string;
  label: string;
  /** The value type (default "text"). */
  type?: string;
  read?: string[];
  width?: number;
  align?: 'left' | 'center' | 'right';
  onlyTabs?: Array<string | number>;
  /** The cell, when the value type's is not enough. */
  render?(row: Row, page: PageApi): ReactNode;
  /** A column unless false (default on). */
  inTable?: Over<{ title?: string; titleBy?: ColumnDef['titleBy']; width?: number; align?: 'left' | 'center' | 'right' }>;
  /** A search field (default off): a text field, a select with "全部", or a date range. */
  search?: Over<{ type?: 'text' | 'select' | 'dateRange' | 'remoteSelect'; key?: string; label?: string; placeholder?: string; options?: Option[]; encode?: DateEncoding; live?: boolean; /** remoteSelect: the choices and the first one's text. */ load?(): Promise<Option[]>; all?: string }>;
  /** A field of the add/edit dialog (`editor`; default off); its label gets "：". */
  form?: Over<Partial<Omit<FieldDef, 'key'>>>;
  /** A row of the detail dialog (default: where it is a column). */
  detail?: Over<{ label?: string; render?(row: Row): ReactNode }>;
}

export interface ListDecl extends Omit<ListPageDef, 'columns' | 'filters' | 'editor' | 'detail'> {
  fields: FieldSpec[];
  /** Filters that are not a field (a user search, a remote select). */
  filters?: FilterDef[];
  /** The add/edit dialog; its fields are the fields' `form` uses, then these. */
  editor?: Omit<FormDef, 'fields'> & { fields?: FieldDef[] };
  detail?: Omit<DetailDef, 'items'>;
}

const typed = (f: FieldSpec) => ({ options: f.options, tags: f.tags, switch: f.switch, fallback: f.fallback, placeholder: f.placeholder, maxLength: f.maxLength, tree: f.tree, root: f.root });

/** The engine's definition of a fields-driven declaration. */
export function listPage(decl: ListDecl): ListPageDef {
  const { fields, filters: extraFilters, editor, detail, ...rest } = decl;
  const { columns, form: formFields } = fieldUses(
    fields,
    (f, t): ColumnDef => ({ ...typed(f), title: t.title ?? f.label, titleBy: t.titleBy, key: f.key, read: f.read, type: f.render ? 'custom' : f.type, width: t.width ?? f.width, align: t.align ?? f.align, onlyTabs: f.onlyTabs, render: f.render }),
    (f, fm): FieldDef => ({ ...typed(f), key: f.key, read: f.read, kind: f.type ?? 'text', ...fm, label: fm.label ?? `${f.label}：` }),
  );
  const filters: FilterDef[] = [];
  const items: DetailDef['items'] = [];
  for (const f of fields) {
    const s = overrideOf(f.search, false);
    if (s) {
      const type = s.type ?? (f.type === 'select' || f.type === 'tag' || f.type === 'radio' ? 'select' : f.type === 'dateRange' || f.type === 'time' ? 'dateRange' : 'text');
      const key = s.key ?? f.key;
      const label = s.label ?? f.label;
      const live = s.live ? { live: true } : {};
      if (type === 'select') filters.push({ kind: 'select', key, label, options: s.options ?? [{ label: LIST_TEXTS.all, value: '' }, ...(f.options ?? [])], ...live });
      else if (type === 'remoteSelect') filters.push({ kind: 'remoteSelect', key, label, all: s.all, load: s.load ?? (async () => []), ...live });
      else if (type === 'dateRange') filters.push({ kind: 'dateRange', key, label, encode: s.encode ?? 'slash', ...live });
      else filters.push({ kind: 'text', key, label, placeholder: s.placeholder ?? f.placeholder, ...live });
    }
    const d = overrideOf(f.detail, overrideOf(f.inTable, true) !== null);
    if (d) items.push({ ...typed(f), label: d.label ?? f.label, key: f.key, kind: f.type, render: d.render });
  }
  return {
    ...rest,
    columns,
    filters: [...filters, ...(extraFilters ?? [])],
    editor: editor ? { ...editor, fields: [...formFields, ...(editor.fields ?? [])] } : undefined,
    detail: detail ? { ...detail, items } : undefined,
  };
}

export type { Row, RowId, Values };
