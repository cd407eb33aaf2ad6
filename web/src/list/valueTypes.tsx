// The value types of list pages, registered in one place: how a value of each
// type shows in a cell (and as text in CSV and detail rows), how the add/edit
// dialog edits it, how it goes into a request body and how a row's value is
// read into the dialog. Table, search, form and detail look types up here by
// name; a page with a type of its own registers it once instead of adding a case.
// The three skins edit through the same types: a type picks the control (a
// text, a number, a choice...), the skin's `FieldLook` draws it; the back
// office's look is the default.
import './backoffice/backoffice.css';
import type { ReactNode } from 'react';
import { OnOffSwitch, RadioDot } from './backoffice/basic';
import { DropdownSelect } from './backoffice/DropdownSelect';
import { formatTime, indentTree, type TreeNode } from './backoffice/format';
import { fmtMoney, fmtTime } from './read';
import type { Row, Values } from './listCore';
import { tagStyle } from './backoffice/tag';

export interface Option {
  label: string;
  value: string | number;
}

export interface TagText {
  text: string;
  color?: string;
}

/** What a value type may read of the field it serves. */
export interface TypedField {
  key: string;
  type?: string;
  options?: Option[];
  /** type "tag": the text (and colour) of each value. */
  tags?: Record<string, TagText>;
  /** type "switch": the value that means on and the two labels; clicking sends the opposite. */
  switch?: { on: unknown; off: unknown; labels: [string, string]; look?: 'toggle' | 'text'; tooltip?: string };
  /** Shown in a cell for an empty value. */
  fallback?: string;
  placeholder?: string;
  maxLength?: number;
  /** type "treeSelect": the tree to choose from (given the edited row, so it can be left out). */
  tree?(rows: Row[], edited: Row | null): TreeNode[];
  /** type "treeSelect": the choice above the tree, e.g. {label: "顶级", value: 0}. */
  root?: Option;
  /** type "number": the least value the control offers. */
  min?: number;
}

export interface CellProps {
  value: unknown;
  row: Row;
  field: TypedField;
  /** Sends the switch's next value (the page's status endpoint). */
  toggle(next: unknown): void;
}

export interface InputProps {
  field: TypedField;
  value: unknown;
  set(v: unknown): void;
  values: Values;
  /** The rows of the page and the record being edited (tree choices leave it out). */
  rows: Row[];
  edited: Row | null;
  /** The skin's controls (the back office's by default). */
  look?: FieldLook;
}

/** The props of one control of a look: the field, its value and its setter, and for choices the options. */
export type ControlProps = InputProps & { options?: ReadonlyArray<ChoiceOption> };

export type ChoiceOption = { label: string; value: unknown; disabled?: boolean };

/**
 * A skin's form controls. A value type asks for the control it edits with; a
 * look without one of them draws it as its `text`.
 */
export interface FieldLook {
  text(p: ControlProps): ReactNode;
  password?(p: ControlProps): ReactNode;
  number?(p: ControlProps): ReactNode;
  textarea?(p: ControlProps): ReactNode;
  select?(p: ControlProps): ReactNode;
  /** A check box for 1 (on) and 0 (off). */
  check?(p: ControlProps): ReactNode;
  /** A local date and minute, typed "YYYY-MM-DD HH:mm". */
  datetime?(p: ControlProps): ReactNode;
}

export type Control = keyof FieldLook;

export interface ValueType {
  /** The text of a value (cells, CSV, detail rows). */
  text(v: unknown, f: TypedField): string;
  cell?(p: CellProps): ReactNode;
  input?(p: InputProps): ReactNode;
  toBody?(v: unknown, f: TypedField): unknown;
  fromRow?(v: unknown, f: TypedField): unknown;
  /** The value of a new record's field. */
  blank(f: TypedField): unknown;
  /** Hidden in cells, CSV and detail; never logged. */
  secret?: boolean;
  /** `text` also writes an empty value (else an empty cell shows the field's `fallback`). */
  ownBlank?: boolean;
}

export const show = (v: unknown): string => {
  if (v === undefined || v === null) return '';
  if (typeof v === 'object') return JSON.stringify(v);
  return String(v);
};

const same = (a: unknown, b: unknown) => a === b || show(a) === show(b);
const optionLabel = (f: TypedField, v: unknown) => f.options?.find((o) => same(o.value, v))?.label;
const trimmed = (v: unknown) => (typeof v === 'string' ? v.trim() : v ?? '');

