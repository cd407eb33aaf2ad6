// Card-key rules: which libraries may be deleted, the unused count, the rows of
// the add dialog that are sent, and the Excel files the import takes.
type Rec = Record<string, unknown>;

const present = (v: unknown) => v !== undefined && v !== null && v !== '' && !(typeof v === 'object' && Object.keys(v as object).length === 0);

/** A library linked to a product or a specification cannot be deleted. */
export const libraryDeletable = (row: Rec) => !present(row.product) && !present(row.attrValue);

/** "unused / total". */
export function usage(row: Rec): string {
  const total = Number(row.total_num) || 0;
  const used = Number(row.used_num) || 0;
  return `${total - used} / ${total}`;
}

export interface KeyRow {
  key: string;
  pwd: string;
}

/** The rows sent: those whose trimmed key is not blank, trimmed. */
export const keysToSend = (rows: readonly KeyRow[]): KeyRow[] =>
  rows.map((r) => ({ key: r.key.trim(), pwd: r.pwd.trim() })).filter((r) => r.key !== '');

export const isExcel = (name: string) => /\.xlsx?$/i.test(name);
