// The store's distribution programme (PromoterApi under /mer/, flat posts):
// promoters, distribution orders, the commission ledger, levels, privileges,
// posters, gift bags, the settings and the two customer texts.
import '../../../list/backoffice/backoffice.css';
import { call } from '../../../list/backoffice/api';
import { DropdownSelect } from '../../../list/backoffice/DropdownSelect';
import { listPage, type Row } from '../../../list/definePage';
import { AgreementPage, PromoterConfigPage, PromoterLevelPage } from '../promoter/PromoterPages';
import { GiftPicker, PosterForm } from '../promoter/PromoterDialogs';
import { COMMISSION_TYPES, TEAM_ROLES, commissionType } from '../promoter/promoter';
import { definePage } from '../page';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const user = (avatar: unknown, nickname: unknown, uid: unknown) => (
  <span className="bo-user">
    {avatar ? <img className="bo-cell-img" src={text(avatar)} alt="" /> : <span className="bo-avatar">{text(nickname).slice(0, 1) || '客'}</span>}
    <span>{text(nickname) || `用户${text(uid)}`}</span>
  </span>
);
/** The ledger reply's `total` (all commission paid), at its top or inside `data`. */
const replyTotal = (reply: unknown): unknown => {
  const r = reply as Row | null;
  const inner = r && typeof r.data === 'object' && r.data !== null ? (r.data as Row) : null;
  return r?.total ?? inner?.total ?? 0;
};
const money = (v: unknown) => <span className={Number(v) > 0 ? 'bo-money-in' : undefined}>{text(v)}</span>;

