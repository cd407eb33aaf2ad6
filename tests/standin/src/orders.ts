// The order family (WorkbenchApi order/...): the order list with its status
// and type counts, detail and log, remarks, delivery (one and batch), offline
// payment, verification, the paged exports and the multipart delivery import
// with its records. Bodies are JSON, the import multipart; `mer_id` in the query.
//
// Seed data: store 101 has 55 orders (ids 1..55): every fifth unpaid with
// pay_type 7, every seventh a verification order (code "V" + id), order 3 has
// three products; other stores start empty. POST /__standin/reset restores it.
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody, queryStore } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { now, perStoreTable } from './perStore.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;
type Rec = Record<string, unknown>;

interface Order {
  order_id: number; order_sn: string; real_name: string; user_phone: string; user_address: string; pay_price: string; pay_type: number;
  paid: number; status: number; order_type: number; is_virtual: number; is_del: number; activity_type: number; is_behalf: number;
  create_time: string; mark: string; remark: string; verify_code: string; delivery_name: string; delivery_id: string;
  orderProduct: Rec[]; log: Rec[];
}
interface ImportRecord { import_record_id: number; filename: string; create_time: string; lines: Rec[] }
interface StoreData { orders: Order[]; imports: ImportRecord[]; next: number }

const line = (name: string, sku: string, n: number, price: string): Rec => ({
  product_num: n, cart_info: { product: { store_name: name, image: '' }, productAttr: { sku, price, image: '' } },
});

function seedOrder(i: number): Order {
  const unpaid = i % 5 === 0;
  const verify = i % 7 === 0;
  return {
    order_id: i, order_sn: `wx2024${String(i).padStart(4, '0')}`, real_name: `顾客${i}`, user_phone: `1380000${String(i).padStart(4, '0')}`,
    user_address: '广东省 深圳市 南山区 科技园1号', pay_price: (10 + i).toFixed(2), pay_type: unpaid ? 7 : 1, paid: unpaid ? 0 : 1, status: 0,
    order_type: verify ? 1 : 0, is_virtual: 0, is_del: 0, activity_type: 0, is_behalf: 0,
    create_time: `2024-05-${String(1 + (i % 28)).padStart(2, '0')} 10:00:00`, mark: '', remark: '', verify_code: `V${i}`,
    delivery_name: '', delivery_id: '',
    orderProduct: i === 3 ? [line('茶叶', '100g', 1, '20'), line('茶杯', '白', 2, '5'), line('茶盘', '默认', 1, '30')] : [line(`商品${i}`, '默认', 1, (10 + i).toFixed(2))],
    log: [{ change_message: '订单生成', change_time: '2024-05-01 10:00:00' }],
  };
}

function seed(merId: number): StoreData {
  if (merId !== 101) return { orders: [], imports: [], next: 1 };
  return { orders: Array.from({ length: 55 }, (_, k) => seedOrder(k + 1)), imports: [], next: 56 };
}

const storesOf = perStoreTable<StoreData>();

const str = (v: unknown) => (typeof v === 'string' ? v.trim() : v === undefined || v === null ? '' : String(v));

/** Status tab 1..7 as the order's state. */
const STATUS_TEST: Record<string, (o: Order) => boolean> = {
  1: (o) => !o.paid && !o.is_del, 2: (o) => !!o.paid && o.status === 0 && !o.is_del, 3: (o) => o.status === 1, 4: (o) => o.status === 2,
  5: (o) => o.status === 3, 6: (o) => o.status === -1, 7: (o) => !!o.is_del,
};

function filtered(q: Record<string, string>, d: StoreData): Order[] {
  for (const k of ['page', 'limit']) if (q[k] !== undefined && !/^\d+$/.test(q[k])) throw new BadRequest(400, `${k} must be a number`);
  let out = d.orders;
  const type = q.order_type ?? '';
  if (type !== '' && type !== '-1') out = out.filter((o) => String(o.order_type) === type);
  if (q.status) out = out.filter(STATUS_TEST[q.status] ?? (() => true));
  if (q.keywords) out = out.filter((o) => o.order_sn.includes(q.keywords) || o.real_name.includes(q.keywords) || o.user_phone.includes(q.keywords));
  if (q.pay_type) out = out.filter((o) => String(o.pay_type) === q.pay_type);
  if (q.ids) {
    const ids = q.ids.split(',').map(Number);
    out = out.filter((o) => ids.includes(o.order_id));
  }
  return out;
}

