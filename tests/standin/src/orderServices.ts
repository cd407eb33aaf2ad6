// The order family's service side (WorkbenchApi order/... and product/...):
// verification records with their statistics, the reservation board, the
// reservation settings (section "reservation" of the product configuration)
// and the system forms they link. JSON bodies; `mer_id` in the query.
//
// Seed data for store 101: 6 verification records (one of a deleted user, one
// refunded); a board of three staff rows (0 "未分配", 1 "王师傅", 2 "李师傅")
// with four bookings on every day, one 10:00–10:10; reservation settings with
// check-in within 500 m; two system forms. Other stores start empty.
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody, queryStore } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { perStoreTable } from './perStore.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;
type Rec = Record<string, unknown>;

interface StoreData { takes: Rec[]; staff: Rec[]; bookings: Rec[]; reservation: Rec; forms: Rec[] }

const product = (name: string, price: string, n: number): Rec => ({ product_num: n, cart_info: { product: { store_name: name, image: '' }, productAttr: { sku: '默认', price } } });

function seed(merId: number): StoreData {
  if (merId !== 101) return { takes: [], staff: [], bookings: [], reservation: {}, forms: [] };
  const takes = Array.from({ length: 6 }, (_, k) => ({
    order_id: 100 + k, order_sn: `wxv${1000 + k}`, order_type: k % 2, real_name: `顾客${k}`, pay_price: (20 + k).toFixed(2), pay_type: 1, paid: 1,
    status: k === 4 ? -1 : 2, refunding: 0, is_del: k === 5 ? 1 : 0, verify_time: '2024-05-03 12:00:00', create_time: '2024-05-03 10:00:00',
    total_price: (20 + k).toFixed(2), mark: '', remark: '', verifyService: k === 0 ? { nickname: '小王' } : null, orderProduct: [product(`套餐${k}`, (20 + k).toFixed(2), 1)],
  }));
  const booking = (id: number, staff: number, start: string, end: string, status: number, type: number): Rec => ({
    order_id: id, staff_id: staff, order_type: type, status, real_name: `预约人${id}`, user_phone: `1390000${String(id).padStart(4, '0')}`,
    user_address: '广东省 深圳市 南山区 科技园2号', productInfo: { store_name: `上门保洁${id}`, reservation_start: start, reservation_end: end },
  });
  return {
    takes,
    staff: [{ staffs_id: 0, name: '未分配' }, { staffs_id: 1, name: '王师傅' }, { staffs_id: 2, name: '李师傅' }],
    bookings: [booking(201, 1, '10:00', '10:10', 1, 0), booking(202, 1, '13:30', '15:00', 20, 1), booking(203, 2, '9:00', '11:00', 2, 0), booking(204, 0, '16:00', '', 1, 1)],
    reservation: {
      enable_assigned: 1, enable_checkin: 1, enable_trace: 0, enable_tostore_assigned: 0, checkin_radius: 500, checkin_take_photo: '1',
      trace_form_id: '', radius: 3, fence: [], range_type: 1, region: [],
    },
    forms: [{ form_id: 1, name: '服务记录表' }, { form_id: 2, name: '验收单' }],
  };
}

const storesOf = perStoreTable<StoreData>();
function dataOf(state: StandinState, merId: number): StoreData {
  const all = storesOf(state);
  let d = all.get(merId);
  if (!d) all.set(merId, (d = seed(merId)));
  return d;
}

const str = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const numeric = (q: Record<string, string>, ...keys: string[]) => {
  for (const k of keys) if (q[k] !== undefined && !/^\d+$/.test(q[k])) throw new BadRequest(400, `${k} must be a number`);
};

