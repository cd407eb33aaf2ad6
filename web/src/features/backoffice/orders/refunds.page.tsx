// 退款订单: refund orders with status tabs counted from the list reply, the
// audit, the returned-goods check, the merchant's remark, the returned goods'
// courier, delete, and "导出退款单" (one request, written as a CSV file).
import '../../../list/backoffice/backoffice.css';
import { call } from '../../../list/backoffice/api';
import { CSV_PRESETS, exportCsv, exportReply, type ExportOutcome } from '../../../list/csv';
import { defineListPage, filterQuery, type PageApi, type Row, type Values } from '../../../list/definePage';
import { definePage } from '../page';
import { RefundAuditDialog, RefundDetailDialog, RefundRemarkDialog, refundIdPath, ReturnGoodsDialog } from './RefundDialogs';
import { tagStyle } from '../../../list/backoffice/tag';
import {
  initiator, INITIATOR_FILTER, REFUND_TABS, REFUND_TYPE_FILTER, refundCounts, refundLines, refundNotes, refundOrder, refundState, refundType, refundUser,
} from './refundValues';
import { reportFailure, type ToastKind } from '../../../core/toast';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const TAG_COLORS: Record<string, string> = { red: '#f56c6c', grey: '#909399', blue: '#409eff', green: '#67c23a', orange: '#e6a23c' };
const EXPORT_TEXTS = { empty: '暂无数据可导出', done: '已导出', failed: '导出失败' };

/** "导出退款单": one request with the applied filters (and the chosen tab). */
export function exportRefunds(query: Values, toast: (t: string, kind?: ToastKind) => void): Promise<ExportOutcome> {
  return exportCsv({
    preset: CSV_PRESETS.refunds,
    name: '退款导出结果',
    texts: EXPORT_TEXTS,
    toast,
    fetchPage: async () => exportReply(await call('workbench', { method: 'get', path: 'order/refundorder/excel', params: query })),
  });
}

const appliedQuery = (page: PageApi) => {
  const s = page.store.getState();
  const q = filterQuery(refundListDef, s.applied);
  if (s.tab !== undefined && s.tab !== '') q.status = s.tab;
  return q;
};

async function showExpress(r: Row, page: PageApi) {
  try {
    const got = await call('workbench', { method: 'get', path: `order/refundorder/express/${refundIdPath(r)}` });
    const e = got && typeof got === 'object' ? (got as Row) : {};
    const parts = [e.delivery_type ?? r.delivery_type, e.delivery_id ?? r.delivery_id, e.exp_name].map(text).filter(Boolean);
    page.toast(parts.length > 0 ? parts.join(' / ') : '暂无物流信息', parts.length > 0 ? 'info' : 'warning');
  } catch (e) {
    reportFailure(page.toast, e, '查询失败');
  }
}

async function removeRefund(r: Row, page: PageApi) {
  if (!(await page.confirm('确认删除该退款单？'))) return;
  try {
    await call('workbench', { method: 'delete', path: `order/refundorder/delete/${refundIdPath(r)}` });
    page.toast('已删除', 'success');
  } catch (e) {
    reportFailure(page.toast, e, '删除失败');
  }
}

const goods = (r: Row) => {
  const lines = refundLines(r);
  return (
    <div className="bo-order-goods">
      {lines.slice(0, 2).map((l, i) => (
        <span key={i}>{l.image ? <img src={l.image} alt="" /> : null}{l.name} | {l.sku} ¥{l.price} x{l.num}</span>
      ))}
      {lines.length > 2 ? <span>+{lines.length - 2} 件</span> : null}
    </div>
  );
};

const status = (r: Row) => Number(r.status);

export const refundListDef = defineListPage({
  key: 'orderRefund',
  list: { path: 'order/refundorder/lst' },
  idKeys: ['refund_order_id'],
  pageSize: 20,
  filters: [
    { kind: 'dateRange', key: 'date', label: '时间选择', encode: 'slash' },
    { kind: 'text', key: 'refund_order_sn', label: '退款单号' },
    { kind: 'userSearch', key: 'user', label: '用户搜索', choices: [{ label: '昵称', value: 'nickname' }, { label: '收货人', value: 'real_name' }, { label: '手机号', value: 'phone' }] },
    { kind: 'select', key: 'refund_type', label: '退款类型', options: REFUND_TYPE_FILTER, live: true },
    { kind: 'select', key: 'create_user', label: '发起方', options: INITIATOR_FILTER, live: true },
    { kind: 'text', key: 'order_sn', label: '订单单号' },
    { kind: 'text', key: 'delivery_id', label: '退货单号', placeholder: '请输入退货快递单号' },
  ],
  tabs: { key: 'status', items: REFUND_TABS.map(({ label, value }) => ({ label, value })), counts: { fromReply: refundCounts } },
  columns: [
    {
      title: '退款单号',
      render: (r) => <>{text(r.refund_order_sn)}{status(r) === 4 ? <span className="bo-tag" style={{ ...tagStyle(TAG_COLORS.red), marginLeft: 4 }}>平台介入</span> : null}</>,
    },
    { title: '用户信息', render: refundUser },
    { title: '退款金额', key: 'refund_price' },
    { title: '商品信息', render: goods },
    { title: '退款类型', render: refundType },
    { title: '退货人', render: (r) => text(refundOrder(r).real_name) },
    { title: '退款发起方', render: initiator },
    { title: '退款单状态', render: (r) => { const s = refundState(r); return <span className="bo-tag" style={tagStyle(TAG_COLORS[s.color])}>{s.text}</span>; } },
    { title: '说明', render: (r) => <div className="bo-order-goods">{refundNotes(r).map((l) => <span key={l}>{l}</span>)}</div> },
  ],
  rowActions: [
    { label: '详情', run: { open: 'detail' } },
    { label: '审核', show: (r) => status(r) === 0, run: { open: 'audit' } },
    { label: '退货审核', show: (r) => status(r) === 2, run: { open: 'returned' } },
    { label: '备注', run: { open: 'remark' } },
    { label: '物流', show: (r) => status(r) === 2, run: showExpress },
    { label: '删除', danger: true, run: removeRefund },
  ],
  tools: [{ label: '导出退款单', run: (p) => exportRefunds(appliedQuery(p), p.toast) }],
  dialogs: {
    detail: (p) => <RefundDetailDialog {...p} />,
    audit: (p) => <RefundAuditDialog {...p} />,
    returned: (p) => <ReturnGoodsDialog {...p} />,
    remark: (p) => <RefundRemarkDialog {...p} />,
  },
  empty: '暂无退款单',
});

export const refundListPage = definePage({ key: 'orderRefund', label: '退款订单', routes: ['/order/refund'], titles: ['退款订单'], list: refundListDef });
