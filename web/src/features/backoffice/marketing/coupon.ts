// The store's coupons: the values of the add/edit/copy form, how they are read
// from the server's form (and the row), the checks and the body of the create
// and update posts. Pure; CouponDialogs.tsx renders them.
import { findRule, type Rule } from '../../../list/rules';

type Rec = Record<string, unknown>;

export const COUPON_TYPES = [{ label: '店铺券', value: 0 }, { label: '商品券', value: 1 }];
/** How a coupon is obtained, as the detail names it. */
export const SEND_TYPES: Record<string, string> = {
  0: '手动领取', 1: '消费满赠券', 2: '新人券', 3: '买赠券', 4: '首单赠送券', 5: '会员赠送券', 6: '后台发放',
};
export const SEND_FILTER = [{ label: '手动获取', value: 0 }, { label: '新人', value: 2 }, { label: '买赠', value: 3 }, { label: '后台发放', value: 6 }];
export const SEND_CHOICES = [{ label: '领取', value: 0 }, { label: '后台发放', value: 6 }, { label: '赠送券', value: 3 }];
/** How a user got a coupon (records dialog and 领取记录). */
export const ISSUE_WAYS: Record<string, string> = { receive: '自己领取', send: '后台发送', give: '满赠券', new: '新人券', buy: '买赠送' };

export interface CouponValues {
  title: string;
  type: number;
  product_id: number[];
  coupon_price: string;
  use_type: number;
  use_min_price: string;
  coupon_type: number;
  coupon_time: string;
  /** The use period [start, end]. */
  use_start_time: [string, string];
  is_timeout: number;
  /** The receiving period [start, end]. */
  range_date: [string, string];
  send_type: number;
  is_limited: number;
  total_count: string;
  sort: string;
  status: number;
}

export const COUPON_DEFAULTS: CouponValues = {
  title: '', type: 0, product_id: [], coupon_price: '', use_type: 0, use_min_price: '', coupon_type: 0, coupon_time: '0',
  use_start_time: ['', ''], is_timeout: 0, range_date: ['', ''], send_type: 0, is_limited: 0, total_count: '', sort: '0', status: 1,
};

export type FormMode = 'add' | 'edit' | 'copy';

const given = (v: unknown) => v !== undefined && v !== null && v !== '';
const str = (v: unknown) => (given(v) ? String(v) : '');
const num = (v: unknown, dflt: number) => (given(v) && Number.isFinite(Number(v)) ? Number(v) : dflt);

function pair(v: unknown, end?: unknown): [string, string] {
  if (Array.isArray(v)) return [str(v[0]), str(v[1])];
  if (typeof v === 'string' && v.trim().startsWith('[')) {
    try {
      return pair(JSON.parse(v));
    } catch {
      return ['', ''];
    }
  }
  return [str(v), str(end)];
}

function ids(v: unknown): number[] {
  if (typeof v === 'string' && v.trim().startsWith('[')) {
    try {
      return ids(JSON.parse(v));
    } catch {
      return [];
    }
  }
  const list = Array.isArray(v) ? v : given(v) ? String(v).split(',') : [];
  return list.map((x) => (typeof x === 'object' && x !== null ? (x as Rec).product_id : x)).map(Number).filter((n) => Number.isInteger(n) && n > 0);
}

/** One field's value as the form holds it. */
function field<K extends keyof CouponValues>(key: K, v: unknown, extra?: unknown): CouponValues[K] {
  const d = COUPON_DEFAULTS[key];
  if (key === 'product_id') return ids(v) as CouponValues[K];
  if (key === 'use_start_time' || key === 'range_date') return pair(v, extra) as CouponValues[K];
  if (typeof d === 'number') return num(v, d) as CouponValues[K];
  return str(v) as CouponValues[K];
}

const KEYS = Object.keys(COUPON_DEFAULTS) as Array<keyof CouponValues>;
const CREATE_FILLS: Array<keyof CouponValues> = ['title', 'type', 'coupon_price', 'status'];

