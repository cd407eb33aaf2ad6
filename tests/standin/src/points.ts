// The group-buying, points-mall and discount-package families (WorkbenchApi
// under /api/workbench/). Strict about encodings: switches, the points rules and
// the ship post are flat form bodies; points products are JSON; the cancel post
// has no body. The points categories are the catalogue's (catalogue.ts).
//
// Seed data: store 101 has a running and an ended group buy with one group, two
// points products, an order waiting to ship, two ledger entries and a discount
// package; other stores start empty.
// POST /__standin/reset restores it.
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody, queryStore } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { type Authed, idArg, now, workbenchFamily } from './perStore.ts';

type Rec = Record<string, unknown>;

interface StoreData {
  groups: Rec[]; buying: Rec[]; members: Rec[]; products: Rec[]; shop: Rec[]; orders: Rec[]; config: Rec; ledger: Rec[]; discounts: Rec[]; next: number;
}

const T0 = '2024-05-01 10:00:00';
const RULE_KEYS = ['integral_order_rate', 'integral_order_max', 'integral_freeze', 'integral_clear_time', 'integral_money', 'integral_pay_max_rate',
  'integral_reg_give', 'integral_user_give', 'integral_comment_give', 'integral_comment_give_limit'];

function seed(merId: number): StoreData {
  const empty: StoreData = { groups: [], buying: [], members: [], products: [], shop: [], orders: [], config: {}, ledger: [], discounts: [], next: 1 };
  if (merId !== 101) return empty;
  return {
    groups: [
      { product_group_id: 1, product: { image: '', store_name: '拼团小米粥', price: '12.00', sort: 1 }, price: '8.00', buying_count_num: 3, success_num: 1, sales: 3, action_status: 1, start_time: T0, end_time: '2024-06-01 00:00:00', stock: 20, is_show: 1, us_status: 1, product_status: 1 },
      { product_group_id: 2, product: { image: '', store_name: '拼团红枣糕', price: '18.00', sort: 0 }, price: '12.00', buying_count_num: 2, success_num: 0, sales: 0, action_status: 2, start_time: T0, end_time: '2024-05-02 00:00:00', stock: 5, is_show: 0, us_status: 0, product_status: 1 },
    ],
    buying: [{ group_buying_id: 1, initiator: { nickname: '小明' }, productGroup: { product: { image: '', store_name: '拼团小米粥' } }, create_time: '2024-05-01T10:00:00.000Z', stop_time: '2024-05-02T10:00:00.000Z', buying_count_num: 3, yet_buying_num: 2, status: 0 }],
    members: [
      { group_buying_id: 1, uid: 7, is_initiator: 1, nickname: '小明', avatar: '', orderInfo: { order_sn: 'wx2001', pay_price: '8.00', status: 1 } },
      { group_buying_id: 1, uid: 8, is_initiator: 0, nickname: '小红', avatar: '', orderInfo: { order_sn: 'wx2002', pay_price: '8.00', status: -1 } },
    ],
    products: [
      { id: 1, image: '', store_name: '积分保温杯', integral: 500, price: '0.00', stock: 10, sales: 1, sort: 0, status: 1, store_info: '', unit_name: '个', limit_num: 0, is_hot: 0, cate_id: 0, keyword: '' },
      { id: 2, image: '', store_name: '积分帆布袋', integral: 200, price: '5.00', stock: 0, sales: 4, sort: 1, status: 0, store_info: '', unit_name: '个', limit_num: 1, is_hot: 1, cate_id: 0, keyword: '' },
    ],
    shop: [{ product_id: 11, image: '', store_name: '小米粥', stock: 50, price: '12.00' }, { product_id: 12, image: '', store_name: '红枣糕', stock: 20, price: '18.00' }],
    orders: [{ order_id: 1, order_sn: 'JF1001', product_id: 1, consignee: '小明', user_phone: '13800000007', user_address: '上海市徐汇区', product_name: '积分保温杯', image: '', price: '0.00', total_num: 1, total_integral: 500, total_price: '0.00', status: 0, add_time: 1714528800, mark: '尽快发货', pay_type: '积分', postage: 0 }],
    config: { status: 1, rule: '每消费 1 元得 1 积分', ...Object.fromEntries(RULE_KEYS.map((k) => [k, 0])), integral_order_rate: 1, integral_money: 100 },
    ledger: [
      { bill_id: 1, nickname: '小明', title: '购买商品赠送积分', type: 1, number: 12, balance: 112, mark: '订单 wx1001', create_time: T0 },
      { bill_id: 2, nickname: '小明', title: '兑换积分商品', type: 2, number: -500, balance: 0, mark: '', create_time: '2024-05-02 10:00:00' },
    ],
    discounts: [{ discount_id: 1, title: '早餐套餐', product_num: 2, total_price: '25.00', price: '30.00', sales: 6, is_show: 1, status: 1 }],
    next: 100,
  };
}


