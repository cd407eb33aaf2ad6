// The order list's value tables and the readings of an order row: its state
// label and colour, its products, and the conditions of the row actions.
import type { Option } from '../../../list/definePage';

type Row = Record<string, unknown>;
const num = (v: unknown) => Number(v ?? 0);
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

/** Status tabs: value and the key of its count in order/title. */
export const STATUS_TABS: Array<Option & { countKey: string }> = [
  { label: '全部', value: '', countKey: 'all' },
  { label: '待付款', value: 1, countKey: 'unpaid' },
  { label: '待发货/核销', value: 2, countKey: 'unshipped' },
  { label: '待收货', value: 3, countKey: 'untake' },
  { label: '待评价', value: 4, countKey: 'unevaluate' },
  { label: '交易完成', value: 5, countKey: 'complete' },
  { label: '已退款', value: 6, countKey: 'refund' },
  { label: '已删除', value: 7, countKey: 'del' },
];

export const ORDER_TYPES: Option[] = [
  { label: '全部', value: -1 }, { label: '普通订单', value: 0 }, { label: '核销订单', value: 1 },
  { label: '虚拟订单', value: 2 }, { label: '卡密订单', value: 3 }, { label: '预约服务订单', value: 4 },
];
/** The key of a type's count in order/filtter. */
export const typeCountKey = (v: unknown) => (num(v) === -1 ? 'type' : `type_${text(v)}`);

const opts = (pairs: Array<[number, string]>): Option[] => [{ label: '请选择', value: '' }, ...pairs.map(([value, label]) => ({ label, value }))];
export const DELIVERY_FILTER = opts([[1, '快递订单'], [2, '配送订单'], [4, '核销订单'], [3, '虚拟发货'], [6, '自动发货']]);
export const PRODUCT_FILTER = opts([[1, '实物商品'], [2, '虚拟商品'], [3, '卡密商品'], [4, '预约商品'], [5, '年/次卡商品'], [6, '球馆场地'], [7, '租赁商品'], [8, '经销批发']]);
export const ACTIVITY_FILTER = opts([[0, '普通购买'], [1, '秒杀活动'], [2, '预售活动'], [3, '助力活动'], [4, '拼团活动']]);
export const PAY_TYPES: Record<string, string> = { 0: '余额', 1: '微信', 2: '支付宝', 3: '线下支付', 7: '线下支付' };
export const PAY_FILTER = opts([[0, '余额'], [1, '微信'], [2, '支付宝'], [3, '线下支付']]);
export const CATEGORY_FILTER = opts([[0, '用户下单'], [1, '代客下单']]);

const paid = (r: Row) => num(r.paid) !== 0;
const deleted = (r: Row) => num(r.is_del) !== 0;

/** The state tag of an order. */
export function orderState(r: Row): { text: string; color: string } {
  if (!paid(r)) return { text: '待付款', color: 'red' };
  const s = num(r.status);
  if (num(r.is_virtual) === 4 || num(r.is_virtual) === 5) {
    const t = { 0: '待确认', 1: '待服务', 5: '已完成', [-1]: '已取消' }[s];
    return { text: t ?? `状态${s}`, color: s === -1 ? 'grey' : 'blue' };
  }
  const t = { 0: '待发货', 1: '待收货', 2: '部分发货', 3: '待评价', 4: '交易完成', [-1]: '已退款/已删除', [-2]: '已退款' }[s];
  return { text: t ?? `状态${s}`, color: s >= 3 ? 'green' : s === -1 || s === -2 ? 'grey' : 'orange' };
}

export const payState = (r: Row) => (paid(r) ? '已支付' : '未支付');
export const payName = (r: Row) => (paid(r) ? PAY_TYPES[text(r.pay_type)] ?? text(r.pay_type) : '--');
export const money = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0).toFixed(2);

export interface OrderLine { image: string; name: string; sku: string; num: number; price: string }

/** The products of an order (or of a detail reply). */
export function orderLines(r: Row): OrderLine[] {
  const list = Array.isArray(r.orderProduct) ? (r.orderProduct as Row[]) : [];
  return list.map((p) => {
    const info = (p.cart_info ?? {}) as Row;
    const prod = (info.product ?? {}) as Row;
    const attr = (info.productAttr ?? {}) as Row;
    return {
      image: text(attr.image || prod.image || p.image),
      name: text(prod.store_name ?? p.store_name),
      sku: text(attr.sku ?? p.sku) || '默认',
      num: num(p.product_num ?? p.cart_num),
      price: text(attr.price ?? prod.price ?? p.price),
    };
  });
}

/** When each row action shows. */
export const SHOWS = {
  confirmPay: (r: Row) => !paid(r) && !deleted(r) && num(r.pay_type) === 7,
  verify: (r: Row) => num(r.order_type) === 1 && num(r.status) === 0 && paid(r),
  deliver: (r: Row) => num(r.order_type) === 0 && num(r.status) === 0 && paid(r) && num(r.is_virtual) !== 4 && num(r.is_virtual) !== 5,
  remove: (r: Row) => deleted(r),
  returnCheck: (r: Row) => num(r.is_virtual) === 7 && paid(r) && num(r.status) !== 3 && num(r.status) !== -1,
};
