// The rows of specification and parameter templates: each row a name and its
// values typed as one text. Both templates share one endpoint family and
// differ only in the shape of `template_value`.
export interface TemplateRow {
  name: string;
  values: string;
}

export interface TemplateShape {
  /** The key of a row's name and of its list of values in `template_value`. */
  nameKey: string;
  valuesKey: string;
}

export const SPEC_SHAPE: TemplateShape = { nameKey: 'value', valuesKey: 'detail' };
export const PARAM_SHAPE: TemplateShape = { nameKey: 'name', valuesKey: 'values' };

/** The values of a text: split at ",", "，" and line breaks, trimmed, empty parts dropped. */
export function splitValues(text: string): string[] {
  return text.split(/[,，\r\n]+/).map((s) => s.trim()).filter((s) => s !== '');
}

const list = (v: unknown): unknown[] => (Array.isArray(v) ? v : []);
const str = (v: unknown) => (v === undefined || v === null ? '' : String(v));

/** The stored rows as name and values list (rows of other shapes read as empty). */
export function readTemplate(value: unknown, shape: TemplateShape): Array<{ name: string; values: string[] }> {
  return list(value).map((r) => {
    const rec = r && typeof r === 'object' ? (r as Record<string, unknown>) : {};
    return { name: str(rec[shape.nameKey]), values: list(rec[shape.valuesKey]).map(str) };
  });
}

/** The dialog's rows of a stored template: one empty row when it has none. */
export function rowsOf(value: unknown, shape: TemplateShape): TemplateRow[] {
  const rows = readTemplate(value, shape).map((r) => ({ name: r.name, values: r.values.join('，') }));
  return rows.length > 0 ? rows : [{ name: '', values: '' }];
}

/** `template_value` of the dialog's rows: rows with a blank name dropped. */
export function templateValue(rows: readonly TemplateRow[], shape: TemplateShape): Array<Record<string, unknown>> {
  return rows
    .filter((r) => r.name.trim() !== '')
    .map((r) => ({ [shape.nameKey]: r.name.trim(), [shape.valuesKey]: splitValues(r.values) }));
}
