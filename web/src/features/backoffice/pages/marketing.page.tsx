// The marketing lists of the first half of the back office: the coupon issue
// and send records, live rooms, live products, live assistants, seckill
// products and activities, presale, assist products and assist campaigns.
import '../../../list/backoffice/backoffice.css';
import { listPage, type ListDecl, type Row } from '../../../list/definePage';
import { ISSUE_WAYS } from '../marketing/coupon';
import { SubListDialog, avatar, dash, deleteWhen, labelFilter, shelf, tags, text } from '../marketing/lists';
import { definePage } from '../page';
import { tagStyle } from '../../../list/backoffice/tag';

const SWITCH_TEXTS = { switched: '操作成功', switchFailed: '操作失败', deleted: '删除成功', deleteFailed: '删除失败' };
const all = (options: Array<{ label: string; value: string | number }>) => [{ label: '全部', value: '' }, ...options];
const ACTIVITY = { 0: '未开始', 1: '正在进行', 2: '已结束' };
const REVIEW = tags({ 0: ['待审核', '#ff9900'], 1: ['审核通过', '#19be6b'], '-1': ['审核失败', '#ed4014'], '-2': ['审核失败', '#ed4014'] });
const SALE = tags({ 1: '上架显示', 0: '下架', '-1': '平台关闭' });
const options = (t: Record<string | number, string>) => Object.entries(t).map(([value, label]) => ({ label, value }));
const firstSku = (r: Row): Row => ((Array.isArray(r.assistSku) ? r.assistSku[0] : Array.isArray(r.sku) ? r.sku[0] : undefined) ?? {}) as Row;

/** A marketing list: 20 a page, the shelf texts, delete asking its question. */
const marketing = (decl: Omit<ListDecl, 'pageSize'> & { question?: string }) => {
  const { question, texts, ...rest } = decl;
  return listPage({ pageSize: 20, ...rest, texts: { ...SWITCH_TEXTS, ...(question ? { deleteQuestion: question } : {}), ...texts } });
};

export const couponUserList = marketing({
  key: 'couponUser',
  list: { path: 'store/coupon/issue' },
  idKeys: ['coupon_user_id', 'id'],
  fields: [
    { key: 'status', label: '使用状态', inTable: false, search: { type: 'select', options: all([{ label: '已使用', value: 1 }, { label: '未使用', value: 0 }, { label: '已过期', value: 2 }]) } },
    { key: 'username', label: '领取人', inTable: false, search: true },
    { key: 'coupon_id', label: '优惠券ID', inTable: false, search: true },
    { key: 'type', label: '获取方式', inTable: false, search: { type: 'select', options: all([{ label: ISSUE_WAYS.receive, value: 'receive' }, { label: ISSUE_WAYS.send, value: 'send' }, { label: '新人', value: 'new' }, { label: ISSUE_WAYS.buy, value: 'buy' }]) } },
    { key: 'coupon_user_id', label: 'ID', read: ['id'] },
    { key: 'coupon_title', label: '优惠券名称' },
    { key: 'nickname', label: '领取人', render: (r) => text((r.user as Row | undefined)?.nickname ?? r.nickname) || '未知' },
    { key: 'coupon_price', label: '面值' },
    { key: 'use_min_price', label: '最低消费额' },
    { key: 'start_time', label: '开始使用时间' },
    { key: 'end_time', label: '结束使用时间' },
    { key: 'type', label: '获取方式', type: 'tag', tags: tags({ ...ISSUE_WAYS, give: '满赠', new: '新人' }) },
    { key: 'status', label: '状态', type: 'tag', tags: tags({ 0: ['未使用', '#999'], 1: ['已使用', '#19be6b'], 2: ['已过期', '#ed4014'] }) },
  ],
});

