// The pure side of the AI vision orders page: extracts read from WeChat chats
// (parsed from an object or its JSON text), their review score, which of them
// wait for confirmation, store colours, the item sums and the time texts, and
// the order-draft records of the processed tab. No requests and no React here.
import { isRecord } from '../../core/json';

export interface IntentItem {
  name: string;
  spec: string;
  qty: number;
  price: number;
}

/** The business fields the agent server read from one chat message. */
export interface ExtractFields {
  customer: string;
  phone: string;
  address: string;
  target_store: string;
  channel: string;
  staff: string;
  kefu: string;
  warehouse: string;
  remark: string;
  order_no: string;
  items: IntentItem[];
}

export interface Extract {
  id: number;
  msg_id: number;
  label: string;
  extract_status: number;
  status: number;
  confidence: number;
  nick: string;
  conv_name: string;
  conv_type: string;
  content: string;
  msg_time: string;
  created_at: string;
  extract: ExtractFields;
}

export interface DraftRecord {
  draft_id: number;
  order_sn: string;
  order_id: number;
  convert_status: number;
  convert_time: number;
  create_time: number;
  customer_name: string;
  item_count: number;
  total_estimate: number;
  remark: string;
}

export const LABEL_NAMES: Readonly<Record<string, string>> = {
  order: '门店订单', wholesale: '经销批发', express: '快递物流', reservation: '预约', after_sale: '售后',
  payment: '转账收款', complaint: '投诉', promotion: '活动', address_change: '改址', system: '系统通知',
  spam: '广告', chat: '闲聊', unknown: '未识别', kitchen: '厨房', stocktake: '盘库',
};

export const labelName = (code: string): string => LABEL_NAMES[code] ?? code;

type Json = Record<string, unknown>;

/** A scalar as text; objects, lists, null and undefined as "". */
export function text(v: unknown): string {
  if (typeof v === 'string') return v;
  if (typeof v === 'number' && Number.isFinite(v)) return String(v);
  if (typeof v === 'boolean') return String(v);
  return '';
}

/** A finite number, else `fallback`. */
export function num(v: unknown, fallback = 0): number {
  if (v === null || v === undefined || v === '') return fallback;
  const n = Number(v);
  return Number.isFinite(n) ? n : fallback;
}

function parseItem(v: unknown): IntentItem | null {
  if (!isRecord(v)) return null;
  return { name: text(v.name), spec: text(v.spec), qty: num(v.qty), price: num(v.price) };
}

const EMPTY_FIELDS: ExtractFields = {
  customer: '', phone: '', address: '', target_store: '', channel: '', staff: '', kefu: '',
  warehouse: '', remark: '', order_no: '', items: [],
};

/** The extract's fields from an object or its JSON text; anything else is empty. */
export function parseExtract(raw: unknown): ExtractFields {
  let v = raw;
  if (typeof v === 'string') {
    try {
      v = JSON.parse(v);
    } catch {
      v = null;
    }
  }
  if (!isRecord(v)) return { ...EMPTY_FIELDS, items: [] };
  const items = Array.isArray(v.items) ? v.items.map(parseItem).filter((i): i is IntentItem => i !== null) : [];
  return {
    customer: text(v.customer), phone: text(v.phone), address: text(v.address), target_store: text(v.target_store),
    channel: text(v.channel), staff: text(v.staff), kefu: text(v.kefu), warehouse: text(v.warehouse),
    remark: text(v.remark), order_no: text(v.order_no), items,
  };
}

export function parseExtractRow(v: unknown): Extract | null {
  if (!isRecord(v)) return null;
  const id = num(v.id);
  if (!(id > 0)) return null;
  return {
    id, msg_id: num(v.msg_id), label: text(v.label), extract_status: num(v.extract_status), status: num(v.status),
    confidence: num(v.confidence, Number.NaN), nick: text(v.nick), conv_name: text(v.conv_name), conv_type: text(v.conv_type),
    content: text(v.content), msg_time: text(v.msg_time), created_at: text(v.created_at), extract: parseExtract(v.extract),
  };
}

export function parseDraftRecord(v: unknown): DraftRecord | null {
  if (!isRecord(v)) return null;
  return {
    draft_id: num(v.draft_id), order_sn: text(v.order_sn), order_id: num(v.order_id), convert_status: num(v.convert_status),
    convert_time: num(v.convert_time), create_time: num(v.create_time), customer_name: text(v.customer_name),
    item_count: num(v.item_count), total_estimate: num(v.total_estimate), remark: text(v.remark),
  };
}

export const isIntentLabel = (label: string): boolean => label === 'order' || label === 'wholesale';

/** An order or wholesale extract that was extracted and still waits for the merchant. */
export function isWaitingIntent(x: Extract): boolean {
  return isIntentLabel(x.label) && x.extract_status === 1 && x.status === 1;
}

/**
 * How much attention an intent needs (higher first): doubtful recognition, no one
 * to deliver to, nothing to sell, and an order without an address. A confidence
 * the server did not send counts as doubtful.
 */
export function reviewScore(x: Extract): number {
  let score = 0;
  if (!(x.confidence >= 0.6)) score += 1;
  if (!x.extract.customer.trim() && !x.nick.trim()) score += 1;
  if (x.extract.items.length === 0) score += 1;
  if (x.label === 'order' && !x.extract.address.trim()) score += 0.5;
  return score;
}

/** Waiting intents, most doubtful first; equal scores keep the server's order. */
export function sortForReview(list: Extract[]): Extract[] {
  return list
    .map((x, i) => ({ x, i, s: reviewScore(x) }))
    .sort((a, b) => b.s - a.s || a.i - b.i)
    .map((e) => e.x);
}

