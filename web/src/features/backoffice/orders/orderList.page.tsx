// 订单管理: the order list with its type row and status tabs (both with
// counts), twelve filters, the row actions shown by the order's state, and the
// toolbar: code verification, both exports, the delivery import and its
// records, batch delivery and the picking sheet. Checks are the page's own.
// "编辑" (订单改价) is left out: the server has no endpoint for a price change.
import '../../../list/backoffice/backoffice.css';
import { call } from '../../../list/backoffice/api';
import { defineListPage, filterQuery, type PageApi, type Row } from '../../../list/definePage';
import { filesOf, uploadAll } from '../../../list/upload';
import { definePage } from '../page';
import { BatchDeliverDialog, DeliverDialog, ImportRecordsDialog, RemarkDialog, VerifyDialog } from './OrderDialogs';
import { OrderDetailDrawer } from './OrderDetailDrawer';
import { exportOrders, ORDER_EXPORTS } from './orderExport';
import {
  ACTIVITY_FILTER, CATEGORY_FILTER, DELIVERY_FILTER, money, ORDER_TYPES, orderLines, orderState, PAY_FILTER, payName, payState, PRODUCT_FILTER, SHOWS, STATUS_TABS, typeCountKey,
} from './orderValues';
import { printPickingSheet } from './printSheet';
import { reportFailure } from '../../../core/toast';
import { tagStyle } from '../../../list/backoffice/tag';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const idPath = (r: Row) => encodeURIComponent(text(r.order_id));
const rec = (v: unknown): Row => (v && typeof v === 'object' ? (v as Row) : {});

/** A request of a row action: its own toasts; the list reloads after it either way. */
async function rowCall(page: PageApi, path: string, body: Row | undefined, done: string, failed: string) {
  try {
    await call('workbench', { method: 'post', path, body: body ?? {} });
    page.toast(done, 'success');
  } catch (e) {
    reportFailure(page.toast, e, failed);
  }
}

async function loadStatusCounts(): Promise<Record<string, number>> {
  const r = rec(await call('workbench', { method: 'get', path: 'order/title' }));
  const out: Record<string, number> = {};
  for (const t of STATUS_TABS) if (r[t.countKey] !== undefined) out[text(t.value)] = Number(rec(r[t.countKey]).count ?? r[t.countKey]);
  return out;
}

async function loadTypeCounts(): Promise<Record<string, number>> {
  const r = rec(await call('workbench', { method: 'get', path: 'order/filtter' }));
  const out: Record<string, number> = {};
  for (const t of ORDER_TYPES) {
    const c = r[typeCountKey(t.value)];
    if (c !== undefined) out[text(t.value)] = Number(rec(c).count ?? c);
  }
  return out;
}

function importDeliveries(page: PageApi) {
  const input = document.createElement('input');
  input.type = 'file';
  input.accept = '.xls,.xlsx';
  input.onchange = async () => {
    const sent = await uploadAll(filesOf(input), (file) => {
      const body = new FormData();
      body.append('file', file);
      return call('workbench', { method: 'post', path: 'order/import/delivery', body, timeout: 60000 });
    }, { fallback: '导入失败' }, input);
    // A refused import reads "导入失败：<reason>" once (the request's own toast is taken over).
    if (sent.ok) {
      page.toast('导入成功', 'success');
      void page.reload();
    } else if (sent.error) page.toast(sent.error, 'error');
  };
  input.click();
}

const checkedOnPage = (page: PageApi) => {
  const { rows, checked } = page.store.getState();
  return rows.filter((r) => checked.includes(text(r.order_id)) || checked.includes(Number(r.order_id)));
};

const exportQuery = (page: PageApi) => {
  const s = page.store.getState();
  const q = filterQuery(orderListDef, s.applied);
  if (s.tab !== undefined && s.tab !== '') q.status = s.tab;
  return q;
};

const goods = (r: Row) => {
  const lines = orderLines(r);
  return (
    <div className="bo-order-goods">
      {lines.slice(0, 2).map((l, i) => (
        <span key={i}>{l.image ? <img src={l.image} alt="" /> : null}{l.name} | {l.sku} x{l.num}</span>
      ))}
      {lines.length > 2 ? <span>+{lines.length - 2} 件</span> : null}
    </div>
  );
};

const TAG_COLORS: Record<string, string> = { red: '#f56c6c', grey: '#909399', blue: '#409eff', green: '#67c23a', orange: '#e6a23c' };