/** The row's value of a field (periods come as two fields in a row). */
function rowValue(row: Rec, key: keyof CouponValues): [unknown, unknown?] {
  if (key === 'use_start_time') return Array.isArray(row.use_start_time) ? [row.use_start_time] : [row.use_start_time, row.use_end_time];
  if (key === 'range_date') return row.range_date !== undefined ? [row.range_date] : [row.start_time, row.end_time];
  if (key === 'product_id' && row.product_id === undefined) return [row.product];
  return [row[key]];
}

/**
 * The form's starting values. The create form takes the title, type, face value
 * and status from its rules. The edit and copy forms take every field their
 * rules carry, else the row's value, so saving an edit never resets the face
 * value, thresholds or dates to defaults; the title comes from the rules, else
 * the row.
 */
export function couponValues(mode: FormMode, rules: readonly Rule[], row: Rec | null): CouponValues {
  const out: CouponValues = { ...COUPON_DEFAULTS, use_start_time: ['', ''], range_date: ['', ''], product_id: [] };
  const set = <K extends keyof CouponValues>(k: K, v: unknown, extra?: unknown) => {
    out[k] = field(k, v, extra);
  };
  const fromRule = (k: keyof CouponValues) => {
    const r = findRule(rules, k);
    if (r && r.value !== undefined && r.value !== null) {
      set(k, r.value);
      return true;
    }
    return false;
  };
  if (mode === 'add') {
    for (const k of CREATE_FILLS) fromRule(k);
    return out;
  }
  for (const k of KEYS) {
    if (fromRule(k) || !row) continue;
    const [v, extra] = rowValue(row, k);
    if (given(v) || (Array.isArray(v) && v.length > 0)) set(k, v, extra);
  }
  return out;
}

export const COUPON_CHECKS: Array<{ fails(v: CouponValues): boolean; text: string }> = [
  { fails: (v) => v.title.trim() === '', text: '请输入优惠券名称' },
  { fails: (v) => v.type === 1 && v.product_id.length === 0, text: '请选择商品' },
  { fails: (v) => String(v.coupon_price).trim() === '', text: '请输入优惠券面值' },
];

/** The first failed check's text, or null. */
export const couponRefusal = (v: CouponValues): string | null => COUPON_CHECKS.find((c) => c.fails(v))?.text ?? null;

/** A date without a time starts at midnight or ends at the last second of its day. */
export function withTime(date: string, end: boolean): string {
  const d = date.trim();
  if (!d || /\d{1,2}:\d{2}/.test(d)) return d;
  return `${d} ${end ? '23:59:59' : '00:00:00'}`;
}

const period = (p: [string, string]): [string, string] => [withTime(p[0], false), withTime(p[1], true)];
const amount = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

/** The body of the create and update posts. */
export function couponBody(v: CouponValues): Rec {
  const product = v.type === 1;
  return {
    title: v.title.trim(),
    type: v.type,
    product_id: product ? v.product_id : [],
    coupon_price: amount(v.coupon_price),
    use_type: v.use_type,
    use_min_price: v.use_type === 1 ? amount(v.use_min_price) : 0,
    coupon_type: v.coupon_type,
    coupon_time: v.coupon_type === 0 ? amount(v.coupon_time) : 0,
    use_start_time: v.coupon_type === 1 ? period(v.use_start_time) : '',
    is_timeout: v.is_timeout,
    range_date: v.is_timeout === 1 ? period(v.range_date) : '',
    send_type: v.send_type,
    is_limited: v.is_limited,
    total_count: v.is_limited === 1 ? amount(v.total_count) : 0,
    sort: amount(v.sort),
    status: v.status,
  };
}

/** The text of a period of a row: start and end joined, or '' when either is missing. */
export const periodText = (start: unknown, end: unknown, sep = ' - ') => (given(start) && given(end) ? `${str(start)}${sep}${str(end)}` : '');
