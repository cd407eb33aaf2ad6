// The refund family (WorkbenchApi order/refundorder/...): the list with its
// state counts under `stat`, detail, audit, returned-goods check, remark, the
// returned goods' courier, delete and the one-request export. Bodies are
// JSON; `mer_id` in the query.
//
// Seed data: store 101 has 12 refunds (ids 1..12) cycling through the states
// 0, 2, -1, 1, 3, 4; refund 2 has three products, refund 1's reason holds a
// comma and its product name a picture tag; other stores start empty.
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody, queryStore } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { now, perStoreTable } from './perStore.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;
type Rec = Record<string, unknown>;

interface Refund {
  refund_order_id: number; refund_order_sn: string; refund_price: string; refund_type: number; create_user: number; status: number;
  refund_message: string; fail_message: string; status_time: string; create_time: string; mark: string; mer_mark: string;
  delivery_type: string; delivery_id: string; user: Rec; order: Rec; refundProduct: Rec[];
}
interface StoreData { refunds: Refund[] }

const STATES = [0, 2, -1, 1, 3, 4];
const product = (name: string, sku: string, price: string, n: number): Rec => ({
  refund_num: n, product: { cart_info: { product: { store_name: name, image: '' }, productAttr: { sku, price, image: '' } } },
});

function seedRefund(i: number): Refund {
  const status = STATES[(i - 1) % STATES.length];
  return {
    refund_order_id: i, refund_order_sn: `rwx2024${String(i).padStart(4, '0')}`, refund_price: (5 + i).toFixed(2), refund_type: i % 2 ? 1 : 2,
    create_user: 1, status, refund_message: i === 1 ? '尺码不对,想换' : '不想要了', fail_message: status === -1 ? '已过退款期' : '',
    status_time: '2024-05-02 10:00:00', create_time: '2024-05-01 10:00:00', mark: '', mer_mark: '',
    delivery_type: status === 2 ? '顺丰' : '', delivery_id: status === 2 ? `SF${i}` : '',
    user: { nickname: `顾客${i}` }, order: { order_sn: `wx2024${String(i).padStart(4, '0')}`, real_name: `顾客${i}` },
    refundProduct: i === 2
      ? [product('茶叶', '100g', '20', 1), product('茶杯', '白', '5', 2), product('茶盘', '默认', '30', 1)]
      : [product(i === 1 ? '<img src="a.png">商品1' : `商品${i}`, '默认', (5 + i).toFixed(2), 1)],
  };
}

const storesOf = perStoreTable<StoreData>();
function dataOf(state: StandinState, merId: number): StoreData {
  const all = storesOf(state);
  let d = all.get(merId);
  if (!d) all.set(merId, (d = { refunds: merId === 101 ? Array.from({ length: 12 }, (_, k) => seedRefund(k + 1)) : [] }));
  return d;
}

const str = (v: unknown) => (typeof v === 'string' ? v.trim() : v === undefined || v === null ? '' : String(v));

function filtered(q: Record<string, string>, d: StoreData, withStatus: boolean): Refund[] {
  for (const k of ['page', 'limit']) if (q[k] !== undefined && !/^\d+$/.test(q[k])) throw new BadRequest(400, `${k} must be a number`);
  if (q.date && !/^\d{4}\/\d{2}\/\d{2}-\d{4}\/\d{2}\/\d{2}$/.test(q.date)) throw new BadRequest(400, 'date must be YYYY/MM/DD-YYYY/MM/DD');
  let out = d.refunds;
  if (withStatus && q.status !== undefined && q.status !== '') out = out.filter((r) => String(r.status) === q.status);
  if (q.refund_order_sn) out = out.filter((r) => r.refund_order_sn.includes(q.refund_order_sn));
  if (q.order_sn) out = out.filter((r) => str(r.order.order_sn).includes(q.order_sn));
  if (q.nickname) out = out.filter((r) => str(r.user.nickname).includes(q.nickname));
  if (q.refund_type) out = out.filter((r) => String(r.refund_type) === q.refund_type);
  if (q.delivery_id) out = out.filter((r) => r.delivery_id.includes(q.delivery_id));
  return out;
}

const STAT_KEYS: Record<string, number> = { audit: 0, refuse: -1, agree: 1, backgood: 2, platform: 4, end: 3, cancelled: -2 };

