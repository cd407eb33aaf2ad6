// 优惠券列表: the store's coupons, with their detail, issue and use records and
// the add/edit/copy form over the server's form (CouponDialogs.tsx).
import { listPage } from '../../../list/definePage';
import { CouponDetail, CouponForm, CouponRecords } from '../marketing/CouponDialogs';
import { COUPON_TYPES, SEND_FILTER, periodText } from '../marketing/coupon';
import { definePage } from '../page';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const lines = (...parts: string[]) => <>{parts.map((p, i) => <div key={i}>{p}</div>)}</>;

export const couponList = listPage({
  key: 'couponList',
  list: { resource: { base: 'store/coupon', encoding: 'flat', paths: { create: null, update: null } } },
  idKeys: ['coupon_id'],
  pageSize: 20,
  fields: [
    { key: 'status', label: '优惠券状态', inTable: false, search: { type: 'select', options: [{ label: '全部', value: '' }, { label: '未开启', value: 0 }, { label: '开启', value: 1 }] } },
    { key: 'type', label: '优惠券类型', inTable: false, search: { type: 'select', options: [{ label: '全部', value: '' }, ...COUPON_TYPES] } },
    { key: 'send_type', label: '获取方式', inTable: false, search: { type: 'select', options: [{ label: '全部', value: '' }, ...SEND_FILTER] } },
    { key: 'coupon_id', label: 'ID' },
    { key: 'title', label: '优惠券名称', search: { key: 'coupon_name' } },
    { key: 'coupon_type_name', label: '优惠券类型', render: (r) => (Number(r.type) === 1 ? '商品券' : '店铺券') },
    {
      key: 'receive', label: '领取日期',
      render: (r) => (Number(r.is_timeout) === 1 && r.start_time ? <>{text(r.start_time)}<br />- {text(r.end_time)}</> : '不限时'),
    },
    {
      key: 'use', label: '使用时间',
      render: (r) => (Number(r.coupon_type) === 1 ? periodText(r.use_start_time, r.use_end_time) : `${text(r.coupon_time)}天`),
    },
    {
      key: 'issued', label: '发布数量',
      render: (r) => (Number(r.is_limited) === 1 ? lines(`发布：${text(r.total_count)}`, `剩余：${text(r.remain_count)}`) : '不限量'),
    },
    { key: 'used', label: '使用数量', render: (r) => lines(`已领取/发放总数：${text(r.send_num)}`, `已使用总数：${text(r.used_num)}`) },
    { key: 'status', label: '状态', type: 'switch', switch: { on: 1, off: 0, labels: ['显示', '隐藏'] } },
  ],
  tools: [{ label: '添加优惠券', primary: true, run: 'add' }],
  rowActions: [
    { label: '详情', run: { open: 'detail' } },
    { label: '领取/发放记录', run: { open: 'records' } },
    { label: '编辑', run: 'edit' },
    { label: '复制', run: { open: 'copy' } },
    { label: '删除', danger: true, run: 'delete' },
  ],
  dialogs: {
    form: (p) => <CouponForm {...p} mode={p.row ? 'edit' : 'add'} />,
    copy: (p) => <CouponForm {...p} mode="copy" />,
    detail: (p) => <CouponDetail {...p} />,
    records: (p) => <CouponRecords {...p} />,
  },
  texts: { deleteQuestion: '删除该优惠券吗？', deleted: '删除成功', deleteFailed: '删除失败', switched: '修改成功', switchFailed: '修改失败' },
});

export const couponListPage = definePage({
  key: 'couponList', label: '优惠券列表', routes: ['/marketing/coupon/list', '/marketing/platform_coupon/list'], titles: ['优惠券列表'], list: couponList,
});