function takeList(q: Record<string, string>, d: StoreData): Reply {
  numeric(q, 'page', 'limit');
  if (q.date && !/^\d{4}\/\d{2}\/\d{2}-\d{4}\/\d{2}\/\d{2}$/.test(q.date)) throw new BadRequest(400, 'date must be YYYY/MM/DD-YYYY/MM/DD');
  let rows = d.takes;
  if (q.keywords) rows = rows.filter((r) => `${str(r.order_sn)}${str(r.real_name)}`.includes(q.keywords));
  if (q.pay_type) rows = rows.filter((r) => str(r.pay_type) === q.pay_type);
  const page = Math.max(1, Number(q.page) || 1);
  const limit = Math.max(1, Number(q.limit) || 20);
  return ok({ list: rows.slice((page - 1) * limit, page * limit), count: rows.length });
}

const TAKE_TITLE = (d: StoreData) => [
  { className: 'el-icon-s-order', count: d.takes.length, field: '单', name: '核销订单数' },
  { className: 'el-icon-s-finance', count: d.takes.reduce((s, r) => s + Number(r.pay_price), 0).toFixed(2), field: '元', name: '核销金额' },
  { className: 'el-icon-s-goods', count: d.takes.length, field: '件', name: '核销商品数' },
];

function board(q: Record<string, string>, d: StoreData): Reply {
  if (q.page !== '1' || q.limit !== '100') throw new BadRequest(400, 'the board asks page 1 of 100');
  if (q.order_type !== '4') throw new BadRequest(400, 'order_type must be 4');
  if (!/^\d{4}-\d{2}-\d{2}$/.test(q.reservation_date ?? '')) throw new BadRequest(400, 'reservation_date must be YYYY-MM-DD');
  if (!Object.keys(q).some((k) => k === 'reservation_status[]' || k === 'reservation_status')) throw new BadRequest(400, 'reservation_status is required');
  let staff = d.staff;
  if (q.staff_id) staff = staff.filter((s) => str(s.staffs_id) === q.staff_id);
  let orders = d.bookings;
  if (q.service_type) orders = orders.filter((o) => str(o.order_type) === (q.service_type === '1' ? '1' : '0'));
  if (q.reservation_keyword) orders = orders.filter((o) => str(o.real_name).includes(q.reservation_keyword));
  const list = staff.map((s) => ({ ...s, orders: orders.filter((o) => o.staff_id === s.staffs_id) }));
  return ok({ list, count: list.reduce((n, s) => n + s.orders.length, 0) });
}

const SWITCHES = ['enable_assigned', 'enable_checkin', 'enable_trace', 'enable_tostore_assigned'];

function saveReservation(req: Req, d: StoreData): Reply {
  const b = expectBody(req, 'json');
  for (const k of SWITCHES) if (b[k] !== '0' && b[k] !== '1') return fail(400, `${k} must be "0" or "1"`);
  if (!Array.isArray(b.region) || b.region.some((r) => typeof r !== 'string')) return fail(400, 'region must be a list of names');
  if (!Array.isArray(b.fence)) return fail(400, 'fence must be a list');
  if (![1, 2, 3].includes(Number(b.range_type))) return fail(400, 'range_type must be 1, 2 or 3');
  d.reservation = { ...b };
  return ok(null, '保存成功');
}

type Route = { method: string; pattern: RegExp; run(req: Req, d: StoreData): Reply };
const ROUTES: Route[] = [
  { method: 'GET', pattern: /^order\/takelst$/, run: (q, d) => takeList(q.query, d) },
  { method: 'GET', pattern: /^order\/take_title$/, run: (_q, d) => ok(TAKE_TITLE(d)) },
  { method: 'GET', pattern: /^order\/reservation\/service\/list$/, run: (q, d) => board(q.query, d) },
  { method: 'GET', pattern: /^product\/config$/, run: (_q, d) => ok({ reservation: d.reservation }) },
  { method: 'POST', pattern: /^product\/config\/reservation$/, run: saveReservation },
  { method: 'GET', pattern: /^product\/form\/select$/, run: (_q, d) => ok(d.forms) },
];

export function orderServicesRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  if (!req.path.startsWith('/api/workbench/')) return null;
  const tail = req.path.slice('/api/workbench/'.length);
  const r = ROUTES.find((x) => x.method === req.method && x.pattern.test(tail));
  return r ? authed((q) => r.run(q, dataOf(state, queryStore(q)))) : null;
}