function TextInput({ field, value, set, kind = 'text' }: InputProps & { kind?: string }) {
  return (
    <input name={field.key} type={kind} autoComplete={kind === 'password' ? 'new-password' : undefined} value={show(value)}
      maxLength={field.maxLength} placeholder={field.placeholder} onChange={(e) => set(e.target.value)} />
  );
}

/** The option a chosen value text stands for, so a numeric option stays a number. */
export const chosen = (options: ControlProps['options'] = [], picked: string): unknown =>
  options.find((o) => show(o.value) === picked)?.value ?? picked;

/** The back office's controls. */
export const BACK_OFFICE_LOOK: FieldLook = {
  text: (p) => <TextInput {...p} />,
  password: (p) => <TextInput {...p} kind="password" />,
  number: (p) => <TextInput {...p} kind="number" />,
  textarea: ({ field, value, set }) => <textarea name={field.key} value={show(value)} maxLength={field.maxLength} placeholder={field.placeholder} onChange={(e) => set(e.target.value)} />,
  select: ({ field, value, set, options = (field.options ?? []) as ChoiceOption[] }) => (
    <DropdownSelect name={field.key} value={show(value)} onChange={(e) => set(chosen(options, e.target.value))}>
      {options.map((o) => <option key={show(o.value)} value={show(o.value)} disabled={o.disabled}>{o.label}</option>)}
    </DropdownSelect>
  ),
};

/** The control `name` of the field's look, or the look's text control where it has none. */
export function control(name: Control, p: ControlProps): ReactNode {
  const look = p.look ?? BACK_OFFICE_LOOK;
  return (look[name] ?? look.text)(p);
}

const text: ValueType = { text: show, input: (p) => control('text', p), toBody: trimmed, blank: () => '' };

const TYPES = new Map<string, ValueType>();

/** Adds a value type (or replaces one of the same name). */
export function registerValueType(name: string, type: ValueType): void {
  TYPES.set(name, type);
}

/** The type of a name; unknown names are plain text. */
export function valueType(name: string | undefined): ValueType {
  return TYPES.get(name ?? 'text') ?? text;
}

/** A dialog field's control in a skin's look: its value type's input, or a text input for a type without one. */
export function dialogInput(name: string | undefined, p: Omit<InputProps, 'rows' | 'edited'>): ReactNode {
  const props: InputProps = { ...p, rows: [], edited: null };
  const type = valueType(name);
  return type.input ? type.input(props) : control('text', props);
}

