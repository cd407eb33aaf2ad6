// The marketing families (WorkbenchApi under /api/workbench/): coupons with
// their products, issue and send records; live rooms, live products and
// assistants; seckill products and activities; presale; assist products and
// campaigns (the products to choose from come from products.ts). Strict about encodings:
// the coupon posts and the live, seckill and presale switches are flat form
// bodies (lists as JSON text), the assist switch is JSON.
//
// Seed data: store 101 has a store coupon and a product coupon, two products,
// one of each live, seckill, presale (one running, one ended) and assist row;
// other stores start empty. POST /__standin/reset restores it.
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody, queryStore } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { type Authed, idArg, now, workbenchFamily } from './perStore.ts';

type Rec = Record<string, unknown>;

interface Coupon {
  coupon_id: number; title: string; type: number; product_id: number[]; coupon_price: string; use_type: number; use_min_price: string;
  coupon_type: number; coupon_time: number; use_start_time: string; use_end_time: string; is_timeout: number; start_time: string; end_time: string;
  send_type: number; is_limited: number; total_count: number; remain_count: number; sort: number; status: number; send_num: number; used_num: number; create_time: string;
}
interface StoreData {
  coupons: Coupon[]; products: Rec[]; issues: Rec[]; sends: Rec[]; rooms: Rec[]; goods: Rec[]; assistants: Rec[];
  seckill: Rec[]; activities: Rec[]; presell: Rec[]; assist: Rec[]; assistSets: Rec[]; helpers: Rec[]; next: number;
}

const T0 = '2024-05-01 10:00:00';
const coupon = (c: Partial<Coupon> & Pick<Coupon, 'coupon_id' | 'title'>): Coupon => ({
  type: 0, product_id: [], coupon_price: '10.00', use_type: 0, use_min_price: '0.00', coupon_type: 0, coupon_time: 7, use_start_time: '', use_end_time: '',
  is_timeout: 0, start_time: '', end_time: '', send_type: 0, is_limited: 0, total_count: 0, remain_count: 0, sort: 0, status: 1, send_num: 0, used_num: 0, create_time: T0, ...c,
});

