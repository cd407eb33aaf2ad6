// 配送统计 and 服务统计: figures per delivery person or service staff member,
// each with its orders' product lines, as configured statistics pages.
import { statsListDef } from '../../../list/adapters';
import { call } from '../../../list/backoffice/api';
import type { ColumnDef, Row } from '../../../list/definePage';
import { DELIVERY_STATES, SERVICE_STATES, yuan } from '../staff/people';
import { definePage } from '../page';

type Rec = Record<string, unknown>;
const rec = (v: unknown): Rec => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : {});
const list = (v: unknown): Rec[] => (Array.isArray(v) ? v.map(rec) : []);
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const person = (photoKey: string) => (r: Row) => (
  <span>{r[photoKey] ? <img src={text(r[photoKey])} alt="" width={36} height={36} /> : <span className="bo-stats-photo" />} {text(r.name)}</span>
);
const userInfo = (r: Row) => `${text(rec(r.user).nickname)} | ${text(rec(r.user).uid)}`;
const USER_CHOICES = [{ label: '用户 ID', value: 'uid' }, { label: '用户昵称', value: 'nickname' }, { label: '用户电话', value: 'phone' }];

/** One row per product line of each order of a detail. */
export function productLines(orders: Rec[], order: (o: Rec) => Rec): Rec[] {
  return orders.flatMap((o) => {
    const products = list(order(o).orderProduct);
    const first = products[0]?.product_num;
    return (products.length ? products : [{}]).map((p) => ({ ...o, product: p, product_num: first }));
  });
}

const DELIVERY = { admin: 'delivery' };
const deliveryDetail: ColumnDef[] = [
  { title: '配送时间', key: 'create_time' },
  { title: '商品信息', render: (r) => text(rec(r.product).product_name) },
  { title: '配送费', render: (r) => yuan(r.service_fee) },
  { title: '商品数量', key: 'product_num' },
  { title: '订单实付', render: (r) => yuan(rec(r.storeOrder).pay_price) },
  { title: '订单编号', render: (r) => text(rec(r.storeOrder).order_sn) },
  { title: '订单状态', render: (r) => DELIVERY_STATES[text(r.status)] ?? text(r.status) },
  { title: '配送门店', render: (r) => text(rec(r.station).station_name) },
];

export const deliveryStatsList = statsListDef({
  key: 'deliveryStatistic',
  title: '配送统计',
  fetchList: (params) => call(DELIVERY, { method: 'get', path: '/service/statisticsList', params }),
  fetchDetail: (id) => call(DELIVERY, { method: 'get', path: `/service/statisticsDetail/${encodeURIComponent(text(id))}` }),
  filters: [
    { type: 'input', key: 'name', label: '配送人员' },
    { type: 'prepend', key: 'user', label: '用户搜索', choices: USER_CHOICES },
    { type: 'daterange', key: 'delivery_date', label: '配送时间' },
  ],
  columns: [
    { title: '配送人员', render: person('avatar') },
    { title: '用户信息', render: userInfo },
    { title: '配送费', render: (r) => yuan(r.serviceFee) },
    { title: '待配送', key: 'pendingNum' },
    { title: '订单数量', key: 'orderCount' },
    { title: '联系电话', key: 'phone' },
  ],
  summary: [{ label: '配送费', key: 'serviceFee', prefix: '¥' }, { label: '待配送', key: 'pendingNum' }, { label: '订单数量', key: 'orderCount' }, { label: '配送商品数量', key: 'productCount' }],
  detailIdKey: 'service_id',
  detailColumns: deliveryDetail,
  extractRows: (d) => productLines(list(rec(d).deliveryOrder), (o) => rec(o.storeOrder)),
});

export const deliveryStatsPage = definePage({
  key: 'deliveryStatistic', label: '配送统计', routes: ['/delivery/delivice_statistic'], titles: ['配送统计'], list: deliveryStatsList,
});

const STAFFS = { admin: 'staffs' };
export const serviceStatsList = statsListDef({
  key: 'serviceStatistic',
  title: '服务统计',
  fetchList: (params) => call(STAFFS, { method: 'get', path: '/statisticsList', params }),
  fetchDetail: (id) => call(STAFFS, { method: 'get', path: `/statisticsDetail/${encodeURIComponent(text(id))}` }),
  filters: [
    { type: 'input', key: 'name', label: '服务人员' },
    { type: 'prepend', key: 'user', label: '用户搜索', choices: USER_CHOICES },
    { type: 'daterange', key: 'service_date', label: '服务时间' },
  ],
  columns: [
    { title: '服务人员', render: person('photo') },
    { title: '用户信息', render: userInfo },
    { title: '服务费', render: (r) => yuan(r.serviceFee) },
    { title: '待服务', key: 'pendingNum' },
    { title: '订单数量', key: 'orderCount' },
    { title: '服务商品数量', key: 'productCount' },
    { title: '联系电话', key: 'phone' },
  ],
  summary: [{ label: '服务费', key: 'serviceFee', prefix: '¥' }, { label: '待服务', key: 'pendingNum' }, { label: '订单数量', key: 'orderCount' }, { label: '服务商品数量', key: 'productCount' }],
  detailIdKey: 'staffs_id',
  detailColumns: [
    { title: '服务时间', key: 'reservation_date' },
    { title: '商品信息', render: (r) => <span>{rec(r.product).image ? <img src={text(rec(r.product).image)} alt="" width={48} height={48} /> : null} {text(rec(r.product).product_name)}</span> },
    { title: '服务费', render: (r) => yuan(r.settlement_price) },
    { title: '商品数量', key: 'product_num' },
    { title: '订单实付', render: (r) => yuan(r.pay_price) },
    { title: '订单编号', key: 'order_sn' },
    { title: '订单状态', render: (r) => SERVICE_STATES[text(r.status)] ?? text(r.status) },
  ],
  extractRows: (d) => productLines(list(rec(d).order), (o) => o),
});

export const serviceStatsPage = definePage({
  key: 'serviceStatistic', label: '服务统计', routes: ['/config/service_statistic'], titles: ['服务统计'], list: serviceStatsList,
});
