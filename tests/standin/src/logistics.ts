// The logistics family (WorkbenchApi expr/..., shipping/..., delivery/...):
// express companies with their monthly-account credentials, freight templates,
// delivery points, same-city delivery orders and the delivery settings.
// JSON bodies except the switch, status and cancel posts and the settings
// update (form-encoded); `mer_id` in the query.
//
// Seed data for store 101: 4 express companies (顺丰 needs account, password
// and outlet; 京东 only an account); 2 freight templates (the first default);
// 2 delivery points; 3 delivery orders (one cancelled with a reason); delivery
// settings with merchant delivery and one distance stair. Others start empty.
import { fail, ok, type Reply, type Req } from './http.ts';
import { expectBody } from './backoffice.ts';
import { now, workbenchFamily, type StoreRoute } from './perStore.ts';

type Rec = Record<string, unknown>;

interface StoreData {
  express: Rec[]; partners: Record<string, Rec>; shipping: Rec[]; stations: Rec[]; orders: Rec[]; basic: Rec; fees: Rec | null; next: number;
}

function seed(merId: number): StoreData {
  if (merId !== 101) return { express: [], partners: {}, shipping: [], stations: [], orders: [], basic: { mer_delivery_type: [] }, fees: null, next: 1 };
  const station = (id: number, name: string, city: number, take: number): Rec => ({
    station_id: id, station_name: name, contact_name: `联系人${id}`, phone: `1370000000${id}`, station_address: `深圳市南山区${name}`,
    lng: 113.93, lat: 22.53, business_date: [1, 2, 3, 4, 5], business_time_start: '09:00', business_time_end: '21:00',
    switch_city: city, switch_take: take, status: 1, type: 0,
  });
  return {
    express: [
      { id: 1, name: '顺丰速运', code: 'SF', mer_status: 1, partner_id: 1, partner_key: 1, net: 1 },
      { id: 2, name: '京东物流', code: 'JD', mer_status: 1, partner_id: 1, partner_key: 0, net: 0 },
      { id: 3, name: '圆通速递', code: 'YTO', mer_status: 0, partner_id: 0, partner_key: 0, net: 0 },
      { id: 4, name: '中通快递', code: 'ZTO', mer_status: 1, partner_id: 0, partner_key: 0, net: 0 },
    ],
    partners: { 1: { account: 'SF-0001', key: 'stored-secret', net_name: '南山网点' } },
    shipping: [
      { shipping_template_id: 1, name: '全国包邮', type: 0, info: '默认全国包邮', sort: 0, appoint: 0, undelivery: 0, is_default: 1, create_time: '2024-05-01 10:00:00',
        region: [{ city_ids: [], city_id: [], first: 1, first_price: 0, continue: 1, continue_price: 0 }], free: [], undelives: { city_ids: [], city_id: [] } },
      { shipping_template_id: 2, name: '按重量', type: 1, info: '按重量计费', sort: 1, appoint: 1, undelivery: 1, is_default: 0, create_time: '2024-05-02 10:00:00',
        region: [{ city_ids: [], city_id: [], first: 1, first_price: 8, continue: 1, continue_price: 2 }, { city_ids: [[1, 11]], city_id: [11], first: 1, first_price: 6, continue: 1, continue_price: 1 }],
        free: [{ city_ids: [[2, 21]], city_id: [21], number: 2, price: 99 }], undelives: { city_ids: [[2]], city_id: [2] } },
    ],
    stations: [station(1, '科技园店', 1, 1), station(2, '海岸城店', 0, 1)],
    orders: [
      { id: 1, station: { station_name: '科技园店', station_address: '深圳市南山区科技园店' }, order_sn: 'DD0001', storeOrder: { order_sn: 'wx20240001' }, to_address: '深圳市南山区1号', station_type: 0, status: 0, reason: '', distance: '2.1km', service_fee: '6', create_time: '2024-05-03 10:00:00', mark: '' },
      { id: 2, station: { station_name: '科技园店', station_address: '深圳市南山区科技园店' }, order_sn: 'DD0002', storeOrder: { order_sn: 'wx20240002' }, to_address: '深圳市南山区2号', station_type: 1, status: 3, reason: '', distance: '3.5km', service_fee: '8.5', create_time: '2024-05-03 11:00:00', mark: '轻放' },
      { id: 3, station: { station_name: '海岸城店', station_address: '深圳市南山区海岸城店' }, order_sn: 'DD0003', storeOrder: { order_sn: 'wx20240003' }, to_address: '深圳市南山区3号', station_type: 2, status: -1, reason: '顾客取消', distance: '1km', service_fee: '5', create_time: '2024-05-02 09:00:00', mark: '' },
    ],
    basic: { mer_delivery_type: [0], mer_delivery_order_status: 1, dada_app_key: '', dada_app_sercret: '', dada_source_id: '', uupt_appkey: '', uupt_app_id: '', uupt_open_id: '' },
    fees: {
      delivery_config_id: 7, min_delivery_amount: '20', base_shipping_fee: '5', free_shipping_amount: '99', is_premium_stack_enabled: 1, delivery_time_type: 1, selectable_days: 7,
      delivery_prompt: '', commission_rate: '10',
      distance_premium_config: { level_first: { lt_distance: 3 }, level_stairs: [{ start_distance: 3, end_distance: 5, add_distance: 1, add_amount: 1 }], level_last: { gt_distance: 5, add_distance: 1, add_amount: 2 } },
      weight_premium_config: { level_first: { lt_weight: 5 }, level_stairs: [], level_last: { gt_weight: 5, add_weight: 1, add_amount: 1 } },
    },
    next: 10,
  };
}