function paged<T>(q: Record<string, string>, rows: T[], dflt: number): { list: T[]; count: number } {
  const page = Math.max(1, Number(q.page) || 1);
  const limit = Math.max(1, Number(q.limit) || dflt);
  return { list: rows.slice((page - 1) * limit, page * limit), count: rows.length };
}

const EXPORT_TITLE = ['订单编号', '收货人', '商品信息', '实际支付', '下单时间'];
const exportRow = (o: Order) => [o.order_sn, o.real_name, o.orderProduct.map((p) => `${str((p.cart_info as Rec & { product: Rec }).product.store_name)}×${str(p.product_num)}`).join(','), o.pay_price, o.create_time];

function exported(q: Record<string, string>, d: StoreData, filename: string): Reply {
  if (q.limit !== '50') throw new BadRequest(400, 'exports page by 50');
  const { list, count } = paged(q, filtered(q, d), 50);
  return ok({ export: list.map(exportRow), count, title: EXPORT_TITLE, filename });
}

type Route = { method: string; pattern: RegExp; run(req: Req, d: StoreData, id: string): Reply };
const find = (d: StoreData, id: string) => d.orders.find((o) => String(o.order_id) === id);
const withOrder = (d: StoreData, id: string, f: (o: Order) => Reply) => { const o = find(d, id); return o ? f(o) : fail(400, '订单不存在'); };
const note = (o: Order, m: string) => o.log.push({ change_message: m, change_time: now() });