function seed(merId: number): StoreData {
  const empty: StoreData = { coupons: [], products: [], issues: [], sends: [], rooms: [], goods: [], assistants: [], seckill: [], activities: [], presell: [], assist: [], assistSets: [], helpers: [], next: 1 };
  if (merId !== 101) return empty;
  return {
    ...empty,
    coupons: [
      coupon({ coupon_id: 1, title: '新人立减10元', send_type: 2, send_num: 3, used_num: 1 }),
      coupon({
        coupon_id: 2, title: '满100减20', type: 1, product_id: [11], coupon_price: '20.00', use_type: 1, use_min_price: '100.00', coupon_type: 1,
        use_start_time: '2024-06-01 00:00:00', use_end_time: '2024-06-30 23:59:59', is_limited: 1, total_count: 100, remain_count: 98, send_num: 2,
      }),
    ],
    products: [
      { product_id: 11, store_name: '小米粥', image: '', price: '12.00', stock: 50, sales: 8 },
      { product_id: 12, store_name: '红枣糕', image: '', price: '18.00', stock: 20, sales: 3 },
      { product_id: 13, store_name: '桂花茶', image: '', price: '25.00', stock: 9, sales: 0 },
    ],
    issues: [
      { coupon_user_id: 1, coupon_id: 1, coupon_title: '新人立减10元', user: { nickname: '小明', avatar: '' }, coupon_price: '10.00', use_min_price: '0.00', start_time: T0, end_time: '2024-05-08 10:00:00', type: 'new', status: 1, create_time: T0, use_time: '2024-05-02 09:00:00' },
      { coupon_user_id: 2, coupon_id: 1, coupon_title: '新人立减10元', user: null, coupon_price: '10.00', use_min_price: '0.00', start_time: T0, end_time: '2024-05-08 10:00:00', type: 'receive', status: 0, create_time: T0 },
    ],
    sends: [{ coupon_send_id: 1, title: '新人立减10元', coupon_type: 0, add_time: '2024-05-03 10:00:00', start_time: T0, end_time: '2024-05-08 10:00:00', use_type: '全部用户', status: 1 }],
    rooms: [{ room_id: 301, name: '周末直播', anchor_name: '阿芳', live_status: 102, is_feeds_public: 1, create_time: T0, is_show: 1 }],
    goods: [{ broadcast_goods_id: 1, cover_img: '', name: '小米粥', price: '12.00', cost_price: '6.00', status: 1, is_show: 1 }],
    assistants: [{ assistant_id: 1, user_name: 'zhubo01', nickname: '阿芳', phone: '13800000001', status: 1, mark: '周末场' }],
    seckill: [{ product_id: 21, image: '', store_name: '秒杀小米粥', ot_price: '12.00', seckill_price: '6.00', quota: 30, sales: 2, sort: 0, is_show: 1 }],
    activities: [{ seckill_active_id: 1, name: '五一秒杀', product_count: 1, merchant_count: 1, status: 1, start_day: '2024-05-01', end_day: '2024-05-05', seckill_time_text_arr: ['10:00-12:00', '20:00-22:00'], create_time: T0 }],
    presell: [
      { product_presell_id: 1, presell_type: 1, product: { image: '', sort: 1 }, store_name: '预售月饼', price: '88.00', presell_status: 1, start_time: '2024-08-01 00:00:00', end_time: '2024-09-01 00:00:00', tattend_one: { pay: 2, all: 5 }, seles: 2, stock_count: 100, stock: 98, is_show: 1, us_status: 1, product_status: 1 },
      { product_presell_id: 2, presell_type: 2, product: { image: '', sort: 0 }, store_name: '定金粽子', price: '30.00', presell_status: 2, start_time: '2024-05-01 00:00:00', end_time: '2024-05-20 00:00:00', tattend_one: { pay: 1, all: 3 }, tattend_two: { pay: 1, all: 1 }, seles: 1, stock_count: 10, stock: 9, is_show: 0, us_status: 0, product_status: -1, refusal: '图片不清晰' },
    ],
    assist: [{ product_assist_id: 1, product: { image: '', sort: 0 }, store_name: '助力红枣糕', assistSku: [{ assist_price: '1.00', stock_count: 10, stock: 8 }], assist_status: 1, start_time: T0, end_time: '2024-06-01 00:00:00', success: 1, all: 4, is_show: 1, us_status: 1, product_status: 1 }],
    assistSets: [{ product_assist_set_id: 1, product: { image: '', store_name: '助力红枣糕' }, assist_price: '1.00', assist_count: 3, user: { nickname: '小明' }, create_time: T0, yet_assist_count: 1, stop_time: '2024-05-02 10:00:00' }],
    helpers: [{ product_assist_set_id: 1, uid: 8, nickname: '小红', avatar_img: '', create_time: '2024-05-01 11:00:00' }],
    next: 100,
  };
}


const text = (v: unknown) => (v === undefined || v === null ? '' : String(v).trim());

function paged(req: Req, rows: Rec[] | Coupon[], extra: Rec = {}): Reply {
  const page = Math.max(1, Number(req.query.page) || 1);
  const limit = Math.max(1, Number(req.query.limit) || 20);
  return ok({ list: rows.slice((page - 1) * limit, page * limit), count: rows.length, ...extra });
}

const has = (q: Record<string, string>, k: string) => q[k] !== undefined && q[k] !== '';
const matches = (row: Rec, q: Record<string, string>, keys: Record<string, string>) =>
  Object.entries(keys).every(([param, field]) => !has(q, param) || String(row[field] ?? '').includes(q[param]) || String(row[field]) === q[param]);

