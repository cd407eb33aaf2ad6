// Group buying, the points mall and the discount packages: 拼团商品, 拼团记录,
// 积分商品, 积分订单, 积分分类 (a tree), 积分日志 and 优惠套餐.
import '../../../list/backoffice/backoffice.css';
import { call } from '../../../list/backoffice/api';
import { promptBox } from '../../../desktop/browser';
import { listPage, type ListDecl, type Row } from '../../../list/definePage';
import { parentIds } from '../../../list/tree';
import { rowId, type TreeNode } from '../../../list/backoffice/format';
import { IntegralConfigPage } from '../marketing/IntegralConfigPage';
import { IntegralLogPage } from '../marketing/IntegralLogPage';
import { POINTS_ORDER_STATES, PointsOrderDetail, PointsProductForm, PointsQuickAdd, PointsShip } from '../marketing/PointsDialogs';
import { SubListDialog, avatar, dash, deleteWhen, labelFilter, stampText, tags, text } from '../marketing/lists';
import { definePage } from '../page';
import { tagStyle } from '../../../list/backoffice/tag';

const OUTCOMES = { switched: '操作成功', switchFailed: '操作失败', deleted: '删除成功', deleteFailed: '删除失败' };
const list20 = (decl: Omit<ListDecl, 'pageSize'>) => listPage({ pageSize: 20, ...decl, texts: { ...OUTCOMES, ...decl.texts } });
const colored = (t: Record<string, [string, string]>, fallback = '--') => (v: unknown) => {
  const x = t[text(v)];
  return <span className="bo-tag" style={tagStyle(x?.[1] ?? '#999')}>{x?.[0] ?? fallback}</span>;
};
const ACTION = { 0: ['未开始', '#ff9900'], 1: ['正在进行', '#19be6b'], 2: ['已结束', '#999'] } as Record<string, [string, string]>;
const REVIEW = { 0: ['待审核', '#ff9900'], 1: ['审核通过', '#19be6b'], '-1': ['审核失败', '#ed4014'], '-2': ['审核失败', '#ed4014'] } as Record<string, [string, string]>;
const SALE = tags({ 1: '上架显示', 0: '下架', '-1': '平台关闭' });
const choose = (opts: Array<[string | number, string]>, first = '请选择') => [{ label: first, value: '' }, ...opts.map(([value, label]) => ({ label, value }))];
const time19 = (v: unknown) => text(v).slice(0, 19).replace('T', ' ');

/** A running group buy cannot be deleted. */
export const groupDeletable = (r: Row) => Number(r.action_status) !== 1;

export const combinationGoodsList = list20({
  key: 'combinationGoods',
  title: '拼团商品活动',
  list: { resource: { base: 'store/product/group', encoding: 'flat', paths: { create: null, update: null } } },
  idKeys: ['product_group_id'],
  filters: [labelFilter()],
  fields: [
    { key: 'product_status', label: '审核状态', inTable: false, search: { type: 'select', options: choose([[0, '待审核'], [1, '已审核'], [-1, '审核失败']], '全部') } },
    { key: 'active_type', label: '拼团状态', inTable: false, search: { type: 'select', options: choose([[0, '未开始'], [1, '正在进行'], [2, '已结束']]) } },
    { key: 'us_status', label: '显示状态', inTable: false, search: { type: 'select', options: choose([[1, '上架显示'], [0, '下架'], [-1, '平台关闭']]) } },
    { key: 'keyword', label: '商品搜索', placeholder: '请输入商品名称', inTable: false, search: true },
    { key: 'product_group_id', label: 'ID' },
    { key: 'product.image', label: '拼团商品图片', type: 'image', fallback: '--' },
    { key: 'product.store_name', label: '拼团商品', fallback: '--' },
    { key: 'product.price', label: '划线价', render: (r) => { const p = (r.product as Row | undefined)?.price; return p === undefined || p === null ? '--' : <s>¥{Number(p).toFixed(2)}</s>; } },
    { key: 'price', label: '拼团价', fallback: '--' },
    { key: 'buying_count_num', label: '拼团人数', fallback: '--' },
    { key: 'success_num', label: '成团数量', fallback: '--' },
    { key: 'sales', label: '已售商品数', fallback: '--' },
    { key: 'action_status', label: '拼团活动状态', render: (r) => colored(ACTION)(r.action_status) },
    { key: 'start_time', label: '活动时间', render: (r) => <><div>开始：{dash(r.start_time)}</div><div>结束：{dash(r.end_time)}</div></> },
    { key: 'stock', label: '限量剩余', fallback: '--' },
    { key: 'product.sort', label: '排序', fallback: '--' },
    { key: 'is_show', label: '上/下架', type: 'switch', switch: { on: 1, off: 0, labels: ['上架', '下架'] } },
    { key: 'us_status', label: '商品状态', type: 'tag', tags: SALE, fallback: '--' },
    { key: 'product_status', label: '审核状态', render: (r) => colored(REVIEW)(r.product_status) },
    { key: 'ops', label: '操作', render: deleteWhen(groupDeletable) },
  ],
  texts: { deleteQuestion: '确认删除该拼团商品？' },
});