export const promoterUserList = listPage({
  key: 'promoterUser',
  list: { family: 'promoter', path: 'promoter/lst' },
  idKeys: ['uid'],
  pageSize: 20,
  summary: {
    load: () => call<Row>('promoter', { method: 'get', path: 'promoter/count' }),
    items: [{ label: '推广员总数', key: 'total', decimals: 0 }, { label: '团队角色数', key: 'teamCount', decimals: 0 }, { label: '累计佣金(元)', key: 'commission', prefix: '¥' }],
  },
  fields: [
    { key: 'level', label: '层级', inTable: false, search: { type: 'select', live: true, options: [{ label: '全部', value: 0 }, { label: '一级推广员', value: 1 }, { label: '二级推广员', value: 2 }] } },
    { key: 'keyword', label: '关键字', placeholder: '昵称/手机号', inTable: false, search: { live: true } },
    { key: 'nickname', label: '推广员', render: (r) => <>{user(r.avatar, r.nickname, r.uid)}<div>{text(r.phone) || `UID:${text(r.uid)}`}</div></> },
    { key: 'spread_uid', label: '层级', render: (r) => (Number(r.spread_uid) > 0 ? '二级' : '一级') },
    {
      key: 'team_role', label: '团队角色',
      render: (r, page) => (
        <DropdownSelect name="team_role" value={text(r.team_role ?? 0)} onChange={(e) => void page.store.getState().run(async () => {
          await call('promoter', { method: 'post', path: 'promoter/set_team_role', body: { uid: r.uid, team_role: Number(e.target.value) }, encoding: 'flat' });
          page.toast('设置成功', 'success');
        })}>
          {TEAM_ROLES.map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
        </DropdownSelect>
      ),
    },
    { key: 'sub_count', label: '下级人数' },
    { key: 'commission', label: '累计佣金' },
    { key: 'create_time', label: '成为推广员时间' },
  ],
});

export const promoterOrderList = listPage({
  key: 'promoterOrder',
  list: { family: 'promoter', path: 'promoter/order' },
  idKeys: ['order_sn'],
  pageSize: 20,
  fields: [
    { key: 'keyword', label: '关键字', placeholder: '订单号/下单人昵称', inTable: false, search: true },
    { key: 'order_sn', label: '订单号' },
    { key: 'user_nickname', label: '下单人', render: (r) => user(r.user_avatar, r.user_nickname, r.uid) },
    { key: 'pay_price', label: '支付金额' },
    { key: 'spread_nickname', label: '一级推广人' },
    { key: 'extension_one', label: '一级佣金', render: (r) => money(r.extension_one) },
    { key: 'top_nickname', label: '二级推广人' },
    { key: 'extension_two', label: '二级佣金', render: (r) => money(r.extension_two) },
    { key: 'pay_time', label: '支付时间' },
  ],
});

export const promoterBillList = listPage({
  key: 'promoterBill',
  list: { family: 'promoter', path: 'promoter/bill' },
  idKeys: ['id', 'link_id'],
  pageSize: 20,
  summary: {
    fromReply: (reply) => reply,
    render: (reply) => <div className="bo-banner">本店累计发放佣金：¥{Number(replyTotal(reply)).toFixed(2)}</div>,
  },
  fields: [
    { key: 'type', label: '佣金类型', inTable: false, search: { type: 'select', live: true, options: [{ label: '全部', value: '' }, ...Object.entries(COMMISSION_TYPES).map(([value, label]) => ({ label, value }))] } },
    { key: 'keyword', label: '关键字', placeholder: '用户昵称/手机号/备注', inTable: false, search: true },
    { key: 'create_time', label: '时间' },
    { key: 'nickname', label: '获得用户', render: (r) => <>{user(r.avatar, r.nickname, r.uid)}<div>{text(r.phone)}</div></> },
    { key: 'type', label: '类型', render: (r) => <span className="bo-tag">{commissionType(r.type)}</span> },
    { key: 'number', label: '金额', render: (r) => `+¥${Number(r.number || 0).toFixed(2)}` },
    { key: 'mark', label: '说明' },
    { key: 'link_id', label: '关联订单' },
  ],
});

export const promoterPrivilegeList = listPage({
  key: 'promoterPrivilege',
  list: { resource: { base: 'brokerage_privilege', family: 'promoter', encoding: 'flat' } },
  title: '本店推广员权益说明，将展示给本店推广员',
  staticParams: { page: 1, limit: 200 },
  idKeys: ['privilege_id'],
  pageSize: 200,
  empty: '还没有分销特权，点右上角「添加特权」',
  fields: [
    { key: 'name', label: '特权名称', maxLength: 64, placeholder: '如：专属客服', form: { required: '请输入特权名称', label: '特权名称' } },
    { key: 'priv_desc', label: '说明', maxLength: 255, placeholder: '如：一对一专属服务', form: { label: '特权说明' } },
    { key: 'sort', label: '排序', type: 'number', placeholder: '越大越靠前，默认 0', form: { label: '排序' } },
  ],
  tools: [{ label: '添加特权', primary: true, run: 'add' }],
  rowActions: [{ label: '编辑', run: 'edit' }, { label: '删除', danger: true, run: 'delete' }],
  editor: { titles: { add: '添加特权', edit: '编辑特权' } },
  texts: { deleteQuestion: (r) => `确定删除特权「${text(r.name)}」吗？`, deleted: '删除成功', added: '保存成功', saved: '保存成功' },
});

export const promoterPosterList = listPage({
  key: 'promoterPoster',
  list: { resource: { base: 'brokerage_poster', family: 'promoter', encoding: 'flat', paths: { create: null, update: null } } },
  staticParams: { title: '' },
  idKeys: ['id'],
  pageSize: 20,
  fields: [
    { key: 'bg_image', label: '背景图', type: 'image', fallback: '无图' },
    { key: 'title', label: '海报名称' },
    { key: 'slogan', label: '宣传语' },
    { key: 'show', label: '元素显隐', render: (r) => <>{[['avatar_show', '头像'], ['nickname_show', '昵称'], ['qr_show', '二维码']].filter(([k]) => Number(r[k]) === 1).map(([k, l]) => <span key={k} className="bo-tag">{l}</span>)}</> },
    { key: 'text_color', label: '文字色', render: (r) => <><span className="bo-swatch" style={{ background: text(r.text_color) }} /> {text(r.text_color)}</> },
    {
      key: 'is_default', label: '默认',
      render: (r, page) => (Number(r.is_default) === 1 ? '默认' : (
        <button type="button" className="bo-link" onClick={() => void page.store.getState().run(async () => {
          await call('promoter', { method: 'post', path: `brokerage_poster/set_default/${encodeURIComponent(text(r.id))}` });
          page.toast('设置成功', 'success');
        })}>设默认</button>
      )),
    },
    { key: 'sort', label: '排序' },
  ],
  tools: [{ label: '添加海报', primary: true, run: 'add' }],
  rowActions: [{ label: '编辑', run: 'edit' }, { label: '删除', danger: true, run: 'delete' }],
  dialogs: { form: (p) => <PosterForm {...p} /> },
  texts: { deleteQuestion: (r) => `确定删除海报「${text(r.title)}」吗？`, deleted: '删除成功' },
});

export const promoterGiftList = listPage({
  key: 'promoterGift',
  list: {
    resource: { base: 'store/product', family: 'promoter', encoding: 'flat', statusKey: 'is_gift_bag', paths: { status: 'store/product/set_gift_bag/:id', create: null, update: null, remove: null } },
  },
  staticParams: { is_gift_bag: 1 },
  idKeys: ['product_id'],
  pageSize: 20,
  fields: [
    { key: 'keyword', label: '商品名称', placeholder: '搜索商品名称', inTable: false, search: true },
    { key: 'product_id', label: 'ID' },
    { key: 'image', label: '商品图', type: 'image' },
    { key: 'store_name', label: '商品名称' },
    { key: 'price', label: '售价' },
    { key: 'stock', label: '库存' },
    { key: 'sales', label: '销量' },
    { key: 'is_gift_bag', label: '是否礼包', type: 'switch', switch: { on: 1, off: 0, labels: ['开启', '关闭'], look: 'toggle' } },
    { key: 'create_time', label: '创建时间' },
  ],
  tools: [{ label: '添加礼包', primary: true, run: { open: 'picker' } }],
  dialogs: { picker: (p) => <GiftPicker {...p} /> },
  texts: { switched: '操作成功', switchFailed: '操作失败' },
});

export const PROMOTER_PAGES = [
  definePage({ key: 'promoterUser', label: '分销员列表', routes: ['/promoter/user'], titles: ['分销员列表'], list: promoterUserList }),
  definePage({ key: 'promoterOrder', label: '分销订单', routes: ['/promoter/order', '/promoter/orderList'], titles: ['分销订单'], list: promoterOrderList }),
  definePage({ key: 'promoterBill', label: '佣金流水', routes: ['/promoter/bill'], titles: ['佣金流水'], list: promoterBillList }),
  definePage({ key: 'promoterLevel', label: '分销等级', routes: ['/promoter/level', 'brokerage'], titles: ['分销等级'], component: PromoterLevelPage }),
  definePage({ key: 'promoterPrivilege', label: '分销特权', routes: ['/promoter/privilege'], menuIds: [685, 10242], titles: ['分销特权'], list: promoterPrivilegeList }),
  definePage({ key: 'promoterPoster', label: '分销海报', routes: ['/promoter/poster'], menuIds: [686, 10243], titles: ['分销海报'], list: promoterPosterList }),
  definePage({ key: 'promoterGift', label: '分销礼包', routes: ['/promoter/gift'], titles: ['分销礼包'], list: promoterGiftList }),
  definePage({ key: 'promoterConfig', label: '分销配置', routes: ['/promoter/config'], titles: ['分销配置'], component: PromoterConfigPage }),
  definePage({ key: 'agreementCommission', label: '佣金说明', routes: ['/promoter/commission'], props: { agreement: 'commission' }, component: AgreementPage }),
  definePage({ key: 'agreementRetail', label: '分销说明', routes: ['/promoter/retail'], props: { agreement: 'retail' }, component: AgreementPage }),
];
