// Readers and display formats the three list skins share: a reply's record,
// values as text and number, dates, Unix times and money as the ERP and SCRM
// pages show them, the page count of a total, list replies, row ids, the first
// failing check of a dialog and the text of a failed request. One copy each, so
// a skin's reply reader or pager never drifts from the others'.
import { isRecord } from '../core/json';

type Rec = Record<string, unknown>;

/** The reply's record: its `data` when that is one, else the reply itself (or nothing). */
export function unwrap(reply: unknown): Rec {
  if (isRecord(reply) && isRecord(reply.data)) return reply.data;
  return isRecord(reply) ? reply : {};
}

/** A value as text; null and missing are empty. */
export const str = (v: unknown): string => (v === null || v === undefined ? '' : String(v));

/** A value as a finite number; blank text and anything unreadable are 0. */
export const num = (v: unknown): number => {
  const n = typeof v === 'string' && v.trim() === '' ? NaN : Number(v);
  return Number.isFinite(n) ? n : 0;
};

const MONEY = new Intl.NumberFormat('zh-CN', { minimumFractionDigits: 2, maximumFractionDigits: 2 });

/** "¥1,234.50"; what does not read as a number shows ¥0.00. */
export const fmtMoney = (v: unknown): string => `¥${MONEY.format(num(v))}`;

/** A number of a date or time in two digits: 5 → "05". */
export const twoDigits = (n: number): string => String(n).padStart(2, '0');
const two = twoDigits;

/** Local date, "2024-05-01". */
export const dateText = (d: Date): string => `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;

/** Local date and minute, "2024-05-01 09:05". */
export const dateTimeText = (d: Date): string => `${dateText(d)} ${two(d.getHours())}:${two(d.getMinutes())}`;

/** Unix seconds as "2024-05-01 09:05"; 0 or nothing gives "—". */
export function fmtTime(sec: unknown): string {
  const n = num(sec);
  return n <= 0 ? '—' : dateTimeText(new Date(n * 1000));
}

/** The number of pages of a total: at least one. */
export const pageCount = (total: number, size: number): number => Math.max(1, Math.ceil(Math.max(0, total) / size));

export interface ListPage<T = Rec> {
  list: T[];
  count: number;
}

/**
 * A list reply as {list, count}. The reply's `data` is taken when present; a bare
 * list counts itself; a record gives its `list` and `count`. `loose` also reads
 * the rows from `data` and the total from `total` (the staff, role and log pages).
 */
export function toListPage<T = Rec>(reply: unknown, loose = false): ListPage<T> {
  let r = isRecord(reply) && 'data' in reply && reply.data !== undefined && reply.data !== null ? reply.data : reply;
  if (loose && isRecord(r) && !Array.isArray(r.list) && isRecord(r.data)) r = r.data;
  if (Array.isArray(r)) return { list: r as T[], count: r.length };
  if (isRecord(r)) {
    const rows = Array.isArray(r.list) ? r.list : loose && Array.isArray(r.data) ? r.data : null;
    if (rows) {
      const raw = r.count !== undefined && r.count !== null ? r.count : loose ? r.total : undefined;
      const n = Number(raw);
      return { list: rows as T[], count: raw !== undefined && raw !== null && raw !== '' && Number.isFinite(n) ? n : rows.length };
    }
  }
  return { list: [], count: 0 };
}

/** The first present id among the record's id names. */
export function rowId(row: Rec | null | undefined, keys: readonly string[]): string | number | undefined {
  if (!row) return undefined;
  for (const k of keys) {
    const v = row[k];
    if (v !== undefined && v !== null && v !== '') return v as string | number;
  }
  return undefined;
}

/** A check of a dialog's values: true from `fails` stops the save with `text`. */
export interface Check<V = Rec> {
  fails(values: V): boolean;
  text: string;
}

/** A check written as one function: the warning, or null when the values pass. */
export type Warning<V = Rec> = (values: V) => string | null;

/** The warning of the first check that fails, in order, or null. */
export function firstFailure<V>(checks: ReadonlyArray<Check<V> | Warning<V>> | undefined, values: V): string | null {
  for (const c of checks ?? []) {
    const t = typeof c === 'function' ? c(values) : c.fails(values) ? c.text : null;
    if (t) return t;
  }
  return null;
}

/** The text of a failed request: its message, else the page's fallback. */
export function failureText(e: unknown, fallback: string): string {
  if (e instanceof Error && e.message) return e.message;
  if (typeof e === 'string' && e) return e;
  return fallback;
}
