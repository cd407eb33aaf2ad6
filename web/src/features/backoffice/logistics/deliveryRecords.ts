// Same-city delivery orders: the state and way texts, and the cancel, which
// asks for a reason first (cancelling the prompt does nothing; a blank reason
// is refused before any request).
import { call } from '../../../list/backoffice/api';
import type { Option } from '../../../list/definePage';
import { promptBox } from '../../../desktop/browser';
import { failureToast } from '../../../core/toast';

type Row = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export const DELIVERY_STATES: Record<string, string> = {
  '-1': '已取消', 0: '待接单', 2: '待取货', 3: '配送中', 4: '已完成', 9: '物品返回中', 10: '物品返回完成', 100: '骑士到店',
};
export const STATE_FILTER: Option[] = [{ label: '全部', value: '' }, ...Object.entries(DELIVERY_STATES).map(([value, label]) => ({ label, value: Number(value) }))];
export const DELIVERY_WAYS: Record<string, string> = { 0: '商家配送', 1: '达达配送', 2: 'UU配送' };

export const deliveryId = (r: Row) => text(r.id ?? r.delivery_order_id);
export const cancelled = (r: Row) => Number(r.status) === -1;

/** Asks for the reason and posts the cancel; the outcome's text, or null when nothing was sent. */
export async function cancelDelivery(r: Row, ask: (q: string) => string | null = promptBox): Promise<string | null> {
  const reason = ask('请输入取消理由');
  if (reason === null) return null;
  if (!reason.trim()) return '取消理由不能为空';
  try {
    await call('workbench', { method: 'post', path: `delivery/order/cancel/${encodeURIComponent(deliveryId(r))}`, body: { reason: reason.trim() }, encoding: 'form' });
    return '取消成功';
  } catch (e) {
    return failureToast(e, '取消失败');
  }
}