export const STORE_COLOURS = ['#01cba9', '#3b82f6', '#f59e0b', '#8b5cf6', '#ef4444', '#10b981'] as const;

/** A steady colour per store name: h = h × 31 + UTF-16 code unit, as unsigned 32 bits. */
export function storeColour(name: string): string {
  let h = 0;
  for (let i = 0; i < name.length; i += 1) h = (h * 31 + name.charCodeAt(i)) >>> 0;
  return STORE_COLOURS[h % STORE_COLOURS.length];
}

export const customerOf = (x: Extract): string => x.extract.customer || x.nick;

export function itemsTotal(items: IntentItem[]): number {
  return items.reduce((sum, i) => sum + i.qty * i.price, 0);
}

export const money = (n: number): string => `¥${n.toFixed(2)}`;

/** "¥" + the sum when any price is known, else "—". */
export function amountText(items: IntentItem[]): string {
  return items.some((i) => i.price > 0) ? money(itemsTotal(items)) : '—';
}

/** Whether the search text (lower-cased substring) and the store choice keep an intent. */
export function matchesIntent(x: Extract, search: string, store: string): boolean {
  if (store && x.extract.target_store !== store) return false;
  const q = search.trim().toLowerCase();
  if (!q) return true;
  const e = x.extract;
  return [e.customer, e.phone, e.address, e.target_store, x.nick, x.conv_name, ...e.items.map((i) => i.name)]
    .some((f) => f.toLowerCase().includes(q));
}

export function storeChoices(list: Extract[]): string[] {
  const seen: string[] = [];
  for (const x of list) if (x.extract.target_store && !seen.includes(x.extract.target_store)) seen.push(x.extract.target_store);
  return seen;
}

/** A time of the servers: seconds (or milliseconds) since the epoch, or a date text ("-" read as "/"). */
export function toDate(v: unknown): Date | null {
  if (v === null || v === undefined || v === '') return null;
  const n = Number(v);
  if (Number.isFinite(n)) {
    if (n <= 0) return null;
    return new Date(n < 1e12 ? n * 1000 : n);
  }
  const d = new Date(String(v).replace(/-/g, '/'));
  return Number.isNaN(d.getTime()) ? null : d;
}

const two = (n: number) => String(n).padStart(2, '0');

/** month/day hour:minute (24-hour), "" for no time. */
export function monthDayTime(v: unknown): string {
  const d = toDate(v);
  return d ? `${d.getMonth() + 1}/${d.getDate()} ${two(d.getHours())}:${two(d.getMinutes())}` : '';
}

export function monthDay(v: unknown): string {
  const d = toDate(v);
  return d ? `${d.getMonth() + 1}/${d.getDate()}` : '';
}

/** YYYY-MM-DD HH:mm in local time, "—" for 0 or no time. */
export function dateTimeText(v: unknown): string {
  const d = toDate(v);
  if (!d) return '—';
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ${two(d.getHours())}:${two(d.getMinutes())}`;
}

/** The message time text, else the extract's creation as month/day hour:minute. */
export function intentTime(x: Extract): string {
  return x.msg_time || monthDayTime(x.created_at) || '—';
}

/** Warehouses offered in the confirmation dialog, the intent's own first, no repeats. */
export function warehouseOptions(x: Extract): string[] {
  const first = x.extract.warehouse || x.extract.target_store || '杭州总仓';
  return [first, '杭州总仓', '广州仓', '上海仓', '主仓库'].filter((w, i, all) => all.indexOf(w) === i);
}

export interface IntentEdits {
  customer: string;
  phone: string;
  address: string;
  warehouse: string;
  items: IntentItem[];
}

/** An entered quantity: empty, zero or unreadable counts as 1. */
export function entryQty(v: unknown): number {
  const n = Math.floor(num(v));
  return n >= 1 ? n : 1;
}

export function entryPrice(v: unknown): number {
  const n = num(v);
  return n > 0 ? n : 0;
}

/** The fields patched into the extract before its draft is made. */
export function editPatch(x: Extract, e: IntentEdits): Json {
  const prev = x.extract.remark;
  return {
    customer: e.customer,
    phone: e.phone,
    address: e.address,
    items: e.items.map((i) => ({ name: i.name, spec: i.spec || '', qty: entryQty(i.qty), price: entryPrice(i.price) })),
    remark: `${prev}${prev ? ' · ' : ''}发货仓库：${e.warehouse}`,
  };
}

export type DraftFilter = 'all' | 'waiting' | 'converted' | 'cancelled';

export function draftStatusOf(r: DraftRecord): Exclude<DraftFilter, 'all'> {
  if (r.convert_status === 0) return 'waiting';
  if (r.convert_status === 1) return 'converted';
  return 'cancelled';
}

export const DRAFT_STATUS_TEXT: Record<Exclude<DraftFilter, 'all'>, string> = {
  waiting: '待转单', converted: '已转单', cancelled: '已作废',
};

export function matchesDraft(r: DraftRecord, filter: DraftFilter, search: string): boolean {
  if (filter !== 'all' && draftStatusOf(r) !== filter) return false;
  const q = search.trim().toLowerCase();
  return !q || [r.order_sn, r.customer_name, r.remark].some((f) => f.toLowerCase().includes(q));
}

/** round(100 × part / whole), 0 when the whole is 0. */
export const percent = (part: number, whole: number): number => (whole > 0 ? Math.round((100 * part) / whole) : 0);

/** Bar width in percent: at least `min` once there is a whole to compare with, none without. */
export const barWidth = (value: number, whole: number, min: number): number => (whole > 0 ? Math.max(min, (value / whole) * 100) : 0);
