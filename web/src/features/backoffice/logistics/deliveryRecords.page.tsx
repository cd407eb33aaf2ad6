// 配送记录: the store's same-city delivery orders, cancelled with a reason.
import { call } from '../../../list/backoffice/api';
import { defineListPage, type Row } from '../../../list/definePage';
import { money } from '../orders/orderValues';
import { definePage } from '../page';
import { cancelDelivery, cancelled, DELIVERY_STATES, DELIVERY_WAYS, STATE_FILTER } from './deliveryRecords';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const rec = (v: unknown): Row => (v && typeof v === 'object' ? (v as Row) : {});

export const deliveryRecordsDef = defineListPage({
  key: 'deliveryUsage',
  list: { path: 'delivery/order/lst' },
  idKeys: ['id', 'delivery_order_id'],
  pageSize: 20,
  filters: [
    { kind: 'dateRange', key: 'date', label: '时间选择', encode: 'slash' },
    { kind: 'text', key: 'order_sn', label: '订单号' },
    {
      kind: 'remoteSelect', key: 'station_id', label: '发货点名称',
      load: async () => {
        const r = await call('workbench', { method: 'get', path: 'delivery/station/options' });
        return Array.isArray(r) ? (r as Row[]).map((o) => ({ label: text(o.label), value: o.value as string | number })) : [];
      },
    },
    { kind: 'select', key: 'status', label: '订单状态', options: STATE_FILTER },
    { kind: 'text', key: 'keyword', label: '配送单号' },
  ],
  columns: [
    {
      title: '序号',
      render: (r, p) => {
        const s = p.store.getState();
        return String((s.page - 1) * s.pageSize + s.rows.indexOf(r) + 1);
      },
    },
    { title: '发货点名称', render: (r) => text(rec(r.station).station_name) },
    { title: '配送订单号', key: 'order_sn' },
    { title: '订单号', render: (r) => text(rec(r.storeOrder).order_sn) },
    { title: '配送起点', render: (r) => text(rec(r.station).station_address) },
    { title: '配送终点', key: 'to_address' },
    { title: '配送方式', render: (r) => DELIVERY_WAYS[text(r.station_type)] ?? text(r.station_type) },
    {
      title: '状态',
      render: (r) => (cancelled(r)
        ? <span style={{ color: '#d93026' }}>{DELIVERY_STATES['-1']}{text(r.reason) ? <><br />原因: {text(r.reason)}</> : null}</span>
        : DELIVERY_STATES[text(r.status)] ?? text(r.status)),
    },
    { title: '配送距离', key: 'distance' },
    { title: '配送费用', render: (r) => `¥${money(r.service_fee)}` },
    { title: '消费时间', key: 'create_time' },
    { title: '备注', key: 'mark' },
  ],
  rowActions: [
    {
      label: '取消', danger: true, show: (r) => !cancelled(r),
      run: async (r, p) => {
        const said = await cancelDelivery(r);
        if (said) p.toast(said, said === '取消成功' ? 'success' : said.startsWith('取消失败') ? 'error' : 'warning');
      },
    },
  ],
  empty: '暂无配送记录',
});

export const deliveryRecordsPage = definePage({ key: 'deliveryUsage', label: '配送记录', routes: ['/delivery/usage_record'], titles: ['配送记录'], list: deliveryRecordsDef });