/** A flat-form number field. */
function num(b: Rec, name: string, { min = 0, whole = false } = {}): number {
  const v = Number(b[name]);
  if (b[name] === undefined || b[name] === '' || !Number.isFinite(v) || v < min || (whole && !Number.isInteger(v))) throw new BadRequest(400, `${name} must be a number`);
  return v;
}
function flag(b: Rec, name: string): number {
  if (b[name] !== '0' && b[name] !== '1') throw new BadRequest(400, `${name} must be 0 or 1`);
  return Number(b[name]);
}
/** A list sent as JSON text in a flat body. */
function jsonList(b: Rec, name: string): unknown[] {
  const raw = b[name];
  if (raw === '' || raw === undefined) return [];
  try {
    const v = JSON.parse(String(raw));
    if (Array.isArray(v)) return v;
  } catch { /* refused below */ }
  throw new BadRequest(400, `${name} must be a list as JSON text`);
}
const STAMP = /^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$/;
function period(b: Rec, name: string, needed: boolean): [string, string] {
  if (!needed) return ['', ''];
  const p = jsonList(b, name);
  if (p.length !== 2 || !p.every((x) => STAMP.test(String(x)))) throw new BadRequest(400, `${name} must be [start, end] with times`);
  return [String(p[0]), String(p[1])];
}

function readCoupon(req: Req, d: StoreData): Omit<Coupon, 'coupon_id' | 'send_num' | 'used_num' | 'create_time' | 'remain_count'> | string {
  const b = expectBody(req, 'flat');
  const title = text(b.title);
  if (!title) return '请输入优惠券名称';
  const type = flag(b, 'type');
  const products = jsonList(b, 'product_id').map(Number);
  if (type === 1 && products.length === 0) return '请选择商品';
  if (type === 0 && products.length > 0) return 'a store coupon takes no products';
  if (products.some((p) => !d.products.some((x) => x.product_id === p))) return 'unknown product';
  const useType = flag(b, 'use_type');
  const couponType = flag(b, 'coupon_type');
  const timeout = flag(b, 'is_timeout');
  const limited = flag(b, 'is_limited');
  const [useStart, useEnd] = period(b, 'use_start_time', couponType === 1);
  const [start, end] = period(b, 'range_date', timeout === 1);
  return {
    title, type, product_id: products, coupon_price: num(b, 'coupon_price').toFixed(2), use_type: useType, use_min_price: num(b, 'use_min_price').toFixed(2),
    coupon_type: couponType, coupon_time: num(b, 'coupon_time', { whole: true }), use_start_time: useStart, use_end_time: useEnd,
    is_timeout: timeout, start_time: start, end_time: end, send_type: num(b, 'send_type', { whole: true }), is_limited: limited,
    total_count: num(b, 'total_count', { whole: true }), sort: num(b, 'sort'), status: flag(b, 'status'),
  };
}

/** The server's coupon form: the update and copy forms carry only the title, as the REST server's do. */
const couponForm = (c: Coupon | null, copy = false) => ok({
  rule: [
    { type: 'input', field: 'title', title: '优惠券名称', value: c ? (copy ? `${c.title}` : c.title) : '' },
    ...(c ? [] : [{ type: 'radio', field: 'type', value: 0 }, { type: 'inputNumber', field: 'coupon_price', value: '' }, { type: 'switch', field: 'status', value: 1 }]),
  ],
});

const switcher = (rows: (d: StoreData) => Rec[], idKey: string, key: string, encoding: 'flat' | 'json', stored = 'is_show') =>
  (req: Req, d: StoreData, id: number): Reply => {
    const b = expectBody(req, encoding);
    const v = encoding === 'json' ? b[key] : Number(b[key]);
    if (v !== 0 && v !== 1) return fail(400, `${key} must be 0 or 1`);
    const row = rows(d).find((r) => r[idKey] === id);
    if (!row) return fail(400, '数据不存在');
    row[stored] = v;
    return ok(null, '修改成功');
  };
const remover = (name: keyof StoreData, idKey: string) => (_req: Req, d: StoreData, id: number): Reply => {
  const list = d[name] as Rec[];
  const i = list.findIndex((r) => r[idKey] === id);
  if (i < 0) return fail(400, '数据不存在');
  list.splice(i, 1);
  return ok(null, '删除成功');
};

type Route = { method: string; pattern: RegExp; run(req: Req, d: StoreData, id: number): Reply };

