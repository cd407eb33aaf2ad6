// The refund list's value tables and the readings of a refund row: its state
// tag, type, initiator, refunded products and the note column's lines.
import type { Option } from '../../../list/definePage';

type Row = Record<string, unknown>;
const num = (v: unknown) => Number(v ?? 0);
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const rec = (v: unknown): Row => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Row) : {});

/** Status tabs: value and the key of its count in the list reply's `stat`. */
export const REFUND_TABS: Array<Option & { countKey: string }> = [
  { label: '全部', value: '', countKey: 'count' },
  { label: '待审核', value: 0, countKey: 'audit' },
  { label: '审核未通过', value: -1, countKey: 'refuse' },
  { label: '审核通过', value: 1, countKey: 'agree' },
  { label: '待收货', value: 2, countKey: 'backgood' },
  { label: '维权中', value: 4, countKey: 'platform' },
  { label: '已完成', value: 3, countKey: 'end' },
  { label: '已取消', value: -2, countKey: 'cancelled' },
];

/** The tab counts of a list reply. */
export function refundCounts(reply: unknown): Record<string, number> {
  const stat = rec(rec(reply).stat);
  const out: Record<string, number> = {};
  for (const t of REFUND_TABS) {
    const c = stat[t.countKey];
    if (c !== undefined && c !== null) out[text(t.value)] = Number(rec(c).count ?? c);
  }
  return out;
}

const STATE: Record<string, { text: string; color: string }> = {
  0: { text: '待审核', color: 'orange' }, [-1]: { text: '审核未通过', color: 'red' }, 1: { text: '审核通过', color: 'blue' },
  2: { text: '待收货', color: 'blue' }, 4: { text: '维权中', color: 'red' }, 3: { text: '已完成', color: 'green' }, [-2]: { text: '已取消', color: 'grey' },
};
export const refundState = (r: Row) => STATE[text(num(r.status))] ?? { text: `状态${text(r.status)}`, color: 'grey' };
export const refundType = (r: Row) => (num(r.refund_type) === 1 ? '退款' : '退货退款');
const INITIATORS: Record<string, string> = { 1: '用户', 3: '商户', 4: '客服' };
export const initiator = (r: Row) => INITIATORS[text(r.create_user)] ?? text(r.create_user);

export const REFUND_TYPE_FILTER: Option[] = [{ label: '请选择', value: '' }, { label: '退款', value: 1 }, { label: '退款退货', value: 2 }];
export const INITIATOR_FILTER: Option[] = [{ label: '请选择', value: '' }, ...Object.entries(INITIATORS).map(([value, label]) => ({ label, value: Number(value) }))];

export interface RefundLine { image: string; name: string; sku: string; price: string; num: number }

/** The refunded products; the unit price is the presale price, else the assist price, else the SKU's. */
export function refundLines(r: Row): RefundLine[] {
  const list = Array.isArray(r.refundProduct) ? (r.refundProduct as Row[]) : [];
  return list.map((p) => {
    const info = rec(rec(p.product).cart_info ?? p.cart_info);
    const prod = rec(info.product);
    const attr = rec(info.productAttr);
    const pick = [attr.presell_price, attr.assist_price, attr.price].find((v) => v !== undefined && v !== null && v !== '');
    return { image: text(attr.image || prod.image), name: text(prod.store_name), sku: text(attr.sku) || '默认', price: text(pick), num: num(p.refund_num) };
  });
}

/** The note column: refusal reason (refused only), refund reason, time of the last state change. */
export function refundNotes(r: Row): string[] {
  const out: string[] = [];
  if (num(r.status) === -1) out.push(`拒绝原因：${text(r.fail_message)}`);
  out.push(`退款原因：${text(r.refund_message)}`);
  out.push(`状态变更：${text(r.status_time)}`);
  return out;
}

/** The returned goods' courier and number, joined by " / ". */
export const returnExpress = (r: Row) => [r.delivery_type, r.delivery_id].map(text).filter(Boolean).join(' / ');
export const refundUser = (r: Row) => text(rec(r.user).nickname);
export const refundOrder = (r: Row) => rec(r.order);