export const couponSendList = marketing({
  key: 'couponSend',
  list: { path: 'store/coupon_send/lst' },
  idKeys: ['coupon_send_id', 'id'],
  fields: [
    { key: 'coupon_type', label: '类型', inTable: false, search: { type: 'select', options: all([{ label: '店铺券', value: 0 }, { label: '商品券', value: 1 }]) } },
    { key: 'coupon_name', label: '优惠券名称', inTable: false, search: true },
    { key: 'date', label: '发送时间', inTable: false, search: { type: 'dateRange' } },
    { key: 'coupon_send_id', label: 'ID', read: ['id'] },
    { key: 'title', label: '优惠券名称', read: ['coupon_title'] },
    { key: 'coupon_type', label: '类型', render: (r) => (Number(r.coupon_type ?? r.type) === 1 ? '商品券' : '店铺券') },
    { key: 'add_time', label: '发送日期' },
    { key: 'start_time', label: '有效期起' },
    { key: 'end_time', label: '有效期止' },
    { key: 'use_type', label: '筛选条件' },
    { key: 'status', label: '使用情况', render: (r) => (Number(r.status) === 1 ? '已领取' : '未领取') },
  ],
});

const LIVE = tags({ 101: ['直播中', '#ed4014'], 102: '未开播', 103: '已结束', 104: ['禁播', '#ed4014'], 105: ['暂停中', '#ff9900'], 106: ['异常', '#ed4014'], 107: '已过期' });

export const studioList = marketing({
  key: 'studioList',
  list: { resource: { base: 'broadcast/room', encoding: 'flat', paths: { create: null, update: null } } },
  idKeys: ['room_id', 'broadcast_room_id'],
  question: '确认删除该直播间？',
  fields: [
    { key: 'name', label: '直播间名称', inTable: false, search: true },
    { key: 'status', label: '状态', inTable: false, search: { type: 'select', options: all([{ label: '正常', value: 1 }, { label: '封禁', value: 0 }]) } },
    { key: 'room_id', label: '房间号' },
    { key: 'name', label: '直播间名称' },
    { key: 'anchor_name', label: '主播' },
    { key: 'live_status', label: '直播状态', type: 'tag', tags: LIVE },
    { key: 'is_feeds_public', label: '收录', render: (r) => (Number(r.is_feeds_public) === 1 ? '开启' : '关闭') },
    { key: 'create_time', label: '创建时间' },
    shelf('is_show', '上下架'),
  ],
  rowActions: [{ label: '删除', danger: true, run: 'delete' }],
});

export const broadcastList = marketing({
  key: 'broadcastList',
  list: { resource: { base: 'broadcast/goods', encoding: 'flat', statusKey: 'is_show', paths: { create: null, update: null } } },
  idKeys: ['broadcast_goods_id', 'id'],
  question: '确认删除该直播商品？',
  fields: [
    { key: 'name', label: '商品名称', inTable: false, search: true },
    { key: 'status', label: '审核状态', inTable: false, search: { type: 'select', options: all([{ label: '未审核', value: 0 }, { label: '通过', value: 1 }, { label: '未通过', value: -1 }, { label: '撤销', value: 2 }]) } },
    { key: 'broadcast_goods_id', label: 'ID', read: ['id'] },
    { key: 'cover_img', label: '图片', type: 'image' },
    { key: 'name', label: '商品名称' },
    { key: 'price', label: '价格' },
    { key: 'cost_price', label: '成本价' },
    { key: 'status', label: '审核状态', type: 'tag', tags: tags({ 0: ['未审核', '#ff9900'], 1: ['通过', '#19be6b'], '-1': ['未通过', '#ed4014'], 2: '撤销' }) },
    shelf('is_show', '上下架'),
  ],
  rowActions: [{ label: '删除', danger: true, run: 'delete' }],
});

export const studioAssistantList = marketing({
  key: 'studioAssistant',
  list: { path: 'broadcast/assistant/lst' },
  idKeys: ['assistant_id', 'id'],
  fields: [
    { key: 'keyword', label: '关键词', placeholder: '用户名 / 昵称', inTable: false, search: true },
    { key: 'assistant_id', label: 'ID', read: ['id'] },
    { key: 'user_name', label: '助手账号' },
    { key: 'nickname', label: '昵称' },
    { key: 'phone', label: '手机号' },
    { key: 'status', label: '状态', render: (r) => (Number(r.status) === 1 ? '启用' : '停用') },
    { key: 'mark', label: '备注' },
  ],
});

