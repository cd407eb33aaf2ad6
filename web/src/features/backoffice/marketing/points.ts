// The store's points mall: the rules of 积分配置 with their steps, precision
// and caps, and the points product form's checks and body. Pure.

type Rec = Record<string, unknown>;

export interface IntegralRule {
  key: string;
  label: string;
  step: number;
  precision?: number;
  max?: number;
  tip?: string;
}

export const INTEGRAL_RULES: readonly IntegralRule[] = [
  { key: 'integral_order_rate', label: '消费得积分比例', step: 0.1, precision: 2, tip: '实付金额 × 比例 = 赠送积分（如 1 表示每消费 1 元得 1 积分）' },
  { key: 'integral_order_max', label: '单笔得积分上限', step: 10, tip: '0 表示不限' },
  { key: 'integral_freeze', label: '赠送积分冻结期(天)', step: 1, tip: '0 表示即时到账' },
  { key: 'integral_clear_time', label: '积分有效期(月)', step: 1, tip: '0 表示永久有效' },
  { key: 'integral_money', label: '积分抵现比例', step: 0.1, precision: 2, tip: '多少积分抵 1 元（如 100 表示 100 积分抵 1 元）' },
  { key: 'integral_pay_max_rate', label: '抵现最多占订单比例', step: 0.1, precision: 2, max: 1, tip: '0 表示不限（建议 0.5 防零元单）' },
  { key: 'integral_reg_give', label: '注册/进店送积分', step: 1 },
  { key: 'integral_user_give', label: '邀请好友送积分', step: 1 },
  { key: 'integral_comment_give', label: '评价/种草送积分', step: 1 },
  { key: 'integral_comment_give_limit', label: '评价每日积分上限', step: 1, tip: '0 表示不限' },
];

export const INTEGRAL_DEFAULTS: Rec = { status: 1, rule: '', ...Object.fromEntries(INTEGRAL_RULES.map((r) => [r.key, 0])) };

const round = (v: number, digits: number) => Math.round(v * 10 ** digits) / 10 ** digits;

/** A typed or stepped value: rounded to the rule's precision, capped at its max, never below 0. */
export function clampRule(rule: IntegralRule, typed: unknown): number {
  let v = Number(typed);
  if (!Number.isFinite(v)) v = 0;
  if (rule.precision !== undefined) v = round(v, rule.precision);
  if (rule.max !== undefined) v = Math.min(v, rule.max);
  return Math.max(0, v);
}

/** − (dir −1) or ＋ (dir 1): by the step, rounded to two decimals, then clamped. */
export const stepRule = (rule: IntegralRule, current: unknown, dir: 1 | -1) => clampRule(rule, round((Number(current) || 0) + dir * rule.step, 2));

/** The stored rules merged over the defaults: only known keys, a missing or null value keeps its default. */
export function integralConfigOf(reply: unknown): Rec {
  const r = (reply && typeof reply === 'object' ? reply : {}) as Rec;
  const out: Rec = { ...INTEGRAL_DEFAULTS };
  for (const k of Object.keys(INTEGRAL_DEFAULTS)) if (r[k] !== undefined && r[k] !== null) out[k] = r[k];
  return out;
}

export const POINTS_PRODUCT_DEFAULTS: Rec = {
  store_name: '', store_info: '', image: '', cate_id: '', keyword: '', unit_name: '', integral: '', price: '', stock: '', sort: 0, limit_num: 0, is_hot: 0, status: 1,
};

const blank = (v: unknown) => v === undefined || v === null || String(v).trim() === '';

/** Why a points product may not be saved, or null. */
export function pointsProductRefusal(v: Rec): string | null {
  if (blank(v.store_name)) return '请输入商品标题';
  const points = Number(v.integral);
  if (blank(v.integral) || !Number.isInteger(points) || points < 1) return '请输入兑换积分（≥1 的整数）';
  if (blank(v.stock) || !(Number(v.stock) >= 0)) return '请输入库存';
  return null;
}

const n = (v: unknown) => (blank(v) || !Number.isFinite(Number(v)) ? 0 : Number(v));

/** The create and update body of a points product. */
export function pointsProductBody(v: Rec): Rec {
  return {
    store_name: String(v.store_name ?? '').trim(), store_info: String(v.store_info ?? ''), image: String(v.image ?? ''), cate_id: n(v.cate_id),
    keyword: String(v.keyword ?? ''), unit_name: String(v.unit_name ?? ''), is_hot: n(v.is_hot), spec_type: 0, attr: [], attr_value: [],
    integral: n(v.integral), price: n(v.price), stock: n(v.stock), sales: n(v.sales), limit_num: n(v.limit_num), sort: n(v.sort), status: n(v.status),
  };
}

/** The form's values from a product's detail, less its gallery, specifications and description. */
export function pointsProductValues(detail: Rec | null): Rec {
  if (!detail) return { ...POINTS_PRODUCT_DEFAULTS };
  const out: Rec = { ...POINTS_PRODUCT_DEFAULTS };
  for (const k of Object.keys(POINTS_PRODUCT_DEFAULTS)) if (detail[k] !== undefined && detail[k] !== null) out[k] = detail[k];
  if (detail.sales !== undefined) out.sales = detail.sales;
  return out;
}
