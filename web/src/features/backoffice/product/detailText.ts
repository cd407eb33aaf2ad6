// The texts of the detail drawer, from the product detail: delivery ways by
// type, the platform flags, the card rule lines, the parameter tables.
import { DELIVERY_NAMES } from './types';

type Rec = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export const money = (v: unknown) => (v === undefined || v === null || v === '' ? '--' : `¥${Number(v).toFixed(2)}`);
export const dash = (v: unknown) => (v === undefined || v === null || v === '' ? '--' : text(v));

export function deliveryText(p: Rec): string {
  const type = Number(p.type);
  if (type === 0) return (Array.isArray(p.delivery_way) ? p.delivery_way : []).map((w) => DELIVERY_NAMES[text(w)] ?? text(w)).join('/');
  if (type === 5) {
    const rule = (((p.attrValue as Rec[] | undefined)?.[0]?.card_rule ?? {}) as Rec).service_type;
    return Number(rule) === 1 ? '到店核销' : Number(rule) === 2 ? '上门核销' : '上门+到店核销';
  }
  if (type === 1) return '虚拟发货';
  if (type === 2) return '卡密发货';
  return '-';
}

export function platformFlags(p: Rec): string {
  const set = ([['is_benefit', '促销单品'], ['is_new', '首发新品'], ['is_best', '精品推荐'], ['is_hot', '热门榜单']] as const)
    .filter(([k]) => Number(p[k]) === 1).map(([, l]) => l);
  return set.length ? set.join(' / ') : '无';
}

export function useLimitText(rule: Rec): string {
  const t = Number(rule.use_limit_type);
  if (t === 1) return `固定次数，有效期内可以核销${text(rule.total_count)}次`;
  if (t === 2) return '有效期内不限制次数';
  return '--';
}

export function validityText(rule: Rec): string {
  const t = Number(rule.validity_type);
  if (t === 1) return '永久有效';
  if (t === 2) return `购买后，自下单日起${text(rule.valid_days)}天有效`;
  if (t === 3) return `${text(rule.start_time)} 至 ${text(rule.end_time)}`;
  return '--';
}

export function limitText(p: Rec): string | null {
  const t = Number(p.pay_limit);
  if (t !== 1 && t !== 2) return null;
  return `${t === 1 ? '单次限购' : '长期限购'}（${text(p.once_max_count)}${text(p.unit_name) || '件'}）`;
}

export function guaranteeText(p: Rec): string {
  const g = (p.guarantee ?? p.guaranteeTemplate) as Rec | undefined;
  if (!g) return '--';
  const items = (Array.isArray(g.templateValue ?? g.template_value) ? (g.templateValue ?? g.template_value) as Rec[] : [])
    .map((v) => text(v.guarantee_name ?? (v.value as Rec | undefined)?.guarantee_name)).filter(Boolean);
  return `${text(g.template_name)}${items.length ? `【${items.join('、')}】` : ''}`;
}

/** The parameters of the store (store id above 0) and of the platform. */
export function paramTables(p: Rec): { store: Rec[]; platform: Rec[] } {
  const all = Array.isArray(p.params) ? (p.params as Rec[]) : [];
  return { store: all.filter((x) => Number(x.mer_id) > 0), platform: all.filter((x) => !(Number(x.mer_id) > 0)) };
}

export const paramValues = (x: Rec) => (Array.isArray(x.values) ? x.values.map(text).join('、') : text(x.value ?? x.values));
