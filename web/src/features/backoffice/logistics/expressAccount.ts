// The monthly-account credentials of an express company: which fields it
// needs, the stored values from its form reply, and the checked body.
type Row = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export interface AccountField { key: 'account' | 'key' | 'net_name'; label: string; required: string; secret?: boolean }

const FIELDS: Array<AccountField & { flag: string }> = [
  { flag: 'partner_id', key: 'account', label: '月结账号', required: '请输入月结账号' },
  { flag: 'partner_key', key: 'key', label: '月结密码', required: '请输入月结密码', secret: true },
  { flag: 'net', key: 'net_name', label: '取件网点', required: '请输入取件网点' },
];

/** The fields a company needs, in order. */
export const accountFields = (company: Row): AccountField[] => FIELDS.filter((f) => Number(company[f.flag]) === 1);
export const needsAccount = (company: Row) => accountFields(company).length > 0;

/** The stored values: `form_value` (or `fields`), a record by field or a list of {field, value}. */
export function storedValues(reply: unknown): Record<string, string> {
  const r = (reply && typeof reply === 'object' ? reply : {}) as Row;
  const v = r.form_value ?? r.fields;
  const out: Record<string, string> = {};
  if (Array.isArray(v)) for (const it of v as Row[]) out[text(it.field)] = text(it.value);
  else if (v && typeof v === 'object') for (const [k, x] of Object.entries(v as Row)) out[k] = text(x);
  return out;
}

/** The first missing field's text, or the body of only the shown fields. */
export function accountBody(fields: AccountField[], values: Record<string, string>): { error: string } | { body: Record<string, string> } {
  const body: Record<string, string> = {};
  for (const f of fields) {
    const v = (values[f.key] ?? '').trim();
    if (!v) return { error: f.required };
    body[f.key] = v;
  }
  return { body };
}