export const seckillProductList = marketing({
  key: 'seckillProduct',
  list: { resource: { base: 'store/seckill_product', encoding: 'flat', paths: { create: null, update: null } } },
  idKeys: ['product_id', 'id'],
  question: '确认删除该秒杀商品？',
  tabs: { key: 'status', items: [{ label: '全部', value: '' }, { label: '上架', value: 1 }, { label: '下架', value: 0 }] },
  fields: [
    { key: 'store_name', label: '商品名称', inTable: false, search: true },
    { key: 'product_id', label: 'ID', read: ['id'] },
    { key: 'image', label: '图片', type: 'image' },
    { key: 'store_name', label: '商品名称' },
    { key: 'ot_price', label: '原价' },
    { key: 'seckill_price', label: '秒杀价', read: ['price'] },
    { key: 'quota', label: '秒杀库存' },
    { key: 'sales', label: '销量' },
    { key: 'sort', label: '排序' },
    shelf('is_show', '上下架'),
  ],
  rowActions: [{ label: '删除', danger: true, run: 'delete' }],
});

export const seckillActivityList = marketing({
  key: 'seckillActivity',
  list: { path: 'store/seckill/active/lst' },
  idKeys: ['seckill_active_id'],
  fields: [
    { key: 'date', label: '活动日期', inTable: false, search: { type: 'dateRange' } },
    { key: 'name', label: '活动名称', inTable: false, search: true },
    { key: 'activeStatus', label: '活动状态', inTable: false, search: { type: 'select', options: all([{ label: '正在进行', value: 1 }, { label: '未开始', value: 0 }, { label: '已结束', value: -1 }]) } },
    { key: 'seckillActiveStatus', label: '是否开启', inTable: false, search: { type: 'select', options: all([{ label: '开启', value: 1 }, { label: '关闭', value: 0 }]) } },
    { key: 'seckill_active_id', label: 'ID' },
    { key: 'name', label: '活动名称' },
    { key: 'product_count', label: '商品数量' },
    { key: 'merchant_count', label: '商家数量' },
    {
      key: 'status', label: '活动状态',
      render: (r) => {
        const known: Record<string, [string, string]> = { 1: ['正在进行', '#19be6b'], 0: ['未开始', '#ff9900'], '-1': ['已结束', '#999'], 2: ['已结束', '#999'] };
        const t = known[text(r.status)];
        return t ? <span className="bo-tag" style={tagStyle(t[1])}>{t[0]}</span> : text(r.status_text);
      },
    },
    { key: 'start_day', label: '活动日期', render: (r) => `${text(r.start_day)} - ${text(r.end_day)}` },
    { key: 'seckill_time_text_arr', label: '活动时间', render: (r) => <>{(Array.isArray(r.seckill_time_text_arr) ? r.seckill_time_text_arr : []).map((t, i) => <div key={i}>{text(t)}</div>)}</> },
    { key: 'create_time', label: '创建时间' },
  ],
});

/** A presale may be deleted only while it is not running. */
export const presellDeletable = (r: Row) => Number(r.presell_status ?? r.action_status) !== 1;
const attend = (t: unknown) => {
  const a = (t ?? {}) as Row;
  return `${dash(a.pay)} / ${dash(a.all)}`;
};
const FULL = 1;
const DEPOSIT = 2;