const str = (v: unknown) => (v === undefined || v === null ? '' : String(v).trim());
function page(req: Req, rows: Rec[], limit: number): Reply {
  if (req.query.limit !== String(limit)) return fail(400, `limit must be ${limit}`);
  const p = Math.max(1, Number(req.query.page) || 1);
  return ok({ list: rows.slice((p - 1) * limit, p * limit), count: rows.length });
}
const byId = (rows: Rec[], key: string, id: number) => rows.find((r) => Number(r[key]) === id);

function checkTemplate(b: Rec): string | null {
  if (!str(b.name)) return '请输入模板名称';
  if (str(b.info).length < 3) return '运费说明至少3个字';
  if (!Array.isArray(b.region) || b.region.length === 0) return 'region must be a non-empty list';
  for (const r of [...(b.region as Rec[]), ...(Array.isArray(b.free) ? (b.free as Rec[]) : [])]) {
    const paths = Array.isArray(r.city_ids) ? (r.city_ids as unknown[]) : null;
    if (!paths || !Array.isArray(r.city_id)) return 'each row needs city_ids and city_id lists';
    const last = paths.map((p) => (Array.isArray(p) ? p[p.length - 1] : undefined));
    if (JSON.stringify(last) !== JSON.stringify(r.city_id)) return 'city_id must be the last id of each path';
  }
  const und = b.undelives as Rec | undefined;
  if (!und || !Array.isArray(und.city_id)) return 'undelives.city_id must be a list';
  return null;
}

function saveStation(req: Req, d: StoreData, id: number): Reply {
  const b = expectBody(req, 'json');
  if (typeof b.lng !== 'number' || typeof b.lat !== 'number') return fail(400, 'lng and lat must be numbers');
  for (const k of ['switch_city', 'switch_take', 'status']) if (b[k] !== 0 && b[k] !== 1) return fail(400, `${k} must be 0 or 1`);
  if (!Array.isArray(b.business_date)) return fail(400, 'business_date must be a list');
  if (!str(b.station_name)) return fail(400, '请输入提货点名称');
  if (id) {
    const s = byId(d.stations, 'station_id', id);
    if (!s) return fail(400, '提货点不存在');
    Object.assign(s, b, { station_id: id });
  } else d.stations.unshift({ ...b, station_id: d.next++ });
  return ok(null);
}