const MEMBERS = {
  title: '查看详情', width: 700, pageSize: 20, pagerWhenMany: true,
  path: (r: Row) => `store/product/group/buying/detail/${encodeURIComponent(text(r.group_buying_id))}`,
  columns: [
    { title: 'ID', cell: (r: Row) => text(r.uid) },
    { title: '用户名称', cell: (r: Row) => <>{Number(r.is_initiator) === 1 ? <span className="bo-tag">团长</span> : null}{text(r.nickname)}</> },
    { title: '用户头像', cell: (r: Row) => avatar(r.avatar) },
    { title: '订单编号', cell: (r: Row) => text((r.orderInfo as Row | undefined)?.order_sn) },
    { title: '金额', cell: (r: Row) => text((r.orderInfo as Row | undefined)?.pay_price) },
    { title: '订单状态', cell: (r: Row) => (Number((r.orderInfo as Row | undefined)?.status) === -1 ? '已退款' : '未退款') },
  ],
};

export const combinationRecordList = list20({
  key: 'combinationList',
  title: '拼团记录',
  list: { path: 'store/product/group/buying/lst' },
  idKeys: ['group_buying_id'],
  fields: [
    { key: 'date', label: '时间选择', inTable: false, search: { type: 'dateRange' } },
    { key: 'status', label: '拼团状态', inTable: false, search: { type: 'select', options: choose([[-1, '未完成'], [0, '进行中'], [10, '已完成']], '全部') } },
    { key: 'user_name', label: '团长搜索', placeholder: '请输入开团团长昵称/ID', inTable: false, search: true },
    { key: 'keyword', label: '商品搜索', placeholder: '请输入商品名称/ID', inTable: false, search: true },
    { key: 'group_buying_id', label: 'ID' },
    { key: 'initiator.nickname', label: '开团团长', fallback: '--' },
    {
      key: 'productGroup.product.image', label: '拼团商品图片',
      render: (r) => { const src = text(((r.productGroup as Row | undefined)?.product as Row | undefined)?.image); return src ? <a href={src} target="_blank" rel="noreferrer">{avatar(src)}</a> : '--'; },
    },
    { key: 'productGroup.product.store_name', label: '拼团商品', fallback: '--' },
    { key: 'create_time', label: '拼团时间', render: (r) => <><div>发起时间：{time19(r.create_time)}</div><div>结束时间：{time19(r.stop_time)}</div></> },
    { key: 'buying_count_num', label: '几人团', fallback: '--' },
    { key: 'yet_buying_num', label: '参与人次', fallback: '--' },
    { key: 'status', label: '状态', render: (r) => colored({ '-1': ['未完成', '#f56c6c'], 0: ['进行中', '#01cba9'], 10: ['已完成', '#409eff'] })(r.status) },
  ],
  rowActions: [{ label: '查看详情', run: { open: 'members' } }],
  dialogs: { members: (p) => <SubListDialog def={MEMBERS} row={p.row} close={p.close} /> },
});

const EXCHANGES = {
  title: (r: Row) => `兑换记录 - ${text(r.store_name)}`, pageSize: 10, empty: '暂无兑换记录', pagerWhenMany: true,
  path: () => 'points/order/lst',
  params: (r: Row) => ({ product_id: r.id ?? r.product_id }),
  columns: [
    { title: '订单编号', cell: (r: Row) => text(r.order_sn ?? r.order_id) },
    { title: '兑换商品', cell: (r: Row) => text(r.product_name) },
    { title: '数量', cell: (r: Row) => text(r.total_num ?? 1) },
    { title: '积分', cell: (r: Row) => text(r.total_integral) },
    { title: '金额', cell: (r: Row) => text(r.total_price) },
    { title: '状态', cell: (r: Row) => POINTS_ORDER_STATES[text(r.status)]?.[0] ?? '--' },
  ],
};

