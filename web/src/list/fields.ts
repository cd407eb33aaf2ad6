// A list declared once as fields: each field is a column of the table unless
// told otherwise and, when asked, a field of the add/edit dialog, so a key and
// its label are written once for both. Each skin turns a field into its own
// column and dialog field; the back office's `listPage` (definePage.ts) adds
// filters and detail rows from the same list; the ERP's `erpFields` and the
// SCRM's `scrmFields` are `columnFields` over their column and field shapes.

/** A use of a field: on (its defaults), off, or on with settings of its own. */
export type Over<T> = boolean | T;

/** The settings of a use that is on (`dflt` when not said), else null. */
export const overrideOf = <T,>(o: Over<T> | undefined, dflt: boolean): T | null =>
  o === undefined ? (dflt ? ({} as T) : null) : o === false ? null : o === true ? ({} as T) : o;

/** What every skin's field has: the value's key, its label, and where it shows. */
export interface DeclaredField {
  key: string;
  label: string;
  /** A column unless false (default on). */
  inTable?: Over<object>;
  /** A field of the add/edit dialog (default off). */
  form?: Over<object>;
}

type SettingsOf<O> = Exclude<O, boolean | undefined>;

/** The columns and the dialog's fields of `fields`, each in the fields' order. */
export function fieldUses<F extends DeclaredField, C, E>(
  fields: readonly F[],
  column: (f: F, over: SettingsOf<F['inTable']>) => C,
  form: (f: F, over: SettingsOf<F['form']>) => E,
): { columns: C[]; form: E[] } {
  const out = { columns: [] as C[], form: [] as E[] };
  for (const f of fields) {
    const t = overrideOf(f.inTable as Over<SettingsOf<F['inTable']>> | undefined, true);
    if (t) out.columns.push(column(f, t));
    const fm = overrideOf(f.form as Over<SettingsOf<F['form']>> | undefined, false);
    if (fm) out.form.push(form(f, fm));
  }
  return out;
}

/** A field of a skin whose columns have a title, a key, a value `type` and a cell: written once for its column (unless `inTable: false`) and, with `form`, its editor field. */
export interface ColumnFieldSpec<Col extends { render?: unknown }, Field> {
  key: string;
  label: string;
  /** The column's value type... */
  type?: string;
  /** ...or its cell. */
  render?: Col['render'];
  inTable?: Over<Partial<Col>>;
  form?: Over<Partial<Omit<Field, 'key'>>>;
}

/** The columns and the editor's fields of `fields` (the label is the column's title and the field's label). */
export const columnFields = <Col extends { render?: unknown }, Field>(fields: readonly ColumnFieldSpec<Col, Field>[]) => fieldUses(
  fields,
  (f, over) => ({ title: f.label, key: f.key, ...(f.type ? { type: f.type } : {}), ...(f.render ? { render: f.render } : {}), ...over }) as unknown as Col,
  (f, over) => ({ key: f.key, label: f.label, ...over }) as unknown as Field,
);
