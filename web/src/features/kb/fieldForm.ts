// The rules of the knowledge pages' form dialog: fields grouped into rows (two
// consecutive half-width fields share one) and the required check.
export type FieldType = 'text' | 'textarea' | 'file' | 'select' | 'checkbox' | 'tip';
export interface FieldDef {
  key: string;
  label: string;
  type: FieldType;
  required?: boolean;
  placeholder?: string;
  rows?: number;
  accept?: string;
  hint?: string;
  half?: boolean;
  options?: Array<{ label: string; value: string }>;
}
export type FormValues = Record<string, unknown>;

export function fieldRows(fields: FieldDef[]): FieldDef[][] {
  const rows: FieldDef[][] = [];
  for (const f of fields) {
    const last = rows[rows.length - 1];
    if (f.half && last && last.length === 1 && last[0].half) last.push(f);
    else rows.push([f]);
  }
  return rows;
}

/** The first required field left empty, as its error line; null when all are filled. */
export function missingField(fields: FieldDef[], values: FormValues): string | null {
  for (const f of fields) {
    if (!f.required || f.type === 'tip') continue;
    const v = values[f.key];
    if (v === undefined || v === null || String(v).trim() === '') return `请填写「${f.label}」`;
  }
  return null;
}
