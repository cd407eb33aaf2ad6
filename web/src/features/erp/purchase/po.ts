// Purchase orders: the state table (label, tone, actions offered), the lines a
// save sends, and the total in cents.
import { fromCents, toCents } from '../../../list/erp/format';

type Rec = Record<string, unknown>;

export type PoAction = 'view' | 'audit' | 'receive' | 'delete' | 'print';

export const PO_STATES: Record<number, { label: string; tone: string; actions: PoAction[] }> = {
  0: { label: '待提交', tone: 'warn', actions: ['view'] },
  1: { label: '待审核', tone: 'warn', actions: ['view', 'audit', 'delete'] },
  2: { label: '在途', tone: 'info', actions: ['view', 'receive'] },
  3: { label: '已入库', tone: 'ok', actions: ['view', 'print'] },
};

export const poState = (status: unknown) => PO_STATES[Number(status)] ?? { label: '—', tone: 'off', actions: [] as PoAction[] };

export const ACTION_TEXT: Record<PoAction, string> = { view: '查看', audit: '审核通过', receive: '确认入库', delete: '删除', print: '打印' };

export interface PoLine { product_id: number; unique_key: string; product_name: string; spec: string; qty: number; price: number }

export const blankLine = (): PoLine => ({ product_id: 0, unique_key: '', product_name: '', spec: '', qty: 1, price: 0 });

/** Σ quantity × price in cents. */
export const linesCents = (lines: readonly { qty: unknown; price: unknown }[]): number =>
  lines.reduce((s, l) => s + Math.round((Number(l.qty) || 0) * toCents(l.price)), 0);

export const linesTotal = (lines: readonly { qty: unknown; price: unknown }[]): number => fromCents(linesCents(lines));

export type PoSave = { warn: string } | { body: Rec };

export function poBody(head: { supplier_name: string; warehouse_name: string; eta: string; remark: string }, lines: readonly PoLine[]): PoSave {
  if (!head.supplier_name.trim() || !head.warehouse_name.trim()) return { warn: '请填写供应商与收货仓' };
  const items = lines
    .filter((l) => l.product_id && l.unique_key && Number(l.qty) > 0)
    .map((l) => ({ ...l, qty: Number(l.qty), price: Number(l.price) || 0 }));
  if (items.length === 0) return { warn: '请至少选择 1 个 SKU 并填写数量' };
  return { body: { supplier_name: head.supplier_name.trim(), warehouse_name: head.warehouse_name.trim(), eta: head.eta, remark: head.remark, items } };
}

export type ReturnCheck = { warn: string } | { body: Rec };

export function returnBody(f: { supplier_name: string; unique_key: string; qty: unknown; to_type: string }): ReturnCheck {
  if (!f.unique_key) return { warn: '请选择商品 / SKU' };
  if (!(Number(f.qty) > 0)) return { warn: '请填写商品与数量' };
  if (f.to_type === '供应商退' && !f.supplier_name) return { warn: '请选择供应商' };
  return { body: { supplier_name: f.supplier_name, unique_key: f.unique_key, qty: Number(f.qty), to_type: f.to_type } };
}
