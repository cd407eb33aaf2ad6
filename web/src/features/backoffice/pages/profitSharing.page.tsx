// 分账管理: the store's profit-sharing records, with "列表导出".
import '../../../list/backoffice/backoffice.css';
import { call } from '../../../list/backoffice/api';
import { CSV_PRESETS, exportCsv, exportReply, type ExportOutcome } from '../../../list/csv';
import { defineListPage, filterQuery, type Values } from '../../../list/definePage';
import { profitState } from '../finance/rules';
import { definePage } from '../page';
import type { ToastKind } from '../../../core/toast';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const TYPES = [{ label: '订单支付', value: 'order' }, { label: '尾款支付', value: 'presell' }];
const STATES = [{ label: '未分账', value: 0 }, { label: '已分账', value: 1 }, { label: '已退款', value: -1 }, { label: '分账失败', value: -2 }];

/** `status` and `type` always go (empty for "全部"); the dates only when set. */
const query = (applied: Values) => ({ status: '', type: '', ...filterQuery(profitSharingList, applied) });

export function exportProfitSharing(applied: Values, toast: (t: string, kind?: ToastKind) => void): Promise<ExportOutcome> {
  return exportCsv({
    preset: CSV_PRESETS.ledger,
    name: '分账管理',
    texts: { start: '正在生成导出文件…', empty: '没有可导出数据', done: '已下载', failed: '导出失败' },
    toast,
    fetchPage: async (page, limit) => exportReply(await call('workbench', { method: 'get', path: 'profitsharing/export', params: { ...query(applied), page, limit } })),
  });
}

export const profitSharingList = defineListPage({
  key: 'applyList',
  title: '分账列表',
  list: { path: (q) => call('workbench', { method: 'get', path: 'profitsharing/lst', params: { status: '', type: '', ...q } }) },
  idKeys: ['profitsharing_id', 'id'],
  pageSize: 20,
  onLoadFailure: 'empty',
  filterTitle: '筛选条件',
  filters: [
    { kind: 'dateRange', key: 'date', label: '创建时间', encode: 'dashTrim' },
    { kind: 'dateRange', key: 'profit_date', label: '分账时间', encode: 'dashTrim' },
    { kind: 'select', key: 'status', label: '分账状态', options: [{ label: '全部', value: '' }, ...STATES] },
    { kind: 'select', key: 'type', label: '账单类型', options: [{ label: '全部', value: '' }, ...TYPES] },
  ],
  tools: [{ label: '列表导出', run: (page) => exportProfitSharing(page.store.getState().applied, page.toast) }],
  columns: [
    { title: '分账ID', key: 'profitsharing_id' },
    { title: '订单编号', key: 'order.order_sn' },
    {
      title: '分账金额',
      render: (r) => (
        <>
          <div>订单金额：{text(r.profitsharing_price)}</div>
          {Number(r.profitsharing_refund) > 0 ? <div className="bo-money-in">退款金额：{text(r.profitsharing_refund)}</div> : null}
          <div>分账给商户金额：{text(r.profitsharing_mer_price)}</div>
        </>
      ),
    },
    { title: '账单类型', render: (r) => TYPES.find((t) => t.value === r.type)?.label ?? text(r.type) },
    { title: '状态', render: (r) => { const [s, line] = profitState(r); return <>{s}{line ? <div className="bo-note">{line}</div> : null}</>; } },
    { title: '创建时间', key: 'create_time' },
  ],
});

export const profitSharingPage = definePage({
  key: 'applyList', label: '分账管理', routes: ['/merchant/applyList', '/systemForm/applyList'], titles: ['分账管理'], list: profitSharingList,
});