export const pointsProductList = list20({
  key: 'integralGoods',
  title: '积分商品列表',
  list: { resource: { base: 'points/product', encoding: 'flat', paths: { create: null, update: null } } },
  idKeys: ['id', 'product_id'],
  tabs: { key: 'status', items: [{ label: '全部', value: '' }, { label: '上架', value: 1 }, { label: '下架', value: 0 }] },
  fields: [
    { key: 'status', label: '上架状态', inTable: false, search: { type: 'select', options: choose([[1, '上架'], [0, '下架']], '全部') } },
    { key: 'keyword', label: '商品搜索', placeholder: '请输入商品名称/ID', inTable: false, search: true },
    { key: 'id', label: 'ID', read: ['product_id'] },
    { key: 'image', label: '商品图片', type: 'image' },
    { key: 'store_name', label: '商品标题' },
    { key: 'integral', label: '兑换积分' },
    { key: 'price', label: '兑换金额' },
    { key: 'stock', label: '库存' },
    { key: 'sales', label: '已兑换数量' },
    { key: 'sort', label: '排序' },
    { key: 'status', label: '状态', type: 'switch', switch: { on: 1, off: 0, labels: ['上架', '下架'], look: 'toggle' } },
  ],
  tools: [{ label: '添加积分商品', primary: true, run: 'add' }, { label: '快速添加', run: { open: 'quick' } }],
  rowActions: [
    { label: '兑换记录', run: { open: 'exchanges' } },
    { label: '编辑', run: 'edit' },
    { label: '删除', danger: true, run: 'delete' },
  ],
  dialogs: {
    form: (p) => <PointsProductForm {...p} />,
    quick: (p) => <PointsQuickAdd {...p} />,
    exchanges: (p) => <SubListDialog def={EXCHANGES} row={p.row} close={p.close} />,
  },
  texts: { deleteQuestion: '删除积分商品后将无法恢复，请谨慎操作!' },
});

export const pointsOrderList = list20({
  key: 'integralOrder',
  title: '积分订单',
  list: { path: 'points/order/lst' },
  idKeys: ['order_id', 'id'],
  fields: [
    { key: 'status', label: '订单状态', inTable: false, search: { type: 'select', options: choose([[0, '待发货'], [1, '待收货'], [2, '已完成'], [-1, '已取消']], '全部') } },
    { key: 'date', label: '创建时间', inTable: false, search: { type: 'dateRange' } },
    { key: 'keyword', label: '搜索', placeholder: '请输入订单号/商品/收件人', inTable: false, search: true },
    { key: 'order_sn', label: '订单编号' },
    { key: 'consignee', label: '收货人' },
    { key: 'product_name', label: '商品信息', render: (r) => <>{avatar(r.image)}<span>{text(r.product_name)}</span><div>¥{text(r.price)} x {text(r.total_num)}</div></> },
    { key: 'total_integral', label: '兑换积分' },
    { key: 'total_price', label: '兑换金额', render: (r) => `¥${Number(r.total_price || 0).toFixed(2)}` },
    { key: 'status', label: '订单状态', render: (r) => colored(POINTS_ORDER_STATES, '未知')(r.status) },
    { key: 'add_time', label: '下单时间', render: (r) => stampText(r.add_time) },
  ],
  expand: (r) => <div>用户备注：{dash(r.mark)}{'\u3000'}收货地址：{dash(r.user_address)}</div>,
  rowActions: [
    { label: '发送货', show: (r) => Number(r.status) === 0, run: { open: 'ship' } },
    {
      label: '取消', show: (r) => Number(r.status) === 0,
      run: async (r, page) => {
        if (!(await page.confirm('取消该订单将退回用户本店积分与加价款，确定取消？'))) return;
        await call('workbench', { method: 'post', path: `points/order/cancel/${encodeURIComponent(text(r.order_id ?? r.id))}` });
      },
    },
    { label: '订单详情', run: { open: 'detail' } },
  ],
  dialogs: { ship: (p) => <PointsShip {...p} />, detail: (p) => <PointsOrderDetail {...p} /> },
});

const catId = (r: Row) => rowId(r, ['store_category_id']);

