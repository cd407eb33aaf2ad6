// 用户管理: the store's customers by type, with filters and a detail view.
import { call } from '../../../list/backoffice/api';
import { toListPage } from '../../../list/backoffice/format';
import { defineListPage, type Row } from '../../../list/definePage';
import { money2, userTypeText } from '../customers/rules';
import { definePage } from '../page';

const rec = (v: unknown): Row => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Row) : {});
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const labels = (r: Row) => (Array.isArray(r.label) ? r.label.map(text).join('、') : text(r.label));
const svip = (r: Row) => (Number(r.is_svip) > 0 ? '是' : '否');

function Nickname({ r }: { r: Row }) {
  const sex = Number(r.sex);
  return (
    <>
      {sex === 1 ? <span style={{ color: '#2db7f5' }}>♂</span> : sex === 2 ? <span style={{ color: '#ed4014' }}>♀</span> : null}
      {text(r.nickname)}
      {r.vip_name ? <div className="bo-note">{text(r.vip_name)}</div> : null}
    </>
  );
}

function Balance({ r }: { r: Row }) {
  const more = Number(r.recharge_money) > 0 || Number(r.give_money) > 0;
  return <>¥{money2(r.merchant_money)}{more ? <div className="bo-note">充 {text(r.recharge_money)} / 赠 {text(r.give_money)}</div> : null}</>;
}

/** The labels of the "用户标签" filter: up to 9999, asked once. */
let labelOptions: Promise<Array<{ label: string; value: string | number }>> | null = null;
const loadLabels = () => {
  labelOptions ??= call({ admin: 'label' }, { method: 'get', path: '/lst', params: { page: 1, limit: 9999 } })
    .then((r) => toListPage<Row>(r).list.map((l) => ({ label: text(l.label_name), value: text(l.label_id) })))
    .catch((e) => { labelOptions = null; throw e; });
  return labelOptions;
};

export const customersList = defineListPage({
  key: 'userList',
  list: { family: { admin: 'customer' }, path: '/lst' },
  idKeys: ['uid', 'id'],
  pageSize: 15,
  onLoadFailure: 'empty',
  selection: true,
  tabs: {
    key: 'user_type',
    items: [
      { label: '全部用户', value: '' }, { label: '微信用户', value: 'wechat' }, { label: '小程序用户', value: 'routine' },
      { label: 'H5用户', value: 'h5' }, { label: 'APP', value: 'app' }, { label: 'PC', value: 'pc' },
    ],
  },
  filters: [
    { kind: 'userSearch', key: 'user', label: '用户搜索', placeholder: '请输入内容', choices: [{ label: '用户昵称', value: 'nickname' }, { label: '手机号', value: 'phone' }, { label: '用户ID', value: 'uid' }] },
    { kind: 'remoteSelect', key: 'label_id', label: '用户标签', load: loadLabels },
    { kind: 'select', key: 'sex', label: '用户性别', options: [{ label: '全部', value: '' }, { label: '男', value: 1 }, { label: '女', value: 2 }, { label: '保密', value: 0 }] },
    { kind: 'select', key: 'is_promoter', label: '用户身份', options: [{ label: '全部', value: '' }, { label: '推广员', value: 1 }, { label: '普通用户', value: 0 }] },
    { kind: 'select', key: 'user_time_type', label: '访问情况', options: [{ label: '全部', value: '' }, { label: '最后访问', value: 'visit' }, { label: '首次访问', value: 'add_time' }] },
    {
      kind: 'select', key: 'pay_count', label: '消费情况',
      options: [{ label: '全部', value: '' }, { label: '0次', value: -1 }, ...[1, 2, 3, 4, 5].map((n) => ({ label: `${n}次及以上`, value: n - 1 }))],
    },
    { kind: 'dateRange', key: 'user_time', label: '访问时间', encode: 'spaced' },
  ],
  tools: [{ label: '发送优惠券', countChecked: true, countPrefix: '已选 ', needsChecked: true, run: (page) => page.toast('发送优惠券功能建设中', 'info') }],
  columns: [
    { title: 'ID', key: 'uid' },
    { title: '头像', key: 'avatar', type: 'image' },
    { title: '昵称', render: (r) => <Nickname r={r} /> },
    { title: '付费会员', render: svip },
    { title: '手机号', key: 'phone' },
    { title: '首次访问时间', key: 'create_time' },
    { title: '用户类型', render: (r) => userTypeText(r.user_type) },
    { title: '首次消费时间', key: 'first_pay_time' },
    { title: '最近消费时间', key: 'last_pay_time' },
    { title: '标签', render: labels },
    { title: '商户余额', render: (r) => <Balance r={r} /> },
    { title: '商户积分', key: 'merchant_integral' },
    { title: '商户会员等级', key: 'member_level' },
  ],
  rowActions: [{ label: '详情', run: 'detail' }],
  detail: {
    title: '用户详情',
    width: 560,
    items: [
      { label: 'ID', key: 'uid' }, { label: '昵称', key: 'nickname' }, { label: '手机号', key: 'phone' },
      { label: '付费会员', render: svip }, { label: '用户类型', render: (r) => userTypeText(r.user_type) },
      { label: '首次访问', key: 'create_time' }, { label: '最近访问', key: 'last_time' }, { label: '首次消费', key: 'first_pay_time' },
      { label: '最近消费', key: 'last_pay_time' }, { label: '标签', render: labels }, { label: '商户余额', render: (r) => `¥${money2(r.merchant_money)}` },
      { label: '商户积分', key: 'merchant_integral' }, { label: '商户会员等级', key: 'member_level' },
      { label: '推荐人', render: (r) => (r.spread ? `${text(rec(r.spread).nickname)} / ${text(rec(r.spread).uid)}` : '') },
      { label: '备注', key: 'mark' },
    ],
  },
});

export const customersPage = definePage({ key: 'userList', label: '用户管理', routes: ['/user/list'], titles: ['用户管理'], list: customersList });
