// "导出订单" / "导出发货单": page 1 of 50 with the applied filters (and the
// checked ids), then pages 2 to ⌈count ÷ 50⌉, written as one CSV file.
import { call } from '../../../list/backoffice/api';
import { CSV_PRESETS, exportCsv, exportReply, type ExportOutcome } from '../../../list/csv';
import type { RowId, Values } from '../../../list/definePage';
import type { ToastKind } from '../../../core/toast';

export const ORDER_EXPORTS = {
  orders: { path: 'order/excel', name: '订单' },
  delivery: { path: 'order/delivery_export', name: '发货单' },
} as const;

const TEXTS = { start: '正在导出…', empty: '没有可导出数据', done: '导出成功', failed: '导出失败' };

export function exportOrders(kind: keyof typeof ORDER_EXPORTS, query: Values, checked: readonly RowId[], toast: (t: string, kind?: ToastKind) => void): Promise<ExportOutcome> {
  const { path, name } = ORDER_EXPORTS[kind];
  return exportCsv({
    preset: CSV_PRESETS.orders,
    name,
    texts: TEXTS,
    toast,
    fetchPage: async (page, limit) => {
      const params: Values = { ...query, page, limit };
      if (checked.length > 0) params.ids = checked.join(',');
      return exportReply(await call('workbench', { method: 'get', path, params }), 'title');
    },
  });
}
