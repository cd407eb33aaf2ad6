// What the goods detail shows, as texts from the detail reply: the key facts,
// the master-data lines and the table cells that need a rule.
import { num, str, unwrap } from '../../../list/erp/api';
import { fmtMoney } from '../../../list/erp/format';

type Rec = Record<string, unknown>;

const dash = (s: string) => s || '—';
const firstSku = (p: Rec) => unwrap(Array.isArray(p.skus) ? p.skus[0] : undefined);

/** "瓶（1瓶=12支） · 0.5kg · 税率13%"; the unit defaults to 件. */
export function unitLine(p: Rec): string {
  const unit = str(p.unit_name) || '件';
  const aux = str(p.aux_unit) ? `（1${unit}=${num(p.aux_rate)}${str(p.aux_unit)}）` : '';
  const parts = [num(p.weight) ? `${num(p.weight)}kg` : '', num(p.volume) ? `${num(p.volume)}m³` : '', num(p.tax_rate) ? `税率${num(p.tax_rate)}%` : ''].filter(Boolean);
  return [unit + aux, ...parts].join(' · ');
}

export function basics(p: Rec): Array<[string, string]> {
  const s = firstSku(p);
  const life = num(p.shelf_life) > 0 ? `${num(p.shelf_life)} 天` : '不设效期';
  return [
    ['SKU / 条码', `${dash(str(s.sku))} · ${dash(str(s.bar_code) || str(p.barcode))}`],
    ['分类', dash(str(p.cate_name))],
    ['安全线 / 保质期', `${num(p.safe ?? p.safe_stock)} · ${life}`],
    ['库存 / 状态', `${num(p.avail ?? p.in_stock)} · ${dash(str(p.biz_status))}`],
  ];
}

export function masterData(p: Rec, channels: readonly Rec[]): Array<[string, string]> {
  const names = channels.map((c) => str(c.platform ?? c.name)).filter(Boolean);
  const join = (xs: unknown[], sep: string) => xs.map((x) => dash(str(x))).join(sep);
  return [
    ['品牌 / 产地 / 货号', join([p.brand_name, p.origin, p.item_no], ' / ')],
    ['标题 / 卖点', join([p.title, p.selling_points], ' / ')],
    ['单位 / 重体税', unitLine(p)],
    ['规格参数', dash(str(p.spec_params))],
    ['渠道类目 / 资质', join([p.channel_cat, p.qualification], ' / ')],
    ['已铺渠道', names.length ? `${names.length} 个 · ${names.join('、')}` : '未铺货'],
  ];
}

/** A spec's channel prices ("抖音 ¥12.00 · 小店 ¥11.00") or "未设策略". */
export function channelPrices(spec: Rec): string {
  const list = Array.isArray(spec.prices) ? spec.prices.map((x) => unwrap(x)) : [];
  return list.length ? list.map((x) => `${str(x.channel)} ${fmtMoney(x.price)}`).join(' · ') : '未设策略';
}

export function lowestLine(spec: Rec): string {
  if (spec.min_price === undefined || spec.min_price === null || spec.min_price === '') return '—';
  return `${fmtMoney(spec.min_price)} · 毛利 ${num(spec.margin)}%`;
}

export function snStatus(sn: Rec): string {
  if (str(sn.sn_status)) return str(sn.sn_status);
  const s = num(sn.status);
  return s === 0 ? '在库' : s === 1 ? '已售' : '异常';
}

/** "+3" for positive movements, the number as it is otherwise. */
export const signed = (n: unknown) => (num(n) > 0 ? `+${num(n)}` : String(num(n)));

export function localDate(sec: unknown): string {
  const n = num(sec);
  if (n <= 0) return '—';
  return new Date(n * 1000).toLocaleDateString('zh-CN');
}

export function localDateTime(sec: unknown): string {
  const n = num(sec);
  if (n <= 0) return '—';
  return new Date(n * 1000).toLocaleString('zh-CN');
}
