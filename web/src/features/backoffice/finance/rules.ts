// The finance pages' rules as plain functions: texts of invoice and transfer
// states, which invoices may be issued, the transfer request's check, and the
// profit-sharing state line.
import type { Row } from '../../../list/definePage';

type Rec = Record<string, unknown>;
const rec = (v: unknown): Rec => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : {});
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export const ORDER_STATES = ['', '待付款', '待发货', '待收货', '待评价', '交易完成', '已退款', '已删除'];

/** The order state of an invoice request: unpaid and new is "待付款", else by position, "-" beyond. */
export function invoiceOrderState(row: Row): string {
  const o = rec(row.storeOrder);
  const paid = Number(o.paid ?? 0);
  const status = Number(o.status ?? 0);
  if (paid === 0 && status === 0) return '待付款';
  return Number.isInteger(status) && status >= 0 && status < ORDER_STATES.length ? ORDER_STATES[status] : '-';
}

export const invoiceIssued = (row: Row) => Number(row.status ?? 0) !== 0;
export const orderPaid = (row: Row) => Number(rec(row.storeOrder).paid ?? 0) === 1;
/** "开票" and "合并开票" need a request not issued yet whose order is paid. */
export const canIssue = (row: Row) => !invoiceIssued(row) && orderPaid(row);

export const INVOICE_CONTACT = (row: Row) => {
  const d = rec(row.delivery_info);
  return text(d.email) || `${text(d.user_address)}${text(d.user_phone)}`;
};

/** The refusal of a transfer request's amount, or null when it may be sent. */
export function transferRefusal(amount: unknown): string | null {
  const t = text(amount).trim();
  const n = Number(t);
  return t !== '' && Number.isFinite(n) && n > 0 ? null : '请输入正确的转账金额';
}

export const TRANSFER_WAYS: Record<string, string> = { 1: '银行卡', 2: '微信', 3: '支付宝' };
export const transferStatus = (v: unknown) => (Number(v) === 0 ? '待审核' : Number(v) === 1 ? '审核通过' : '审核未通过');
export const arrivalStatus = (v: unknown) => (Number(v) === 1 ? '已到账' : '未到账');

/** The state of a profit-sharing record, with its time or reason line. */
export function profitState(row: Row): [string, string] {
  const s = text(row.status);
  if (s === '0') return ['未分账', ''];
  if (s === '1') return ['已分账', `分账时间：${text(row.profitsharing_time)}`];
  if (s === '-1') return ['已退款', ''];
  if (s === '-2') return ['分账失败', `失败原因：${text(row.error_msg)}`];
  return [s, ''];
}
