// 发票管理: the invoices customers asked for, by order state; "开票" one request
// or "合并开票" every ticked one (the choice survives paging), "编辑" an issued one.
import { defineListPage, type Row } from '../../../list/definePage';
import { rowId } from '../../../list/backoffice/format';
import { InvoiceDialog } from '../finance/InvoiceDialog';
import { canIssue, INVOICE_CONTACT, invoiceIssued, invoiceOrderState } from '../finance/rules';
import { OrderDetailDrawer } from '../orders/OrderDetailDrawer';
import { definePage } from '../page';

const ID_KEYS = ['order_receipt_id', 'id'];
const rec = (v: unknown): Row => (v && typeof v === 'object' ? (v as Row) : {});

/** The ids "合并开票" issues: every ticked row, or the refusal when none of them may be issued. */
export function mergedIssue(rows: Row[]): { ids: string } | { refusal: string } {
  if (!rows.some(canIssue)) return { refusal: '请勾选可开票的订单（未开票且已支付）' };
  return { ids: rows.map((r) => rowId(r, ID_KEYS)).filter((x) => x !== undefined).join(',') };
}

export const invoiceList = defineListPage({
  key: 'invoice',
  list: { path: 'store/receipt/lst' },
  idKeys: ID_KEYS,
  pageSize: 15,
  onLoadFailure: 'empty',
  selection: true,
  tabs: {
    key: 'order_type',
    items: ['全部', '待付款', '待发货', '待收货', '待评价', '交易完成', '已退款', '已删除'].map((label, i) => ({ label, value: i === 0 ? '' : i })),
  },
  filterTitle: '筛选条件',
  filters: [
    { kind: 'dateRange', key: 'date', label: '时间选择', encode: 'slash' },
    { kind: 'text', key: 'keyword', label: '关键字', placeholder: '请输入订单号/收货人/联系方式' },
    { kind: 'select', key: 'status', label: '开票状态', options: [{ label: '请选择', value: '' }, { label: '已开票', value: 1 }, { label: '未开票', value: 0 }] },
    { kind: 'text', key: 'username', label: '用户信息', placeholder: '请输入用户昵称/手机号' },
  ],
  tools: [{
    label: '合并开票',
    run: (page) => {
      const { checked, checkedRows } = page.store.getState();
      const got = mergedIssue(checked.map((id) => checkedRows[String(id)]).filter((r): r is Row => !!r));
      if ('refusal' in got) page.toast(got.refusal, 'warning');
      else page.store.getState().open('issue', { ids: got.ids });
    },
  }],
  columns: [
    { title: '订单号', render: (r) => String(rec(r.storeOrder).order_sn ?? r.order_sn ?? '') },
    { title: '用户昵称', key: 'user.nickname' },
    { title: '订单金额', key: 'order_price' },
    { title: '订单状态', render: invoiceOrderState },
    { title: '发票金额', key: 'receipt_price' },
    { title: '发票单号', key: 'receipt_sn' },
    { title: '发票类型', render: (r) => (Number(rec(r.receipt_info).receipt_type) === 1 ? '普通发票' : '专用发票') },
    { title: '发票抬头', key: 'receipt_info.receipt_title' },
    { title: '发票联系人', key: 'storeOrder.real_name' },
    { title: '发票联系信息', render: INVOICE_CONTACT },
    { title: '开票状态', render: (r) => (invoiceIssued(r) ? '已开' : '未开') },
    { title: '发票备注', key: 'mer_mark' },
  ],
  rowActions: [
    { label: '开票', show: canIssue, run: { open: 'issue' } },
    { label: '订单详情', run: { open: 'order' } },
    { label: '编辑', show: invoiceIssued, run: { open: 'edit' } },
  ],
  dialogs: {
    order: ({ row, page, close }) => (
      <OrderDetailDrawer orderId={rec(row?.storeOrder).order_id ?? row?.order_id} toast={page.toast} onClose={() => { close(); void page.reload(); }} />
    ),
    issue: ({ row, page, close }) => row ? (
      <InvoiceDialog target={{ mode: 'issue', ids: String(row.ids ?? rowId(row, ID_KEYS) ?? '') }} toast={page.toast}
        onClose={close} onDone={() => { close(); void page.reload(); }} />
    ) : null,
    edit: ({ row, page, close }) => row ? (
      <InvoiceDialog target={{ mode: 'edit', id: String(rowId(row, ID_KEYS) ?? '') }} toast={page.toast} onClose={close} onDone={() => { close(); void page.reload(); }} />
    ) : null,
  },
});

export const invoicePage = definePage({
  key: 'invoice', label: '发票管理', routes: ['/order/invoice', '/accounts/accounts'], titles: ['发票管理'], list: invoiceList,
});
