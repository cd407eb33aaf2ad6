// The SCRM pages' readers and display formats: pages of 20, money, times, tag
// lists, the staff list typed with either comma, and JSON text that may come
// instead of a value.
import { isRecord } from '../../core/json';
import { num, str, twoDigits as two, unwrap } from '../read';

export { fmtMoney, fmtTime, num, str, unwrap } from '../read';

type Rec = Record<string, unknown>;

export const SCRM_PAGE_SIZE = 20;

/** The text, or "—" when it is empty. */
export const orDash = (v: unknown): string => (str(v).trim() === '' ? '—' : str(v));

/** An added-at value as "5-03": positive numbers are Unix seconds, anything else a date text. */
export function fmtMonthDay(v: unknown): string {
  if (v === null || v === undefined || v === '') return '—';
  const n = typeof v === 'number' ? v : Number(v);
  const d = Number.isFinite(n) && n > 0 ? new Date(n * 1000) : new Date(str(v).replace(/-/g, '/'));
  if (Number.isNaN(d.getTime())) return '—';
  return `${d.getMonth() + 1}-${two(d.getDate())}`;
}

/** A value that may come as its JSON text; text that does not parse stays text. */
export function parseMaybeJson(v: unknown): unknown {
  if (typeof v !== 'string') return v;
  try {
    return JSON.parse(v);
  } catch {
    return v;
  }
}

/** Tags as a list of texts: an array, or its JSON text; anything else is none. */
export function tagList(v: unknown): string[] {
  const parsed = typeof v === 'string' ? parseMaybeJson(v.trim() === '' ? '[]' : v) : v;
  return Array.isArray(parsed) ? parsed.map(str).filter((t) => t.trim() !== '') : [];
}

/** Tags joined with "、", or "—" when there are none. */
export const fmtTags = (v: unknown): string => tagList(v).join('、') || '—';

/** Names typed with ASCII or full-width commas: trimmed, empty parts dropped. */
export const splitNames = (text: string): string[] => text.split(/[,，]/).map((s) => s.trim()).filter(Boolean);

/** A staff list that may come as an array or its JSON text, as "a,b". */
export function staffText(v: unknown): string {
  const parsed = parseMaybeJson(v);
  if (Array.isArray(parsed)) return parsed.map(str).join(',');
  return str(parsed);
}

/** A list reply read as {list, count}, from the reply or its `data`. */
export function listReply(reply: unknown): { list: Rec[]; count: number } {
  const r = unwrap(reply);
  const list = Array.isArray(r.list) ? r.list.filter(isRecord) : [];
  return { list, count: r.count === undefined ? list.length : num(r.count) };
}

/** The message a reply carries in `data.message`, else `message`, else the fallback. */
export function replyMessage(reply: unknown, fallback: string): string {
  const inner = isRecord(reply) && isRecord(reply.data) ? str(reply.data.message) : '';
  const outer = isRecord(reply) ? str(reply.message) : '';
  return inner || outer || fallback;
}

export { webAddress } from '../../core/webAddress';
