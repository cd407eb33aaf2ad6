// 配送设置's rules: the basic and fee settings from the server's reply (with
// defaults), the surcharge stairs (at most seven), the ordered checks, and the
// body of the update.
type Row = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const rec = (v: unknown): Row => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Row) : {});

export const MAX_STAIRS = 7;

export interface Basic {
  mer_delivery_type: number[]; mer_delivery_order_status: number;
  dada_app_key: string; dada_app_sercret: string; dada_source_id: string; uupt_appkey: string; uupt_app_id: string; uupt_open_id: string;
}

export type Stair = Record<string, string>;
export interface Premium { level_first: Record<string, string>; level_stairs: Stair[]; level_last: Record<string, string> }
export interface Fees extends Row {
  delivery_config_id: number; min_delivery_amount: string; base_shipping_fee: string; free_shipping_amount: string; is_premium_stack_enabled: number;
  delivery_time_type: number; selectable_days: number | string; delivery_prompt: string; commission_rate: number | string;
  distance_premium_config: Premium; weight_premium_config: Premium;
}

/** The twin keys of a surcharge table: distance or weight. */
export const premiumKeys = (kind: 'distance' | 'weight') => ({
  first: `lt_${kind}`, start: `start_${kind}`, end: `end_${kind}`, step: `add_${kind}`, last: `gt_${kind}`,
});

export const emptyStair = (kind: 'distance' | 'weight'): Stair => {
  const k = premiumKeys(kind);
  return { [k.start]: '', [k.end]: '', [k.step]: '', add_amount: '' };
};

const strings = (v: unknown): Record<string, string> => Object.fromEntries(Object.entries(rec(v)).map(([k, x]) => [k, text(x)]));

function premiumOf(v: unknown, kind: 'distance' | 'weight'): Premium {
  const r = rec(v);
  const stairs = Array.isArray(r.level_stairs) ? (r.level_stairs as unknown[]).map(strings) : [];
  return { level_first: strings(r.level_first), level_stairs: stairs.length > 0 ? stairs : [emptyStair(kind)], level_last: strings(r.level_last) };
}

export function settingsFrom(reply: unknown): { basic: Basic; fees: Fees | null } {
  const r = rec(reply);
  const b = rec(r.basicSettings);
  const basic: Basic = {
    mer_delivery_type: (Array.isArray(b.mer_delivery_type) ? b.mer_delivery_type : []).map(Number).filter(Number.isFinite),
    mer_delivery_order_status: Number(b.mer_delivery_order_status ?? 0) === 1 ? 1 : 0,
    dada_app_key: text(b.dada_app_key), dada_app_sercret: text(b.dada_app_sercret), dada_source_id: text(b.dada_source_id),
    uupt_appkey: text(b.uupt_appkey), uupt_app_id: text(b.uupt_app_id), uupt_open_id: text(b.uupt_open_id),
  };
  const raw = r.deliverySettings;
  if (!raw || typeof raw !== 'object' || Array.isArray(raw)) return { basic, fees: null };
  const d = raw as Row;
  const fees: Fees = {
    ...d,
    delivery_config_id: Number(d.delivery_config_id ?? 0) || 0,
    min_delivery_amount: text(d.min_delivery_amount), base_shipping_fee: text(d.base_shipping_fee), free_shipping_amount: text(d.free_shipping_amount),
    is_premium_stack_enabled: Number(d.is_premium_stack_enabled ?? 0) === 1 ? 1 : 0,
    delivery_time_type: Number(d.delivery_time_type ?? 1) === 2 ? 2 : 1,
    selectable_days: d.selectable_days === undefined || d.selectable_days === null ? 7 : (d.selectable_days as number),
    delivery_prompt: text(d.delivery_prompt), commission_rate: d.commission_rate === undefined || d.commission_rate === null ? 0 : (d.commission_rate as number),
    distance_premium_config: premiumOf(d.distance_premium_config, 'distance'),
    weight_premium_config: premiumOf(d.weight_premium_config, 'weight'),
  };
  return { basic, fees };
}

/** A stair more, while fewer than seven. */
export const addStair = (p: Premium, kind: 'distance' | 'weight'): Premium =>
  p.level_stairs.length >= MAX_STAIRS ? p : { ...p, level_stairs: [...p.level_stairs, emptyStair(kind)] };
export const removeStair = (p: Premium, i: number): Premium => ({ ...p, level_stairs: p.level_stairs.filter((_, k) => k !== i) });

const blank = (v: unknown) => text(v).trim() === '';

export function settingsError(basic: Basic, fees: Fees | null): string | null {
  const on = (t: number) => basic.mer_delivery_type.includes(t);
  if (basic.mer_delivery_type.length === 0) return '请选择配送方式';
  if (on(1) && [basic.dada_app_key, basic.dada_app_sercret, basic.dada_source_id].some(blank)) return '请填写达达配置';
  if (on(2) && [basic.uupt_appkey, basic.uupt_app_id, basic.uupt_open_id].some(blank)) return '请填写UU跑腿配置';
  if (!fees) return '配送费配置未加载';
  if ([fees.min_delivery_amount, fees.base_shipping_fee, fees.free_shipping_amount].some(blank)) return '请填写起送价/基础运费/包邮金额';
  if (fees.delivery_time_type === 1 && blank(fees.selectable_days)) return '请输入用户端可选定天数';
  if (fees.delivery_time_type === 2 && blank(fees.delivery_prompt)) return '请输入尽快送达用户端文案';
  return null;
}

export const settingsBody = (basic: Basic, fees: Fees) => ({
  ...basic,
  ...fees,
  is_premium_stack_enabled: fees.is_premium_stack_enabled ? 1 : 0,
});