const FEE_KEYS = ['min_delivery_amount', 'base_shipping_fee', 'free_shipping_amount'];

type Route = StoreRoute<StoreData, [number]>;
const ROUTES: Route[] = [
  {
    method: 'GET', pattern: /^expr\/lst$/,
    run: (req, d) => page(req, d.express.filter((e) => !req.query.keyword || `${str(e.name)}${str(e.code)}`.includes(req.query.keyword)), 15),
  },
  {
    method: 'POST', pattern: /^expr\/changeMerStatus\/(\d+)$/, run: (req, d, id) => {
      const b = expectBody(req, 'form');
      const e = byId(d.express, 'id', id);
      if (!e) return fail(400, '物流公司不存在');
      if (b.mer_status !== '0' && b.mer_status !== '1') return fail(400, 'mer_status must be 0 or 1');
      e.mer_status = Number(b.mer_status);
      return ok(null);
    },
  },
  { method: 'GET', pattern: /^expr\/partner\/(\d+)\/form$/, run: (_req, d, id) => ok({ form_value: d.partners[id] ?? {} }) },
  {
    method: 'POST', pattern: /^expr\/partner\/(\d+)$/, run: (req, d, id) => {
      const b = expectBody(req, 'json');
      const e = byId(d.express, 'id', id);
      if (!e) return fail(400, '物流公司不存在');
      const allowed = [['account', 'partner_id'], ['key', 'partner_key'], ['net_name', 'net']];
      for (const [k, flag] of allowed) {
        if (Number(e[flag]) === 1 && !str(b[k])) return fail(400, `${k} is required`);
        if (Number(e[flag]) !== 1 && b[k] !== undefined) return fail(400, `${k} is not used by this company`);
      }
      d.partners[id] = { ...d.partners[id], ...b };
      return ok(null);
    },
  },
  { method: 'GET', pattern: /^shipping\/lst$/, run: (req, d) => page(req, d.shipping.filter((s) => !req.query.name || str(s.name).includes(req.query.name)), 15) },
  {
    method: 'GET', pattern: /^shipping\/setDefault\/(\d+)$/, run: (_req, d, id) => {
      if (!byId(d.shipping, 'shipping_template_id', id)) return fail(400, '模板不存在');
      for (const s of d.shipping) s.is_default = Number(s.shipping_template_id) === id ? 1 : 0;
      return ok(null);
    },
  },
  { method: 'DELETE', pattern: /^shipping\/delete\/(\d+)$/, run: (_req, d, id) => { d.shipping = d.shipping.filter((s) => Number(s.shipping_template_id) !== id); return ok(null); } },
  { method: 'GET', pattern: /^shipping\/detail\/(\d+)$/, run: (_req, d, id) => { const s = byId(d.shipping, 'shipping_template_id', id); return s ? ok(s) : fail(400, '模板不存在'); } },
  {
    method: 'POST', pattern: /^shipping\/create$/, run: (req, d) => {
      const b = expectBody(req, 'json');
      const err = checkTemplate(b);
      if (err) return fail(400, err);
      d.shipping.unshift({ ...b, shipping_template_id: d.next++, is_default: 0, create_time: now(), undelives: { ...(b.undelives as Rec) } });
      return ok(null);
    },
  },
  {
    method: 'POST', pattern: /^shipping\/update\/(\d+)$/, run: (req, d, id) => {
      const b = expectBody(req, 'json');
      const err = checkTemplate(b);
      if (err) return fail(400, err);
      const s = byId(d.shipping, 'shipping_template_id', id);
      if (!s) return fail(400, '模板不存在');
      Object.assign(s, b);
      return ok(null);
    },
  },
  {
    method: 'GET', pattern: /^delivery\/station\/lst$/, run: (req, d) => {
      const q = req.query;
      let rows = d.stations;
      for (const k of ['station_name', 'contact_name', 'phone', 'station_address']) if (q[k]) rows = rows.filter((s) => str(s[k]).includes(q[k]));
      if (q.swtich_type === '1') rows = rows.filter((s) => s.switch_city === 1);
      if (q.swtich_type === '2') rows = rows.filter((s) => s.switch_take === 1);
      return page(req, rows, 20);
    },
  },
  { method: 'GET', pattern: /^delivery\/station\/options$/, run: (_req, d) => ok(d.stations.map((s) => ({ value: s.station_id, label: s.station_name }))) },
  { method: 'GET', pattern: /^delivery\/station\/detail\/(\d+)$/, run: (_req, d, id) => { const s = byId(d.stations, 'station_id', id); return s ? ok(s) : fail(400, '提货点不存在'); } },
  { method: 'POST', pattern: /^delivery\/station\/create$/, run: (req, d) => saveStation(req, d, 0) },
  { method: 'POST', pattern: /^delivery\/station\/update\/(\d+)$/, run: (req, d, id) => saveStation(req, d, id) },
  {
    method: 'POST', pattern: /^delivery\/station\/status\/(\d+)$/, run: (req, d, id) => {
      const b = expectBody(req, 'form');
      const s = byId(d.stations, 'station_id', id);
      if (!s) return fail(400, '提货点不存在');
      if (b.status !== '0' && b.status !== '1') return fail(400, 'status must be 0 or 1');
      s.status = Number(b.status);
      return ok(null);
    },
  },
  { method: 'DELETE', pattern: /^delivery\/station\/delete\/(\d+)$/, run: (_req, d, id) => { d.stations = d.stations.filter((s) => Number(s.station_id) !== id); return ok(null); } },
  {
    method: 'GET', pattern: /^delivery\/order\/lst$/, run: (req, d) => {
      const q = req.query;
      if (q.date && !/^\d{4}\/\d{2}\/\d{2}-\d{4}\/\d{2}\/\d{2}$/.test(q.date)) return fail(400, 'date must be YYYY/MM/DD-YYYY/MM/DD');
      let rows = d.orders;
      if (q.status !== undefined && q.status !== '') rows = rows.filter((o) => String(o.status) === q.status);
      if (q.keyword) rows = rows.filter((o) => str(o.order_sn).includes(q.keyword));
      if (q.order_sn) rows = rows.filter((o) => str((o.storeOrder as Rec).order_sn).includes(q.order_sn));
      if (q.station_id) rows = rows.filter((o) => str((o.station as Rec).station_name) === str(byId(d.stations, 'station_id', Number(q.station_id))?.station_name));
      return page(req, rows, 20);
    },
  },
  {
    method: 'POST', pattern: /^delivery\/order\/cancel\/(\d+)$/, run: (req, d, id) => {
      const b = expectBody(req, 'form');
      const o = byId(d.orders, 'id', id);
      if (!o) return fail(400, '配送单不存在');
      if (!str(b.reason)) return fail(400, '取消理由不能为空');
      if (o.status === -1) return fail(400, '配送单已取消');
      Object.assign(o, { status: -1, reason: str(b.reason) });
      return ok(null);
    },
  },
  { method: 'GET', pattern: /^delivery\/config\/settings$/, run: (_req, d) => ok({ basicSettings: d.basic, deliverySettings: d.fees ?? [] }) },
  {
    method: 'POST', pattern: /^delivery\/config\/update\/(\d+)$/, run: (req, d) => {
      const b = expectBody(req, 'form');
      const types = Object.keys(b).some((k) => k.startsWith('mer_delivery_type'));
      if (!types) return fail(400, 'mer_delivery_type is required');
      for (const k of FEE_KEYS) if (!str(b[k])) return fail(400, `${k} is required`);
      if (b.is_premium_stack_enabled !== '0' && b.is_premium_stack_enabled !== '1') return fail(400, 'is_premium_stack_enabled must be 0 or 1');
      d.basic = { ...d.basic, ...b };
      d.fees = { ...(d.fees ?? {}), ...b };
      return ok(null);
    },
  },
];

export const logisticsRoute = workbenchFamily(ROUTES, seed, (m): [number] => [Number(m[1] ?? 0)]);