const has = (q: Record<string, string>, k: string) => q[k] !== undefined && q[k] !== '';
const ledgerOf = (q: Record<string, string>, d: StoreData) => d.ledger.filter((l) => !has(q, 'keyword') || `${l.nickname}${l.title}`.includes(q.keyword));
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v).trim());

function paged(req: Req, rows: Rec[]): Reply {
  const page = Math.max(1, Number(req.query.page) || 1);
  const limit = Math.max(1, Number(req.query.limit) || 20);
  return ok({ list: rows.slice((page - 1) * limit, page * limit), count: rows.length });
}

function flatFlag(req: Req, key: string): number {
  const b = expectBody(req, 'flat');
  if (b[key] !== '0' && b[key] !== '1') throw new BadRequest(400, `${key} must be 0 or 1`);
  return Number(b[key]);
}
const switcher = (rows: (d: StoreData) => Rec[], idKey: string, stored: string) => (req: Req, d: StoreData, id: number): Reply => {
  const v = flatFlag(req, 'status');
  const row = rows(d).find((r) => r[idKey] === id);
  if (!row) return fail(400, '数据不存在');
  row[stored] = v;
  return ok(null, '修改成功');
};
const remover = (name: 'groups' | 'products' | 'discounts', idKey: string) => (_req: Req, d: StoreData, id: number): Reply => {
  const i = d[name].findIndex((r) => r[idKey] === id);
  if (i < 0) return fail(400, '数据不存在');
  d[name].splice(i, 1);
  return ok(null, '删除成功');
};

function readPointsProduct(req: Req): Rec | string {
  const b = expectBody(req, 'json');
  if (!text(b.store_name)) return '请输入商品标题';
  if (typeof b.integral !== 'number' || !Number.isInteger(b.integral) || b.integral < 1) return 'integral must be a whole number of at least 1';
  for (const k of ['price', 'stock', 'sort', 'limit_num', 'status', 'is_hot', 'cate_id']) if (typeof b[k] !== 'number') return `${k} must be a number`;
  if (!Array.isArray(b.attr) || !Array.isArray(b.attr_value)) return 'attr and attr_value must be lists';
  return b;
}

type Route = { method: string; pattern: RegExp; run(req: Req, d: StoreData, id: number): Reply };