export const presellList = marketing({
  key: 'presell',
  list: { resource: { base: 'store/product/presell', encoding: 'flat', paths: { create: null, update: null } } },
  idKeys: ['product_presell_id'],
  question: '确认删除该预售商品？',
  tabs: {
    key: 'presell_type', items: [{ label: '全款预售', value: FULL }, { label: '定金预售', value: DEPOSIT }],
    counts: {
      fromReply: (reply) => {
        const r = (reply ?? {}) as Row;
        const stat = ((r.data as Row | undefined)?.stat ?? r.stat ?? {}) as Row;
        return { [FULL]: Number(stat.all ?? 0), [DEPOSIT]: Number(stat.down ?? 0) };
      },
    },
  },
  filters: [labelFilter()],
  fields: [
    { key: 'type', label: '活动状态', inTable: false, search: { type: 'select', options: [{ label: '请选择', value: '' }, ...options(ACTIVITY)] } },
    { key: 'us_status', label: '商品状态', inTable: false, search: { type: 'select', options: [{ label: '请选择', value: '' }, ...options({ 1: '上架显示', 0: '下架', '-1': '平台关闭' })] } },
    { key: 'keyword', label: '关键字', placeholder: '请输入预售商品名称/ID', inTable: false, search: true },
    { key: 'product_presell_id', label: 'ID' },
    { key: 'product.image', label: '商品图', type: 'image', read: ['image'] },
    { key: 'store_name', label: '商品名称', read: ['product.store_name'], fallback: '--' },
    { key: 'price', label: '预售价', fallback: '--' },
    { key: 'presell_status', label: '预售活动状态', type: 'tag', tags: tags(ACTIVITY), fallback: '--' },
    { key: 'start_time', label: '预售活动日期', render: (r) => <><div>开始：{dash(text(r.start_time).slice(0, 10))}</div><div>结束：{dash(text(r.end_time).slice(0, 10))}</div></> },
    { key: 'attend', label: '成功/参与人次', onlyTabs: [FULL], render: (r) => attend(r.tattend_one) },
    { key: 'attend_one', label: '第一阶段成功/参与', onlyTabs: [DEPOSIT], render: (r) => attend(r.tattend_one) },
    { key: 'attend_two', label: '第二阶段成功/参与', onlyTabs: [DEPOSIT], render: (r) => attend(r.tattend_two) },
    { key: 'seles', label: '已售商品数', fallback: '--' },
    { key: 'stock_count', label: '限量', fallback: '--' },
    { key: 'stock', label: '限量剩余', fallback: '--' },
    shelf('is_show', '上/下架'),
    { key: 'us_status', label: '商品状态', type: 'tag', tags: SALE, fallback: '--' },
    { key: 'product.sort', label: '排序', fallback: '--' },
    {
      key: 'product_status', label: '审核状态',
      render: (r) => <>{REVIEW[text(r.product_status)]?.text ?? '--'}{Number(r.product_status) < 0 && r.refusal ? <div>原因：{text(r.refusal)}</div> : null}</>,
    },
    { key: 'ops', label: '操作', render: deleteWhen(presellDeletable) },
  ],
});

/** An assist product may be deleted when it is not approved or its campaign has ended. */
export const assistDeletable = (r: Row) => Number(r.product_status) !== 1 || Number(r.assist_status ?? r.action_status) === 2;

export const assistProductList = marketing({
  key: 'assistProduct',
  list: { resource: { base: 'store/product/assist', encoding: 'json', paths: { create: null, update: null } } },
  idKeys: ['product_assist_id'],
  question: '确认删除该助力商品？',
  filters: [labelFilter()],
  fields: [
    { key: 'product_status', label: '商品状态', inTable: false, search: { type: 'select', options: all([{ label: '待审核', value: 0 }, { label: '已审核', value: 1 }, { label: '审核失败', value: -1 }]) } },
    { key: 'keyword', label: '商品名称', inTable: false, search: true },
    { key: 'type', label: '活动状态', inTable: false, search: { type: 'select', options: [{ label: '请选择', value: '' }, ...options(ACTIVITY)] } },
    { key: 'us_status', label: '商品状态', inTable: false, search: { type: 'select', options: [{ label: '请选择', value: '' }, ...options({ 1: '上架显示', 0: '下架', '-1': '平台关闭' })] } },
    { key: 'product_assist_id', label: 'ID' },
    { key: 'product.image', label: '助力商品图', type: 'image', read: ['image'] },
    { key: 'store_name', label: '商品名称', read: ['product.store_name'], fallback: '--' },
    { key: 'assist_price', label: '助力价格', render: (r) => dash(firstSku(r).assist_price) },
    { key: 'assist_status', label: '助力活动状态', type: 'tag', tags: tags(ACTIVITY), fallback: '--' },
    { key: 'start_time', label: '活动时间', render: (r) => <><div>开始：{dash(r.start_time)}</div><div>结束：{dash(r.end_time)}</div></> },
    { key: 'success', label: '助力成功订单数/参与人次', render: (r) => `${dash(r.success)} / ${dash(r.all)}` },
    { key: 'stock_count', label: '限量', render: (r) => dash(firstSku(r).stock_count) },
    { key: 'stock', label: '限量剩余', render: (r) => dash(firstSku(r).stock) },
    { key: 'product.sort', label: '排序', read: ['sort'], fallback: '--' },
    shelf('is_show', '上/下架'),
    { key: 'us_status', label: '商品状态', type: 'tag', tags: SALE, fallback: '--' },
    { key: 'product_status', label: '审核状态', type: 'tag', tags: REVIEW, fallback: '--' },
    { key: 'ops', label: '操作', render: deleteWhen(assistDeletable) },
  ],
});