export const orderListDef = defineListPage({
  key: 'orderList',
  list: { path: 'order/lst' },
  idKeys: ['order_id'],
  pageSize: 20,
  sendEmpty: true,
  selection: true,
  initialFilters: { order_type: -1 },
  filters: [
    { kind: 'chips', key: 'order_type', label: '订单类型', options: ORDER_TYPES, counts: loadTypeCounts },
    { kind: 'dateRange', key: 'date', label: '时间选择', encode: 'slash' },
    { kind: 'select', key: 'filter_delivery', label: '发货方式', options: DELIVERY_FILTER },
    { kind: 'text', key: 'store_name', label: '商品名称' },
    { kind: 'text', key: 'group_order_sn', label: '总单单号', placeholder: '请输入总单订单号' },
    { kind: 'select', key: 'filter_product', label: '商品类型', options: PRODUCT_FILTER },
    { kind: 'select', key: 'activity_type', label: '活动类型', options: ACTIVITY_FILTER },
    { kind: 'select', key: 'pay_type', label: '支付方式', options: PAY_FILTER },
    { kind: 'text', key: 'keywords', label: '关键字', placeholder: '订单号/收货人/联系方式' },
    { kind: 'userSearch', key: 'user', label: '用户搜索', choices: [{ label: '昵称', value: 'nickname' }, { label: '用户ID', value: 'uid' }, { label: '手机号', value: 'phone' }] },
    { kind: 'select', key: 'is_behalf', label: '订单类别', options: CATEGORY_FILTER },
    { kind: 'text', key: 'delivery_id', label: '快递单号' },
    {
      kind: 'remoteSelect', key: 'merchant_take_id', label: '自提点', all: '请选择',
      load: async () => {
        const r = await call('workbench', { method: 'get', path: 'order/station/options' });
        return Array.isArray(r) ? (r as Row[]).map((o) => ({ label: text(o.label), value: o.value as string | number })) : [];
      },
    },
  ],
  tabs: { key: 'status', items: STATUS_TABS.map(({ label, value }) => ({ label, value })), counts: { load: loadStatusCounts } },
  columns: [
    {
      title: '订单编号',
      render: (r) => (
        <>{text(r.order_sn)}{Number(r.is_del ?? 0) !== 0 ? <span className="bo-tag" style={{ ...tagStyle(TAG_COLORS.red), marginLeft: 4 }}>用户已删除</span> : null}</>
      ),
    },
    { title: '收货人/订购人', key: 'real_name' },
    { title: '商品信息', render: goods },
    { title: '实际支付', render: (r) => `¥${money(r.pay_price)}` },
    { title: '支付方式', render: payName },
    { title: '支付状态', render: payState },
    { title: '订单状态', render: (r) => { const s = orderState(r); return <span className="bo-tag" style={tagStyle(TAG_COLORS[s.color])}>{s.text}</span>; } },
    { title: '下单时间', key: 'create_time' },
  ],
  rowActions: [
    { label: '详情', run: { open: 'drawer' } },
    { label: '确认支付', show: SHOWS.confirmPay, run: (r, p) => rowCall(p, `order/offline/${idPath(r)}`, undefined, '已设为支付成功', '操作失败') },
    {
      label: '去核销', show: SHOWS.verify,
      run: async (r, p) => {
        if (await p.confirm('确认核销该订单？')) await rowCall(p, `order/verify/${idPath(r)}`, {}, '核销成功', '核销失败');
      },
    },
    { label: '发送货', show: SHOWS.deliver, run: { open: 'deliver' } },
    {
      label: '删除', danger: true, show: SHOWS.remove,
      run: async (r, p) => {
        if (await p.confirm('确认删除该订单？')) await rowCall(p, `order/delete/${idPath(r)}`, undefined, '已删除', '删除失败');
      },
    },
    { label: '归还验收', show: SHOWS.returnCheck, run: { open: 'drawer' } },
  ],
  tools: [
    { label: '订单核销', primary: true, run: { open: 'verify' } },
    { label: '导出订单', run: (p) => exportOrders('orders', exportQuery(p), p.store.getState().checked, p.toast) },
    { label: '导出发货单', run: (p) => exportOrders('delivery', exportQuery(p), p.store.getState().checked, p.toast) },
    { label: '导入批量发货', run: importDeliveries },
    { label: '批量发货记录', run: { open: 'imports' } },
    {
      label: '批量发送货',
      run: (p) => (p.store.getState().checked.length === 0 ? p.toast('请先选择订单', 'warning') : p.store.getState().open('batch', null)),
    },
    {
      label: '打印配货单',
      run: (p) => {
        const picked = checkedOnPage(p);
        if (p.store.getState().checked.length === 0 || picked.length === 0) return p.toast('请先选择订单', 'warning');
        if (!printPickingSheet(picked)) p.toast('请允许弹出窗口', 'warning');
      },
    },
  ],
  dialogs: {
    drawer: ({ row, page, close }) => (
      <OrderDetailDrawer orderId={row?.order_id} toast={page.toast} onClose={close} onRemark={() => page.store.getState().open('remark', row)} />
    ),
    remark: (p) => <RemarkDialog {...p} />,
    deliver: (p) => <DeliverDialog {...p} />,
    verify: (p) => <VerifyDialog {...p} reloadCounts={() => void p.page.reload()} />,
    batch: (p) => <BatchDeliverDialog {...p} ids={p.page.store.getState().checked} />,
    imports: (p) => <ImportRecordsDialog {...p} />,
  },
  empty: '暂无订单',
});

export { ORDER_EXPORTS };

export const orderListPage = definePage({ key: 'orderList', label: '订单管理', routes: ['/order/list'], titles: ['订单管理'], list: orderListDef });