const ROUTES: Route[] = [
  {
    method: 'GET', pattern: /^store\/product\/group\/lst$/, run: (req, d) => {
      const q = req.query;
      return paged(req, d.groups.filter((g) => (!has(q, 'keyword') || String((g.product as Rec).store_name).includes(q.keyword))
        && (!has(q, 'product_status') || String(g.product_status) === q.product_status) && (!has(q, 'active_type') || String(g.action_status) === q.active_type)
        && (!has(q, 'us_status') || String(g.us_status) === q.us_status)));
    },
  },
  { method: 'POST', pattern: /^store\/product\/group\/status\/(\d+)$/, run: switcher((d) => d.groups, 'product_group_id', 'is_show') },
  {
    method: 'DELETE', pattern: /^store\/product\/group\/delete\/(\d+)$/, run: (req, d, id) => (d.groups.find((g) => g.product_group_id === id)?.action_status === 1
      ? fail(400, '活动进行中，不能删除') : remover('groups', 'product_group_id')(req, d, id)),
  },
  { method: 'GET', pattern: /^store\/product\/group\/buying\/lst$/, run: (req, d) => paged(req, d.buying.filter((b) => !has(req.query, 'status') || String(b.status) === req.query.status)) },
  { method: 'GET', pattern: /^store\/product\/group\/buying\/detail\/(\d+)$/, run: (req, d, id) => paged(req, d.members.filter((m) => m.group_buying_id === id)) },

  {
    method: 'GET', pattern: /^points\/product\/lst$/, run: (req, d) => paged(req, d.products.filter((p) => (!has(req.query, 'status') || String(p.status) === req.query.status)
      && (!has(req.query, 'keyword') || String(p.store_name).includes(req.query.keyword) || String(p.id) === req.query.keyword))),
  },
  { method: 'POST', pattern: /^points\/product\/status\/(\d+)$/, run: switcher((d) => d.products, 'id', 'status') },
  { method: 'DELETE', pattern: /^points\/product\/delete\/(\d+)$/, run: remover('products', 'id') },
  { method: 'GET', pattern: /^points\/product\/detail\/(\d+)$/, run: (_q, d, id) => { const p = d.products.find((x) => x.id === id); return p ? ok({ ...p, slider_image: [], content: '' }) : fail(400, '数据不存在'); } },
  {
    method: 'POST', pattern: /^points\/product\/create$/, run: (req, d) => {
      const b = readPointsProduct(req);
      if (typeof b === 'string') return fail(400, b);
      d.products.unshift({ ...b, id: d.next++, sales: 0 });
      return ok(null, '添加成功');
    },
  },
  {
    method: 'POST', pattern: /^points\/product\/update\/(\d+)$/, run: (req, d, id) => {
      const p = d.products.find((x) => x.id === id);
      if (!p) return fail(400, '数据不存在');
      const b = readPointsProduct(req);
      if (typeof b === 'string') return fail(400, b);
      Object.assign(p, b);
      return ok(null, '编辑成功');
    },
  },
  { method: 'GET', pattern: /^points\/product\/shop_lst$/, run: (req, d) => paged(req, d.shop.filter((p) => !has(req.query, 'keyword') || String(p.store_name).includes(req.query.keyword))) },
  {
    method: 'GET', pattern: /^points\/product\/from_shop$/, run: (req, d) => {
      const p = d.shop.find((x) => String(x.product_id) === req.query.product_id);
      return p ? ok({ store_name: p.store_name, image: p.image, stock: p.stock, integral: Math.round(Number(p.price) * 20), price: 0, unit_name: '件' }) : fail(400, '商品不存在');
    },
  },

  {
    method: 'GET', pattern: /^points\/order\/lst$/, run: (req, d) => paged(req, d.orders.filter((o) => (!has(req.query, 'status') || String(o.status) === req.query.status)
      && (!has(req.query, 'product_id') || String(o.product_id) === req.query.product_id))),
  },
  { method: 'GET', pattern: /^points\/order\/detail\/(\d+)$/, run: (_q, d, id) => { const o = d.orders.find((x) => x.order_id === id); return o ? ok(o) : fail(400, '订单不存在'); } },
  {
    method: 'POST', pattern: /^points\/order\/ship\/(\d+)$/, run: (req, d, id) => {
      const b = expectBody(req, 'flat');
      const o = d.orders.find((x) => x.order_id === id);
      if (!o) return fail(400, '订单不存在');
      if (o.status !== 0) return fail(400, '订单不是待发货状态');
      if (!text(b.delivery_name) || !text(b.delivery_id)) return fail(400, '请填写快递信息');
      Object.assign(o, { status: 1, delivery_name: text(b.delivery_name), delivery_id: text(b.delivery_id) });
      return ok(null, '发货成功');
    },
  },
  {
    method: 'POST', pattern: /^points\/order\/cancel\/(\d+)$/, run: (req, d, id) => {
      if (req.body !== undefined && req.body !== null && Object.keys(req.body as Rec).length > 0) return fail(400, 'cancel takes no body');
      const o = d.orders.find((x) => x.order_id === id);
      if (!o || o.status !== 0) return fail(400, '订单不可取消');
      o.status = -1;
      return ok(null, '取消成功');
    },
  },

  { method: 'GET', pattern: /^user\/integral_config$/, run: (_q, d) => ok(d.config) },
  {
    method: 'POST', pattern: /^user\/integral_config$/, run: (req, d) => {
      const b = expectBody(req, 'flat');
      const next: Rec = { status: b.status === '1' ? 1 : 0, rule: text(b.rule) };
      for (const k of RULE_KEYS) {
        const v = Number(b[k]);
        if (b[k] === undefined || !Number.isFinite(v) || v < 0) return fail(400, `${k} must be a number of at least 0`);
        if (k === 'integral_pay_max_rate' && v > 1) return fail(400, 'integral_pay_max_rate must be at most 1');
        next[k] = v;
      }
      d.config = next;
      return ok(null, '保存成功');
    },
  },
  { method: 'GET', pattern: /^integral\/lst$/, run: (req, d) => paged(req, ledgerOf(req.query, d)) },
  {
    // The cards sum the ledger lines the same keyword finds.
    method: 'GET', pattern: /^integral\/title$/, run: (req, d) => {
      const lines = ledgerOf(req.query, d);
      return ok([
        { name: '总积分', count: lines.reduce((s, l) => s + Math.max(0, Number(l.number)), 0), field: '个', className: 'el-icon-present' },
        { name: '已抵扣', count: -lines.reduce((s, l) => s + Math.min(0, Number(l.number)), 0), field: '个', className: 'el-icon-finance' },
      ]);
    },
  },

  {
    method: 'GET', pattern: /^discounts\/lst$/, run: (req, d) => paged(req, d.discounts.filter((x) => (!has(req.query, 'status') || String(x.is_show) === req.query.status)
      && (!has(req.query, 'title') || String(x.title).includes(req.query.title)))),
  },
  { method: 'POST', pattern: /^discounts\/status\/(\d+)$/, run: switcher((d) => d.discounts, 'discount_id', 'is_show') },
  { method: 'DELETE', pattern: /^discounts\/delete\/(\d+)$/, run: remover('discounts', 'discount_id') },
];


const family = workbenchFamily(ROUTES, seed, idArg);

/** The handler of a group-buying, points or discount call, or null when the path is not one of these. */
export function pointsRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  return family(state, authed, req);
}