registerValueType('text', text);
registerValueType('textarea', {
  ...text,
  input: (p) => control('textarea', p),
});
registerValueType('password', {
  text: (v) => (show(v) ? '••••••' : ''),
  input: (p) => control('password', p),
  toBody: (v) => show(v),
  blank: () => '',
  secret: true,
});
registerValueType('number', {
  text: show,
  input: (p) => control('number', p),
  toBody: (v) => (v !== '' && v !== null && v !== undefined && Number.isFinite(Number(v)) ? Number(v) : 0),
  blank: () => 0,
});
registerValueType('money', { text: (v) => `¥${Number(v || 0).toFixed(2)}`, toBody: (v) => Number(v) || 0, blank: () => 0 });
registerValueType('time', { text: (v) => formatTime(v), blank: () => '' });
registerValueType('tag', {
  text: (v, f) => f.tags?.[show(v)]?.text ?? optionLabel(f, v) ?? show(v),
  cell: ({ value, field }) => {
    const tag = field.tags?.[show(value)];
    return <span className="bo-tag" style={tagStyle(tag?.color)}>{valueType('tag').text(value, field)}</span>;
  },
  blank: () => '',
});
registerValueType('image', {
  text: () => '',
  cell: ({ value, field }) => (show(value) ? <img className="bo-cell-img" src={show(value)} alt="" /> : <>{field.fallback ?? ''}</>),
  blank: () => '',
});
registerValueType('switch', {
  text: (v, f) => (f.switch ? (same(v, f.switch.on) ? f.switch.labels[0] : f.switch.labels[1]) : show(v)),
  cell: ({ value, field, toggle }) => {
    const sw = field.switch;
    if (!sw) return <>{show(value)}</>;
    const on = same(value, sw.on);
    const flip = () => toggle(on ? sw.off : sw.on);
    if (sw.look === 'toggle') return <span title={sw.tooltip}><OnOffSwitch checked={on} labels={sw.labels} onChange={flip} /></span>;
    return <button type="button" title={sw.tooltip} className={`bo-link${on ? ' on' : ' off'}`} onClick={flip}>{sw.labels[on ? 0 : 1]}</button>;
  },
  input: ({ field, value, set }) => {
    const on = field.switch ? same(value, field.switch.on) : value === 1 || value === true || value === '1';
    return <OnOffSwitch checked={on} labels={field.switch?.labels} onChange={(next) => set(field.switch ? (next ? field.switch.on : field.switch.off) : next ? 1 : 0)} />;
  },
  blank: (f) => (f.switch ? f.switch.on : 1),
});
registerValueType('select', { text: (v, f) => optionLabel(f, v) ?? show(v), input: (p) => control('select', p), blank: () => '' });
registerValueType('radio', {
  text: (v, f) => optionLabel(f, v) ?? show(v),
  input: ({ field, value, set }) => (
    <span className="bo-radios">
      {(field.options ?? []).map((o) => <RadioDot key={o.value} checked={same(o.value, value)} onChange={() => set(o.value)}>{o.label}</RadioDot>)}
    </span>
  ),
  blank: () => '',
});
registerValueType('dateRange', {
  text: (v) => (Array.isArray(v) && v[0] && v[1] ? `${v[0]} - ${v[1]}` : ''),
  fromRow: (v) => (Array.isArray(v) ? v.map(show) : ['', '']),
  blank: () => ['', ''],
});
registerValueType('treeSelect', {
  text: show,
  input: (p) => {
    const tree = p.field.tree?.(p.rows, p.edited) ?? [];
    const options = [...(p.field.root ? [p.field.root] : []), ...indentTree(tree)];
    return control('select', { ...p, options });
  },
  toBody: (v) => (v !== '' && Number.isFinite(Number(v)) ? Number(v) : v),
  blank: (f) => f.root?.value ?? '',
});
registerValueType('check', {
  text: show,
  input: (p) => control('check', p),
  toBody: (v) => (Number(v) === 1 ? 1 : 0),
  blank: () => 0,
});
registerValueType('datetime', { text: show, input: (p) => control('datetime', p), toBody: trimmed, blank: () => '' });
// The ERP's and SCRM's money ("¥1,234.50") and Unix-second times ("—" for none).
registerValueType('yuan', { text: fmtMoney, ownBlank: true, blank: () => 0 });
registerValueType('unixTime', { text: fmtTime, ownBlank: true, blank: () => '' });
// A field that renders itself: its value goes out as it is.
registerValueType('custom', { text: show, blank: () => '' });

const isBlank = (v: unknown) => v === undefined || v === null || v === '';

/** The text of a value of type `kind` in a cell, a CSV file or a detail row. */
export function typedText(kind: string | undefined, value: unknown, field: TypedField): string {
  const t = valueType(kind);
  if (isBlank(value) && kind !== 'switch' && !t.ownBlank) return field.fallback ?? '';
  return t.text(value, field);
}

/** The cell of a value of type `kind`: the type's own, else its text. */
export function typedCell(kind: string | undefined, p: CellProps): ReactNode {
  const t = valueType(kind);
  if (!t.cell || (isBlank(p.value) && kind !== 'switch' && kind !== 'image')) return typedText(kind, p.value, p.field);
  return t.cell(p);
}

/** The value under a field name or a dotted path into the row. */
export const pick = (row: Row, key: string | undefined): unknown => {
  if (!key) return undefined;
  let cur: unknown = row;
  for (const part of key.split('.')) cur = cur && typeof cur === 'object' ? (cur as Row)[part] : undefined;
  return cur;
};

/**
 * A column of the ERP and SCRM lists: a field of the row (a name or a dotted
 * path) shown through its value type ("text" by default; "yuan", "unixTime"...),
 * or drawn by `render` with the page's context.
 */
export interface FieldColumn<Ctx = unknown, R = Row> extends Partial<Omit<TypedField, 'key'>> {
  title: ReactNode;
  width?: number | string;
  key?: string;
  type?: string;
  render?(row: R, ctx: Ctx, index: number): ReactNode;
}

/** The cell of a column that shows a field of the row (no switches: the ERP and SCRM lists post their own). */
export const fieldCell = (c: FieldColumn<never, never>, row: Row): ReactNode =>
  typedCell(c.type, { value: pick(row, c.key), row, field: { ...c, key: c.key ?? '' }, toggle: () => undefined });

/** A declaration's columns as a skin's table draws them: each cell its own render, or the field's value type. */
export const drawnColumns = <Ctx, R extends Row, C extends FieldColumn<Ctx, R>>(columns: readonly C[], ctx: Ctx) =>
  columns.map((c) => ({ title: c.title as C['title'], width: c.width, render: (r: R, i: number) => (c.render ? c.render(r, ctx, i) : fieldCell(c, r)) }));