const ROUTES: Route[] = [
  {
    method: 'GET', pattern: /^store\/coupon\/lst$/, run: (req, d) => {
      const q = req.query;
      return paged(req, d.coupons.filter((c) => (!has(q, 'coupon_name') || c.title.includes(q.coupon_name)) && (!has(q, 'status') || String(c.status) === q.status)
        && (!has(q, 'type') || String(c.type) === q.type) && (!has(q, 'send_type') || String(c.send_type) === q.send_type)));
    },
  },
  { method: 'GET', pattern: /^store\/coupon\/detail\/(\d+)$/, run: (_q, d, id) => { const c = d.coupons.find((x) => x.coupon_id === id); return c ? ok(c) : fail(400, '优惠券不存在'); } },
  { method: 'GET', pattern: /^store\/coupon\/product\/(\d+)$/, run: (req, d, id) => { const c = d.coupons.find((x) => x.coupon_id === id); return c ? paged(req, d.products.filter((p) => c.product_id.includes(Number(p.product_id)))) : fail(400, '优惠券不存在'); } },
  { method: 'GET', pattern: /^store\/coupon\/create\/form$/, run: () => couponForm(null) },
  { method: 'GET', pattern: /^store\/coupon\/update\/(\d+)\/form$/, run: (_q, d, id) => { const c = d.coupons.find((x) => x.coupon_id === id); return c ? couponForm(c) : fail(400, '优惠券不存在'); } },
  { method: 'GET', pattern: /^store\/coupon\/clone\/form\/(\d+)$/, run: (_q, d, id) => { const c = d.coupons.find((x) => x.coupon_id === id); return c ? couponForm(c, true) : fail(400, '优惠券不存在'); } },
  {
    method: 'POST', pattern: /^store\/coupon\/create$/, run: (req, d) => {
      const c = readCoupon(req, d);
      if (typeof c === 'string') return fail(400, c);
      d.coupons.unshift({ ...c, coupon_id: d.next++, remain_count: c.total_count, send_num: 0, used_num: 0, create_time: now() });
      return ok(null, '发布成功');
    },
  },
  {
    method: 'POST', pattern: /^store\/coupon\/update\/(\d+)$/, run: (req, d, id) => {
      const row = d.coupons.find((x) => x.coupon_id === id);
      if (!row) return fail(400, '优惠券不存在');
      const c = readCoupon(req, d);
      if (typeof c === 'string') return fail(400, c);
      Object.assign(row, c);
      return ok(null, '修改成功');
    },
  },
  { method: 'POST', pattern: /^store\/coupon\/status\/(\d+)$/, run: (req, d, id) => { const c = d.coupons.find((x) => x.coupon_id === id); if (!c) return fail(400, '优惠券不存在'); c.status = flag(expectBody(req, 'flat'), 'status'); return ok(null); } },
  { method: 'DELETE', pattern: /^store\/coupon\/delete\/(\d+)$/, run: (_q, d, id) => { const n = d.coupons.length; d.coupons = d.coupons.filter((c) => c.coupon_id !== id); return d.coupons.length < n ? ok(null) : fail(400, '优惠券不存在'); } },
  {
    method: 'GET', pattern: /^store\/coupon\/issue$/, run: (req, d) => {
      const q = req.query;
      return paged(req, d.issues.filter((r) => (!has(q, 'coupon_id') || String(r.coupon_id) === q.coupon_id) && (!has(q, 'status') || String(r.status) === q.status)
        && (!has(q, 'type') || r.type === q.type) && (!has(q, 'username') || String((r.user as Rec | null)?.nickname ?? '').includes(q.username))));
    },
  },
  {
    method: 'GET', pattern: /^store\/coupon_send\/lst$/, run: (req, d) => {
      if (has(req.query, 'date') && !/^\d{4}\/\d{2}\/\d{2}-\d{4}\/\d{2}\/\d{2}$/.test(req.query.date)) return fail(400, 'date must be Y/M/D-Y/M/D');
      return paged(req, d.sends.filter((r) => matches(r, req.query, { coupon_name: 'title', coupon_type: 'coupon_type' })));
    },
  },

  { method: 'GET', pattern: /^broadcast\/room\/lst$/, run: (req, d) => paged(req, d.rooms.filter((r) => matches(r, req.query, { name: 'name', status: 'is_show' }))) },
  { method: 'POST', pattern: /^broadcast\/room\/status\/(\d+)$/, run: switcher((d) => d.rooms, 'room_id', 'status', 'flat') },
  { method: 'DELETE', pattern: /^broadcast\/room\/delete\/(\d+)$/, run: remover('rooms', 'room_id') },
  { method: 'GET', pattern: /^broadcast\/goods\/lst$/, run: (req, d) => paged(req, d.goods.filter((r) => matches(r, req.query, { name: 'name', status: 'status' }))) },
  { method: 'POST', pattern: /^broadcast\/goods\/status\/(\d+)$/, run: switcher((d) => d.goods, 'broadcast_goods_id', 'is_show', 'flat') },
  { method: 'DELETE', pattern: /^broadcast\/goods\/delete\/(\d+)$/, run: remover('goods', 'broadcast_goods_id') },
  { method: 'GET', pattern: /^broadcast\/assistant\/lst$/, run: (req, d) => paged(req, d.assistants.filter((r) => !has(req.query, 'keyword') || `${r.user_name}${r.nickname}`.includes(req.query.keyword))) },

  { method: 'GET', pattern: /^store\/seckill_product\/lst$/, run: (req, d) => paged(req, d.seckill.filter((r) => matches(r, req.query, { store_name: 'store_name', status: 'is_show' }))) },
  { method: 'POST', pattern: /^store\/seckill_product\/status\/(\d+)$/, run: switcher((d) => d.seckill, 'product_id', 'status', 'flat') },
  { method: 'DELETE', pattern: /^store\/seckill_product\/delete\/(\d+)$/, run: remover('seckill', 'product_id') },
  { method: 'GET', pattern: /^store\/seckill\/active\/lst$/, run: (req, d) => paged(req, d.activities.filter((r) => matches(r, req.query, { name: 'name', activeStatus: 'status' }))) },

  {
    method: 'GET', pattern: /^store\/product\/presell\/lst$/, run: (req, d) => {
      const type = req.query.presell_type;
      if (type !== '1' && type !== '2') return fail(400, 'presell_type must be 1 or 2');
      const hit = d.presell.filter((r) => matches(r, req.query, { keyword: 'store_name', type: 'presell_status', us_status: 'us_status' }));
      return paged(req, hit.filter((r) => String(r.presell_type) === type), { stat: { all: hit.filter((r) => r.presell_type === 1).length, down: hit.filter((r) => r.presell_type === 2).length } });
    },
  },
  { method: 'POST', pattern: /^store\/product\/presell\/status\/(\d+)$/, run: switcher((d) => d.presell, 'product_presell_id', 'status', 'flat') },
  {
    method: 'DELETE', pattern: /^store\/product\/presell\/delete\/(\d+)$/, run: (req, d, id) => (d.presell.find((r) => r.product_presell_id === id)?.presell_status === 1
      ? fail(400, '活动进行中，不能删除') : remover('presell', 'product_presell_id')(req, d, id)),
  },
  { method: 'GET', pattern: /^store\/product\/assist\/lst$/, run: (req, d) => paged(req, d.assist.filter((r) => matches(r, req.query, { keyword: 'store_name', product_status: 'product_status', type: 'assist_status', us_status: 'us_status' }))) },
  { method: 'POST', pattern: /^store\/product\/assist\/status\/(\d+)$/, run: switcher((d) => d.assist, 'product_assist_id', 'status', 'json') },
  { method: 'DELETE', pattern: /^store\/product\/assist\/delete\/(\d+)$/, run: remover('assist', 'product_assist_id') },
  { method: 'GET', pattern: /^store\/product\/assist_set\/lst$/, run: (req, d) => paged(req, d.assistSets.filter((r) => !has(req.query, 'user_name') || String((r.user as Rec).nickname).includes(req.query.user_name))) },
  { method: 'GET', pattern: /^store\/product\/assist_set\/detail\/(\d+)$/, run: (req, d, id) => paged(req, d.helpers.filter((h) => h.product_assist_set_id === id)) },
];


const family = workbenchFamily(ROUTES, seed, idArg);

/** The handler of a marketing call, or null when the path is not one of these families. */
export function marketingRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  return family(state, authed, req);
}