const HELPERS = {
  title: '查看详情', pageSize: 20,
  path: (r: Row) => `store/product/assist_set/detail/${encodeURIComponent(text(r.product_assist_set_id))}`,
  columns: [
    { title: 'ID', cell: (r: Row) => text(r.product_assist_user_id ?? r.uid) },
    { title: '用户名称', cell: (r: Row) => text(r.nickname) },
    { title: '用户头像', cell: (r: Row) => avatar(r.avatar_img) },
    { title: '参与时间', cell: (r: Row) => text(r.create_time) },
  ],
};

export const assistActivityList = marketing({
  key: 'assistActivity',
  list: { path: 'store/product/assist_set/lst' },
  idKeys: ['product_assist_set_id'],
  fields: [
    { key: 'date', label: '时间选择', inTable: false, search: { type: 'dateRange' } },
    { key: 'keyword', label: '商品搜索', placeholder: '请输入商品名称/ID', inTable: false, search: true },
    { key: 'user_name', label: '发起人', inTable: false, search: true },
    { key: 'product_assist_set_id', label: 'ID' },
    { key: 'product.image', label: '助力商品图片', type: 'image', read: ['image'] },
    { key: 'product.store_name', label: '商品名称', read: ['store_name'], fallback: '--' },
    { key: 'assist_price', label: '助力价格', read: ['assist.assist_price'], fallback: '--' },
    { key: 'assist_count', label: '助力人数', fallback: '--' },
    { key: 'user.nickname', label: '发起人', read: ['nickname'], fallback: '--' },
    { key: 'create_time', label: '发起时间', fallback: '--' },
    { key: 'yet_assist_count', label: '已参与人数', fallback: '--' },
    { key: 'stop_time', label: '活动时间', render: (r) => <><div>开始：{dash(r.create_time)}</div><div>结束：{dash(r.stop_time)}</div></> },
  ],
  rowActions: [{ label: '查看详情', run: { open: 'helpers' } }],
  dialogs: { helpers: (p) => <SubListDialog def={HELPERS} row={p.row} close={p.close} /> },
});

const page = (key: string, label: string, list: ReturnType<typeof marketing>, routes?: string[], menuIds?: number[]) =>
  definePage({ key, label, routes, menuIds, titles: [label], list });

export const MARKETING_PAGES = [
  page('couponUser', '领取记录', couponUserList, ['/marketing/coupon/user', '/marketing/platform_coupon/couponRecord']),
  page('couponSend', '发送记录', couponSendList, ['/marketing/coupon/send', '/marketing/platform_coupon/couponSend']),
  page('studioList', '直播间管理', studioList, ['/marketing/studio/list']),
  page('broadcastList', '直播商品管理', broadcastList, ['/marketing/broadcast/list']),
  page('studioAssistant', '直播助手', studioAssistantList, ['/marketing/studio/assistant']),
  page('seckillProduct', '秒杀商品', seckillProductList, ['/marketing/seckill/product/list']),
  page('seckillActivity', '秒杀活动', seckillActivityList, ['/marketing/seckill/store_seckill/list']),
  page('presell', '预售', presellList, ['/marketing/presell', '/marketing/presell/list']),
  page('assistProduct', '助力商品', assistProductList, undefined, [1100]),
  page('assistActivity', '助力活动', assistActivityList, ['/marketing/assist/list', '/marketing/assist/assist_set'], [10040]),
];

