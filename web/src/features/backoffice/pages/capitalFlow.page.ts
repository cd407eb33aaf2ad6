// 资金流水: the store's money coming in and going out, with "列表导出" (every
// page of the filtered list as a CSV file) and a detail per row: the order
// detail drawer for a row of an order, else the flow's own dialog.
import '../../../list/backoffice/backoffice.css';
import { createElement } from 'react';
import { call } from '../../../list/backoffice/api';
import { toListPage } from '../../../list/backoffice/format';
import { CSV_PRESETS, exportCsv, type ExportOutcome } from '../../../list/csv';
import { defineListPage, filterQuery, type Row, type Values } from '../../../list/definePage';
import { OrderDetailDrawer } from '../orders/OrderDetailDrawer';
import { definePage } from '../page';
import type { ToastKind } from '../../../core/toast';

const PAY_TYPES: Record<string, string> = { 0: '余额', 1: '微信', 2: '支付宝', 3: '线下支付' };
const FLOW_TYPES: Record<string, string> = {
  order: '订单支付', brokerage_one: '一级佣金', brokerage_two: '二级佣金', mer_accoubts: '商户账目',
  refund: '退款', pay_product_refund: '退款', order_platform_coupon: '平台优惠券',
};

const text = (v: unknown) => (v === undefined || v === null ? '' : typeof v === 'object' ? JSON.stringify(v) : String(v));
const income = (r: Row) => Number(r.financial_pm) === 1;

const ORDER_TYPES = new Set(['order', 'brokerage_one', 'brokerage_two', 'order_platform_coupon']);
/** A row of an order with its id opens the order's detail; store accounts never do. */
export const opensOrder = (r: Row) => r.financial_type !== 'mer_accoubts' && ORDER_TYPES.has(text(r.financial_type)) && !!text(r.order_id) && text(r.order_id) !== '0';

/** The order number: the record's own number for store accounts, else the order's. */
export const flowOrderNo = (r: Row) => text(r.financial_type === 'mer_accoubts' ? r.financial_record_sn : r.order_sn);
export const flowAmount = (r: Row) => `${income(r) ? '+' : '-'}${text(r.number) || '0'}`;
const flowType = (r: Row) => FLOW_TYPES[text(r.financial_type)] ?? text(r.financial_type);
const payType = (r: Row) => PAY_TYPES[text(r.pay_type)] ?? text(r.pay_type);
const transactionId = (r: Row) => text((r.orderInfo as Row | undefined)?.transaction_id);

/** The columns of the table and of the export, in order. */
const FLOW_COLUMNS: Array<{ title: string; cell(r: Row): string }> = [
  { title: '订单号', cell: flowOrderNo },
  { title: '交易流水号', cell: (r) => text(r.financial_record_sn) },
  { title: '第三方交易单号', cell: transactionId },
  { title: '交易时间', cell: (r) => text(r.create_time) },
  { title: '对方信息', cell: (r) => text(r.user_info) },
  { title: '交易类型', cell: flowType },
  { title: '支付方式', cell: payType },
  { title: '收支金额（元）', cell: flowAmount },
];

export const FLOW_EXPORT_HEADER = FLOW_COLUMNS.map((c) => c.title);
export const flowCells = (r: Row) => FLOW_COLUMNS.map((c) => c.cell(r));

const EXPORT_TEXTS = { start: '正在导出…', empty: '没有可导出数据', done: '已导出', failed: '导出失败' };

/** "列表导出": pages of 50 of the list with the applied filters, at most 20, as "资金流水.csv". */
export function exportCapitalFlow(applied: Values, toast: (text: string, kind?: ToastKind) => void): Promise<ExportOutcome> {
  return exportCsv({
    preset: CSV_PRESETS.ledger,
    header: FLOW_EXPORT_HEADER,
    name: '资金流水',
    texts: EXPORT_TEXTS,
    toast,
    fetchPage: async (page, limit) => {
      const params = { ...filterQuery(capitalFlowPage, applied), page, limit };
      const { list, count } = toListPage<Row>(await call('workbench', { method: 'get', path: 'financial_record/list', params }));
      return { rows: list, count };
    },
    cells: (r) => flowCells(r as Row),
  });
}

export const capitalFlowPage = defineListPage({
  key: 'capitalFlow',
  list: { path: 'financial_record/list' },
  idKeys: ['financial_record_id', 'financial_record_sn'],
  pageSize: 15,
  onLoadFailure: 'empty',
  filterTitle: '筛选条件',
  filters: [
    { kind: 'dateRange', key: 'date', label: '时间选择', encode: 'slash' },
    { kind: 'userSearch', key: 'user', label: '用户搜索', choices: [{ label: '昵称', value: 'nickname' }, { label: '用户ID', value: 'uid' }] },
    { kind: 'text', key: 'order_sn', label: '订单搜索', placeholder: '请输入订单号' },
    {
      kind: 'select', key: 'pay_type', label: '支付方式',
      options: [{ label: '全部', value: '' }, ...Object.entries(PAY_TYPES).map(([value, label]) => ({ label, value }))],
    },
  ],
  tools: [{ label: '列表导出', run: (page) => exportCapitalFlow(page.store.getState().applied, page.toast) }],
  columns: FLOW_COLUMNS.map((c) => ({
    title: c.title,
    render: c.title === '收支金额（元）'
      ? (r: Row) => createElement('span', { className: income(r) ? 'bo-money-in' : 'bo-money-out' }, c.cell(r))
      : (r: Row) => c.cell(r),
  })),
  rowActions: [{ label: '详情', run: { open: (r) => (opensOrder(r) ? 'order' : 'detail') } }],
  dialogs: {
    order: ({ row, page, close }) => createElement(OrderDetailDrawer, { orderId: row?.order_id, toast: page.toast, onClose: close }),
  },
  detail: {
    title: '资金流水 · 详情',
    width: 560,
    items: [
      { label: '交易流水号', key: 'financial_record_sn' },
      { label: '订单号', render: flowOrderNo },
      { label: '交易类型', render: flowType },
      { label: '支付方式', render: payType },
      { label: '金额', render: (r) => text(r.number) },
      { label: '收支方向', render: (r) => (income(r) ? '收入' : '支出') },
      { label: '对方信息', render: (r) => text(r.user_info) },
      { label: '交易时间', render: (r) => text(r.create_time) },
    ],
    empty: '--',
  },
});

export const capitalFlowEntry = definePage({
  key: 'capitalFlow', label: '资金流水', routes: ['/accounts/capitalFlow'], titles: ['资金流水'], list: capitalFlowPage,
});