function list(q: Record<string, string>, d: StoreData): Reply {
  const all = filtered(q, d, false);
  const rows = filtered(q, d, true);
  const page = Math.max(1, Number(q.page) || 1);
  const limit = Math.max(1, Number(q.limit) || 20);
  const stat: Rec = { count: all.length };
  for (const [k, s] of Object.entries(STAT_KEYS)) stat[k] = all.filter((r) => r.status === s).length;
  return ok({ list: rows.slice((page - 1) * limit, page * limit), count: rows.length, stat });
}

const EXPORT_HEADER = ['退款单号', '订单号', '商品信息', '退款金额', '退款原因'];
const exportRow = (r: Refund) => ({
  sn: r.refund_order_sn, order: r.order.order_sn,
  goods: r.refundProduct.map((p) => str(((p.product as Rec).cart_info as { product: Rec }).product.store_name)).join(','),
  price: r.refund_price, reason: r.refund_message,
});

type Route = { method: string; pattern: RegExp; run(req: Req, d: StoreData, id: string): Reply };
const withRefund = (d: StoreData, id: string, f: (r: Refund) => Reply) => {
  const r = d.refunds.find((x) => String(x.refund_order_id) === id);
  return r ? f(r) : fail(400, '退款单不存在');
};

const ROUTES: Route[] = [
  { method: 'GET', pattern: /^order\/refundorder\/lst$/, run: (q, d) => list(q.query, d) },
  { method: 'GET', pattern: /^order\/refundorder\/detail\/(\d+)$/, run: (_q, d, id) => withRefund(d, id, (r) => ok(r)) },
  {
    method: 'POST', pattern: /^order\/refundorder\/status\/(\d+)$/, run: (q, d, id) => withRefund(d, id, (r) => {
      const b = expectBody(q, 'json');
      if (b.status !== 1 && b.status !== -1) return fail(400, 'status must be 1 or -1');
      if (r.status !== 0) return fail(400, '该退款单不可审核');
      r.status = r.refund_type === 2 && b.status === 1 ? 2 : (b.status as number);
      if (b.status === -1) r.fail_message = str(b.message);
      r.status_time = now();
      return ok(null);
    }),
  },
  {
    method: 'POST', pattern: /^order\/refundorder\/refund\/(\d+)$/, run: (q, d, id) => withRefund(d, id, (r) => {
      const b = expectBody(q, 'json');
      if (typeof b.delivery_name !== 'string' || typeof b.delivery_id !== 'string') return fail(400, 'delivery_name and delivery_id are text');
      if (r.status !== 2) return fail(400, '该退款单不在待收货状态');
      r.status = 3;
      r.status_time = now();
      return ok(null);
    }),
  },
  {
    method: 'POST', pattern: /^order\/refundorder\/mark\/(\d+)$/, run: (q, d, id) => withRefund(d, id, (r) => {
      const b = expectBody(q, 'json');
      if (!str(b.mer_mark)) return fail(400, '请输入备注');
      r.mer_mark = str(b.mer_mark);
      return ok(null);
    }),
  },
  {
    method: 'GET', pattern: /^order\/refundorder\/express\/(\d+)$/,
    run: (_q, d, id) => withRefund(d, id, (r) => ok(r.delivery_id ? { delivery_type: r.delivery_type, delivery_id: r.delivery_id, exp_name: '运输中' } : {})),
  },
  { method: 'DELETE', pattern: /^order\/refundorder\/delete\/(\d+)$/, run: (_q, d, id) => withRefund(d, id, (r) => { d.refunds = d.refunds.filter((x) => x !== r); return ok(null); }) },
  {
    method: 'GET', pattern: /^order\/refundorder\/excel$/,
    run: (q, d) => ok({ header: EXPORT_HEADER, export: filtered(q.query, d, true).map(exportRow), filename: '退款单导出' }),
  },
];

export function refundsRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  if (!req.path.startsWith('/api/workbench/order/refundorder/')) return null;
  const tail = req.path.slice('/api/workbench/'.length);
  for (const r of ROUTES) {
    const m = r.method === req.method ? r.pattern.exec(tail) : null;
    if (!m) continue;
    return authed((q) => r.run(q, dataOf(state, queryStore(q)), m[1] ?? ''));
  }
  return null;
}