export const pointsCategoryList = listPage({
  key: 'integralCategory',
  title: '积分商品分类',
  // The store's product categories: the same endpoints and flat bodies as 商品分类.
  list: { resource: { base: 'product/category', encoding: 'flat' } },
  idKeys: ['store_category_id'],
  pageSize: 20,
  tree: { expandAll: true, indent: 20, mark: '└', markLeaves: true },
  fields: [
    { key: 'cate_name', label: '分类名称', render: (r) => `${text(r.cate_name)} [ ${text(r.store_category_id)} ]` },
    { key: 'pic', label: '分类图标', type: 'image' },
    { key: 'sort', label: '排序' },
    { key: 'is_show', label: '商品显示', type: 'switch', switch: { on: 1, off: 0, labels: ['显示', '隐藏'], look: 'toggle' } },
    { key: 'create_time', label: '创建时间' },
  ],
  tools: [
    { label: '添加分类', primary: true, run: 'add' },
    { label: '全部折叠', run: (page) => page.store.getState().setExpanded([]) },
    {
      label: '全部展开',
      // Only while some node is folded.
      show: (page) => { const { rows, expanded } = page.store.getState(); return parentIds(rows, catId).some((id) => !expanded.includes(id)); },
      run: (page) => page.store.getState().setExpanded(parentIds(page.store.getState().rows, catId)),
    },
  ],
  rowActions: [{ label: '编辑', run: 'edit' }, { label: '删除', danger: true, run: 'delete' }],
  editor: {
    titles: { add: '添加商品分类', edit: '编辑商品分类' },
    width: 520,
    fields: [
      {
        key: 'pid', label: '上级分类：', kind: 'treeSelect', root: { label: '顶级分类', value: 0 },
        // The edited category stays in the list, not choosable as its own parent.
        tree: (rows, edited) => rows.map(function node(r: Row): TreeNode {
          const self = edited !== null && String(catId(r)) === String(catId(edited));
          return { value: r.store_category_id, label: r.cate_name, disabled: self, children: (Array.isArray(r.children) ? (r.children as Row[]) : []).map(node) };
        }),
      },
      { key: 'cate_name', label: '分类名称：', kind: 'text', maxLength: 20, required: '分类名不可为空' },
      {
        key: 'pic', label: '分类图标：', kind: 'custom',
        render: (v, set) => (
          <button type="button" className="bo-pic-tile" name="pic" onClick={() => { const url = promptBox('请输入图标图片 URL', text(v)); if (url !== null) set(url.trim()); }}>
            {text(v) ? <img className="bo-cell-img" src={text(v)} alt="" /> : '+'}
          </button>
        ),
      },
      { key: 'sort', label: '排序：', kind: 'number' },
      { key: 'is_show', label: '是否显示：', kind: 'switch', switch: { on: 1, off: 0, labels: ['显示', '隐藏'] } },
    ],
  },
  texts: { deleteQuestion: '确认删除该分类？', deleted: '删除成功', deleteFailed: '删除失败', switched: '修改成功', switchFailed: '修改失败', added: '添加成功', saved: '编辑成功' },
});

export const discountsList = list20({
  key: 'discounts',
  title: '优惠套餐',
  list: { resource: { base: 'discounts', encoding: 'flat', paths: { create: null, update: null } } },
  idKeys: ['discount_id', 'id'],
  tabs: { key: 'status', items: [{ label: '全部', value: '' }, { label: '上架', value: 1 }, { label: '下架', value: 0 }] },
  fields: [
    { key: 'title', label: '套餐名称', placeholder: '请输入套餐名称', search: true },
    { key: 'discount_id', label: 'ID', read: ['id'], inTable: { title: 'ID' } },
    { key: 'product_num', label: '商品数' },
    { key: 'total_price', label: '套餐价', render: (r) => <span style={{ color: '#ed4014' }}>¥{text(r.total_price)}</span> },
    { key: 'price', label: '原价' },
    { key: 'sales', label: '销量' },
    { key: 'is_show', label: '状态', type: 'switch', switch: { on: 1, off: 0, labels: ['上架', '下架'] } },
  ],
  rowActions: [{ label: '删除', danger: true, run: 'delete' }],
  texts: { deleteQuestion: '确认删除该优惠套餐？' },
});

export const POINTS_PAGES = [
  definePage({ key: 'combinationGoods', label: '拼团商品列表', routes: ['/marketing/combination/combination_goods'], titles: ['拼团商品列表'], list: combinationGoodsList }),
  definePage({ key: 'combinationList', label: '拼团活动列表', routes: ['/marketing/combination/combination_list'], titles: ['拼团活动列表'], list: combinationRecordList }),
  definePage({ key: 'integralOrder', label: '积分订单', routes: ['/marketing/integral/order', '/marketing/integral/orderList'], titles: ['积分订单'], list: pointsOrderList }),
  definePage({ key: 'integralGoods', label: '积分商品', routes: ['/marketing/integral/goods', '/marketing/integral/proList'], titles: ['积分商品'], list: pointsProductList }),
  definePage({ key: 'integralCategory', label: '积分分类', routes: ['/marketing/integral/category', '/marketing/integral/classify'], titles: ['积分分类'], list: pointsCategoryList }),
  definePage({ key: 'integralConfig', label: '积分配置', routes: ['/marketing/integral/config'], titles: ['积分配置'], component: IntegralConfigPage }),
  definePage({ key: 'integralLog', label: '积分日志', routes: ['/marketing/integral/log'], titles: ['积分日志'], component: IntegralLogPage }),
  definePage({ key: 'discounts', label: '优惠套餐', routes: ['/marketing/discounts/list'], titles: ['优惠套餐'], list: discountsList }),
];
