// 付费会员: the paid-membership payment records (a configured list page) and
// 会员订单, the renewal orders.
import { configListDef } from '../../../list/adapters';
import { call } from '../../../list/backoffice/api';
import { defineListPage, type Row } from '../../../list/definePage';
import { definePage } from '../page';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const rec = (v: unknown): Row => (v && typeof v === 'object' ? (v as Row) : {});
const or = (r: Row, a: string, b: string) => text(r[a] ?? r[b]);

export const svipRecordsList = configListDef({
  key: 'svipRecords',
  title: '付费会员记录',
  fetch: (params) => call('workbench', { method: 'get', path: 'svip/order_lst', params }),
  filters: [
    { key: 'order_sn', label: '订单号', type: 'input', placeholder: '请输入订单号' },
    { key: 'nickname', label: '会员昵称', type: 'input', placeholder: '请输入昵称' },
  ],
  columns: [
    { key: 'order_id', title: '订单ID' },
    { key: 'order_sn', title: '订单号' },
    { key: 'nickname', title: '会员', render: (r) => text(r.nickname ?? rec(r.user).nickname) },
    { key: 'vip_name', title: '会员类型', render: (r) => or(r, 'vip_name', 'card_name') },
    { key: 'pay_price', title: '支付金额', align: 'right', render: (r) => `¥${or(r, 'pay_price', 'price') || '0'}` },
    { key: 'pay_time', title: '支付时间', render: (r) => or(r, 'pay_time', 'create_time') },
  ],
});

export const svipRecordsPage = definePage({ key: 'svipRecords', label: '付费会员', routes: ['/user/svip', '/user/member/record'], titles: ['付费会员'], list: svipRecordsList });

const PAY_TYPES: Record<string, string> = { weixin: '微信', alipay: '支付宝', routine: '小程序', balance: '余额', h5: 'H5' };
const paid = (r: Row) => Number(r.pay_status) === 1;
/** The payment way, only for a paid order. */
export const memberPayWay = (r: Row) => (!paid(r) || !text(r.pay_type) ? '--' : PAY_TYPES[text(r.pay_type)] ?? text(r.pay_type));
const price = (r: Row) => `¥${(Number(r.price) || 0).toFixed(2)}`;
const state = (r: Row) => <span style={{ color: paid(r) ? 'green' : 'red' }}>{paid(r) ? '已支付' : '未支付'}</span>;

export const memberOrdersList = defineListPage({
  key: 'orderMember',
  list: { path: 'member/renew_order/lst' },
  idKeys: ['id'],
  pageSize: 20,
  onLoadFailure: 'empty',
  empty: '暂无订单',
  tabs: { key: 'status', items: [{ label: '全部', value: '' }, { label: '已支付', value: 1 }, { label: '未支付', value: 0 }] },
  filters: [
    { kind: 'text', key: 'order_sn', label: '订单号' },
    { kind: 'text', key: 'nickname', label: '会员昵称' },
    { kind: 'select', key: 'pay_type', label: '支付方式', options: [{ label: '全部', value: '' }, ...['weixin', 'alipay', 'routine', 'balance'].map((v) => ({ label: PAY_TYPES[v], value: v }))] },
    { kind: 'dateRange', key: 'date', label: '时间选择', encode: 'slash' },
  ],
  columns: [
    { title: '订单ID', key: 'id' },
    { title: '订单号', key: 'order_sn' },
    { title: '会员', key: 'nickname' },
    { title: '手机号', key: 'phone' },
    { title: '会员卡名称', key: 'card_name' },
    { title: '支付金额', render: price },
    { title: '支付方式', render: memberPayWay },
    { title: '支付状态', render: state },
    { title: '创建时间', key: 'create_time' },
    { title: '支付时间', key: 'pay_time' },
  ],
  rowActions: [{ label: '查看', run: 'detail' }],
  detail: {
    title: '会员订单详情',
    width: 480,
    items: [
      { label: '订单号', key: 'order_sn' }, { label: '会员', key: 'nickname' }, { label: '手机号', key: 'phone' }, { label: '会员卡名称', key: 'card_name' },
      { label: '支付金额', render: price }, { label: '支付方式', render: memberPayWay }, { label: '支付状态', render: (r) => (paid(r) ? '已支付' : '未支付') },
      { label: '创建时间', key: 'create_time' }, { label: '支付时间', key: 'pay_time' },
    ],
  },
});

export const memberOrdersPage = definePage({ key: 'orderMember', label: '会员订单', routes: ['/order/member'], receives: 'selection', list: memberOrdersList });