const ROUTES: Route[] = [
  { method: 'GET', pattern: /^order\/lst$/, run: (q, d) => ok(paged(q.query, filtered(q.query, d), 20)) },
  {
    method: 'GET', pattern: /^order\/title$/, run: (_q, d) => {
      const c = (k: string) => ({ count: d.orders.filter(STATUS_TEST[k]).length });
      return ok({ all: { count: d.orders.length }, unpaid: c('1'), unshipped: c('2'), untake: c('3'), unevaluate: c('4'), complete: c('5'), refund: c('6'), del: c('7') });
    },
  },
  {
    method: 'GET', pattern: /^order\/filtter$/, run: (_q, d) => {
      const out: Rec = { type: { count: d.orders.length } };
      for (const t of [0, 1, 2, 3, 4]) out[`type_${t}`] = { count: d.orders.filter((o) => o.order_type === t).length };
      return ok(out);
    },
  },
  { method: 'GET', pattern: /^order\/station\/options$/, run: () => ok([{ value: 1, label: '南山自提点' }]) },
  { method: 'GET', pattern: /^order\/detail\/(\d+)$/, run: (_q, d, id) => withOrder(d, id, (o) => { const { log: _l, ...rest } = o; return ok({ ...rest, user: { nickname: o.real_name } }); }) },
  { method: 'GET', pattern: /^order\/log\/(\d+)$/, run: (_q, d, id) => withOrder(d, id, (o) => ok(o.log)) },
  {
    method: 'POST', pattern: /^order\/remark\/(\d+)$/, run: (q, d, id) => withOrder(d, id, (o) => {
      const b = expectBody(q, 'json');
      if (!str(b.remark)) return fail(400, '请输入备注');
      o.remark = str(b.remark);
      return ok(null);
    }),
  },
  {
    method: 'POST', pattern: /^order\/delivery\/(\d+)$/, run: (q, d, id) => withOrder(d, id, (o) => {
      const b = expectBody(q, 'json');
      if (!str(b.delivery_name) || !str(b.delivery_id)) return fail(400, '请填写物流信息');
      Object.assign(o, { delivery_name: str(b.delivery_name), delivery_id: str(b.delivery_id), status: 1 });
      note(o, '订单发货');
      return ok(null);
    }),
  },
  {
    method: 'POST', pattern: /^order\/delivery_batch$/, run: (q, d) => {
      const b = expectBody(q, 'json');
      if (!Array.isArray(b.order_id) || b.order_id.length === 0) return fail(400, 'order_id must be a list');
      if (b.select_type !== 'select') return fail(400, 'select_type must be "select"');
      if (b.delivery_type !== 2 && b.delivery_type !== 3) return fail(400, 'delivery_type must be 2 or 3');
      for (const id of b.order_id) {
        const o = find(d, String(id));
        if (o) Object.assign(o, { status: 1, delivery_name: str(b.delivery_name), delivery_id: str(b.delivery_id) });
      }
      return ok(null);
    },
  },
  { method: 'POST', pattern: /^order\/delete\/(\d+)$/, run: (_q, d, id) => withOrder(d, id, (o) => { d.orders = d.orders.filter((x) => x !== o); return ok(null); }) },
  { method: 'POST', pattern: /^order\/offline\/(\d+)$/, run: (_q, d, id) => withOrder(d, id, (o) => { o.paid = 1; note(o, '线下支付确认'); return ok(null); }) },
  {
    method: 'POST', pattern: /^order\/verify\/(\d+)$/, run: (q, d, id) => withOrder(d, id, (o) => {
      const b = expectBody(q, 'json');
      if (b.verify_code !== undefined && b.verify_code !== o.verify_code) return fail(400, '核销码错误');
      if (o.order_type !== 1 || o.status !== 0) return fail(400, '该订单不可核销');
      o.status = 2;
      note(o, '订单核销');
      return ok(null);
    }),
  },
  { method: 'GET', pattern: /^order\/verify\/([^/]+)$/, run: (_q, d, code) => { const o = d.orders.find((x) => x.order_type === 1 && x.verify_code === decodeURIComponent(code)); return o ? ok(o) : fail(400, '未查询到订单'); } },
  { method: 'GET', pattern: /^order\/excel$/, run: (q, d) => exported(q.query, d, '订单导出') },
  { method: 'GET', pattern: /^order\/delivery_export$/, run: (q, d) => exported(q.query, d, '发货单导出') },
  {
    method: 'POST', pattern: /^order\/import\/delivery$/, run: (q, d) => {
      const b = expectBody(q, 'multipart') as { parts?: Array<{ name: string; filename: string | null }> };
      const file = b.parts?.find((p) => p.name === 'file' && p.filename);
      if (!file) return fail(400, 'file is required');
      if (!/\.xlsx?$/i.test(file.filename ?? '')) return fail(400, '请上传 Excel 文件');
      d.imports.unshift({ import_record_id: d.next++, filename: file.filename ?? '', create_time: now(), lines: [{ order_sn: 'wx20240001', delivery_name: '顺丰', delivery_id: 'SF1', status: 1 }] });
      return ok(null, '导入成功');
    },
  },
  { method: 'GET', pattern: /^order\/import\/lst$/, run: (q, d) => ok(paged(q.query, d.imports.map(({ lines: _l, ...r }) => r), 10)) },
  { method: 'GET', pattern: /^order\/import\/detail\/(\d+)$/, run: (_q, d, id) => { const r = d.imports.find((x) => String(x.import_record_id) === id); return r ? ok({ list: r.lines, count: r.lines.length }) : fail(400, '记录不存在'); } },
];

/** The orders of a store, for other families (the order on behalf adds to them). */
export function ordersOf(state: StandinState, merId: number): StoreData {
  const all = storesOf(state);
  let d = all.get(merId);
  if (!d) all.set(merId, (d = seed(merId)));
  return d;
}

export function newOrder(d: StoreData, fields: Partial<Order>): Order {
  const o = { ...seedOrder(d.next), order_id: d.next, create_time: now(), ...fields };
  d.next++;
  d.orders.unshift(o);
  return o;
}

export function ordersRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  if (!req.path.startsWith('/api/workbench/order/')) return null;
  const tail = req.path.slice('/api/workbench/'.length);
  for (const r of ROUTES) {
    const m = r.method === req.method ? r.pattern.exec(tail) : null;
    if (!m) continue;
    return authed((q) => r.run(q, ordersOf(state, queryStore(q)), m[1] ?? ''));
  }
  return null;
}
