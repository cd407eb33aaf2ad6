// The distribution family (PromoterApi under /mer/): promoters, orders, the
// commission ledger, levels with rule fields, privileges, posters, gift-bag
// products, settings and agreements. Every post is a flat form body; the
// picture upload is multipart and answers the picture's `src`.
//
// Seed data (store 101): two promoters (one second level), an order, two ledger
// entries, a level, a privilege, a poster, a gift bag and a plain product, the
// settings and an empty agreement. Other stores start empty.
// POST /__standin/reset restores it.
import { fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody, queryStore } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { type Authed, storeFamily } from './perStore.ts';

type Rec = Record<string, unknown>;

interface StoreData {
  promoters: Rec[]; orders: Rec[]; bill: Rec[]; levels: Rec[]; privileges: Rec[]; posters: Rec[]; products: Rec[]; settings: Rec; agreements: Record<string, string>; next: number;
}

const T0 = '2024-05-01 10:00:00';
const RULE_FIELDS = { spread_num: '推广人数', pay_num: '消费次数', pay_money: '消费金额' };

function seed(merId: number): StoreData {
  const empty: StoreData = { promoters: [], orders: [], bill: [], levels: [], privileges: [], posters: [], products: [], settings: {}, agreements: {}, next: 1 };
  if (merId !== 101) return empty;
  return {
    promoters: [
      { uid: 7, avatar: '', nickname: '小明', phone: '13800000007', spread_uid: 0, team_role: 1, sub_count: 1, commission: '12.00', create_time: T0 },
      { uid: 8, avatar: '', nickname: '', phone: '', spread_uid: 7, team_role: 0, sub_count: 0, commission: '0.00', create_time: T0 },
    ],
    orders: [{ order_sn: 'wx3001', uid: 9, user_avatar: '', user_nickname: '王五', pay_price: '99.00', spread_nickname: '小明', extension_one: '9.90', top_nickname: '', extension_two: '0.00', pay_time: T0 }],
    bill: [
      { id: 1, create_time: T0, uid: 7, avatar: '', nickname: '小明', phone: '13800000007', type: 'order_one', number: '9.90', mark: '订单 wx3001 一级佣金', link_id: 'wx3001' },
      { id: 2, create_time: T0, uid: 7, avatar: '', nickname: '小明', phone: '13800000007', type: 'order_team', number: '2.10', mark: '本月团队奖励', link_id: '' },
    ],
    levels: [{ id: 1, name: '金牌推广员', level: 2, icon: '', rule: { spread_num: 10, pay_num: 0, pay_money: 0 }, extension_one: 5, extension_two: 2, sort: 1, status: 1, user_num: 1 }],
    privileges: [{ privilege_id: 1, name: '专属客服', priv_desc: '一对一专属服务', sort: 0 }],
    posters: [{ id: 1, title: '开店有礼', bg_image: '', slogan: '扫码成为推广员', avatar_show: 1, nickname_show: 1, qr_show: 1, text_color: '#333333', sort: 0, is_default: 1, status: 1 }],
    products: [
      { product_id: 11, image: '', store_name: '小米粥礼包', price: '99.00', stock: 10, sales: 2, is_gift_bag: 1, create_time: T0 },
      { product_id: 12, image: '', store_name: '红枣糕', price: '18.00', stock: 20, sales: 3, is_gift_bag: 0, create_time: T0 },
    ],
    settings: { is_open: 1, mode: 1, is_self_buy: 0, level1_rate: 10, level2_rate: 5, team_rate: 0, extract_money: '', lock_brokerage_timer: '' },
    agreements: { commission: '', retail: '' },
    next: 100,
  };
}


const has = (q: Record<string, string>, k: string) => q[k] !== undefined && q[k] !== '';
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v).trim());
const inRange = (v: unknown, lo: number, hi: number) => Number.isInteger(Number(v)) && Number(v) >= lo && Number(v) <= hi;

function paged(req: Req, rows: Rec[], extra: Rec = {}): Reply {
  const page = Math.max(1, Number(req.query.page) || 1);
  const limit = Math.max(1, Number(req.query.limit) || 20);
  return ok({ list: rows.slice((page - 1) * limit, page * limit), count: rows.length, ...extra });
}

function readLevel(req: Req): Rec | string {
  const b = expectBody(req, 'flat');
  if (!text(b.name)) return '请输入等级名称';
  if (!inRange(b.level, 1, 100)) return 'level must be 1 to 100';
  for (const k of ['extension_one', 'extension_two', 'sort']) if (!inRange(b[k], 0, 100)) return `${k} must be 0 to 100`;
  let rule: Rec;
  try {
    rule = JSON.parse(String(b.rule ?? '{}'));
  } catch {
    return 'rule must be a record as JSON text';
  }
  if (Object.values(rule).some((v) => !inRange(v, 0, 100))) return 'rule values must be 0 to 100';
  return { name: text(b.name), level: Number(b.level), icon: text(b.icon), rule, extension_one: Number(b.extension_one), extension_two: Number(b.extension_two), sort: Number(b.sort), status: Number(b.status) === 1 ? 1 : 0 };
}

function readPoster(req: Req): Rec | string {
  const b = expectBody(req, 'flat');
  if (!text(b.title)) return '请输入海报名称';
  const out: Rec = { title: text(b.title), bg_image: text(b.bg_image), slogan: text(b.slogan), text_color: text(b.text_color) || '#333333', sort: Number(b.sort) || 0, status: 1 };
  for (const k of ['avatar_show', 'nickname_show', 'qr_show', 'is_default']) out[k] = Number(b[k]) === 1 ? 1 : 0;
  return out;
}

type Route = { method: string; pattern: RegExp; run(req: Req, d: StoreData, id: string): Reply };

const byId = (rows: Rec[], key: string, id: string) => rows.find((r) => String(r[key]) === id);
const remove = (d: StoreData, name: 'levels' | 'privileges' | 'posters', key: string, id: string): Reply => {
  const i = d[name].findIndex((r) => String(r[key]) === id);
  if (i < 0) return fail(400, '数据不存在');
  d[name].splice(i, 1);
  return ok(null, '删除成功');
};

const ROUTES: Route[] = [
  {
    method: 'GET', pattern: /^promoter\/lst$/, run: (req, d) => {
      const level = Number(req.query.level ?? 0);
      return paged(req, d.promoters.filter((p) => (level === 0 || (level === 2 ? Number(p.spread_uid) > 0 : Number(p.spread_uid) === 0))
        && (!has(req.query, 'keyword') || `${p.nickname}${p.phone}`.includes(req.query.keyword))));
    },
  },
  { method: 'GET', pattern: /^promoter\/count$/, run: (_q, d) => ok({ total: d.promoters.length, teamCount: d.promoters.filter((p) => Number(p.team_role) > 0).length, commission: '12.00' }) },
  {
    method: 'POST', pattern: /^promoter\/set_team_role$/, run: (req, d) => {
      const b = expectBody(req, 'flat');
      const p = byId(d.promoters, 'uid', text(b.uid));
      if (!p) return fail(400, '推广员不存在');
      if (!inRange(b.team_role, 0, 3)) return fail(400, 'team_role must be 0 to 3');
      p.team_role = Number(b.team_role);
      return ok(null, '设置成功');
    },
  },
  { method: 'GET', pattern: /^promoter\/order$/, run: (req, d) => paged(req, d.orders.filter((o) => !has(req.query, 'keyword') || `${o.order_sn}${o.user_nickname}`.includes(req.query.keyword))) },
  {
    method: 'GET', pattern: /^promoter\/bill$/, run: (req, d) => paged(req, d.bill.filter((b) => (!has(req.query, 'type') || b.type === req.query.type) && (!has(req.query, 'keyword') || `${b.nickname}${b.phone}${b.mark}`.includes(req.query.keyword))),
      { total: d.bill.reduce((s, b) => s + Number(b.number), 0).toFixed(2) }),
  },
  { method: 'GET', pattern: /^agreement\/(commission|retail)$/, run: (_q, d, key) => ok({ content: d.agreements[key] ?? '' }) },
  {
    method: 'POST', pattern: /^agreement\/(commission|retail)$/, run: (req, d, key) => {
      const b = expectBody(req, 'flat');
      if (typeof b.content !== 'string' || b.content.length > 5000) return fail(400, 'content must be text of at most 5000 characters');
      d.agreements[key] = b.content;
      return ok(null, '保存成功');
    },
  },
  { method: 'GET', pattern: /^brokerage$/, run: (_q, d) => ok(d.settings) },
  {
    method: 'POST', pattern: /^brokerage$/, run: (req, d) => {
      const b = expectBody(req, 'flat');
      for (const k of ['level1_rate', 'level2_rate', 'team_rate']) if (!inRange(b[k], 0, 100)) return fail(400, `${k} must be 0 to 100`);
      d.settings = { is_open: Number(b.is_open) === 1 ? 1 : 0, mode: Number(b.mode) === 2 ? 2 : 1, is_self_buy: Number(b.is_self_buy) === 1 ? 1 : 0, level1_rate: Number(b.level1_rate), level2_rate: Number(b.level2_rate), team_rate: Number(b.team_rate), extract_money: text(b.extract_money), lock_brokerage_timer: text(b.lock_brokerage_timer) };
      return ok(null, '保存成功');
    },
  },
  { method: 'GET', pattern: /^brokerage_level\/rule_fields$/, run: () => ok(RULE_FIELDS) },
  { method: 'GET', pattern: /^brokerage_level\/lst$/, run: (req, d) => paged(req, d.levels) },
  { method: 'GET', pattern: /^brokerage_level\/detail\/(\d+)$/, run: (_q, d, id) => { const l = byId(d.levels, 'id', id); return l ? ok(l) : fail(400, '等级不存在'); } },
  {
    method: 'POST', pattern: /^brokerage_level\/create$/, run: (req, d) => {
      const l = readLevel(req);
      if (typeof l === 'string') return fail(400, l);
      if (d.levels.some((x) => x.level === l.level)) return fail(400, '等级号已存在');
      d.levels.push({ ...l, id: d.next++, user_num: 0 });
      return ok(null, '保存成功');
    },
  },
  {
    method: 'POST', pattern: /^brokerage_level\/update\/(\d+)$/, run: (req, d, id) => {
      const row = byId(d.levels, 'id', id);
      if (!row) return fail(400, '等级不存在');
      const l = readLevel(req);
      if (typeof l === 'string') return fail(400, l);
      if (d.levels.some((x) => x !== row && x.level === l.level)) return fail(400, '等级号已存在');
      Object.assign(row, l);
      return ok(null, '保存成功');
    },
  },
  { method: 'DELETE', pattern: /^brokerage_level\/delete\/(\d+)$/, run: (_q, d, id) => remove(d, 'levels', 'id', id) },
  {
    method: 'GET', pattern: /^store\/product\/lst$/, run: (req, d) => {
      const g = req.query.is_gift_bag;
      if (g !== '0' && g !== '1') return fail(400, 'is_gift_bag must be 0 or 1');
      return paged(req, d.products.filter((p) => String(p.is_gift_bag) === g && (!has(req.query, 'keyword') || String(p.store_name).includes(req.query.keyword))));
    },
  },
  {
    method: 'POST', pattern: /^store\/product\/set_gift_bag\/(\d+)$/, run: (req, d, id) => {
      const b = expectBody(req, 'flat');
      const p = byId(d.products, 'product_id', id);
      if (!p) return fail(400, '商品不存在');
      if (b.is_gift_bag !== '0' && b.is_gift_bag !== '1') return fail(400, 'is_gift_bag must be 0 or 1');
      p.is_gift_bag = Number(b.is_gift_bag);
      return ok(null, '操作成功');
    },
  },
  { method: 'GET', pattern: /^brokerage_poster\/lst$/, run: (req, d) => paged(req, d.posters) },
  {
    method: 'POST', pattern: /^brokerage_poster\/create$/, run: (req, d) => {
      const p = readPoster(req);
      if (typeof p === 'string') return fail(400, p);
      if (p.is_default === 1) d.posters.forEach((x) => (x.is_default = 0));
      d.posters.push({ ...p, id: d.next++ });
      return ok(null, '保存成功');
    },
  },
  {
    method: 'POST', pattern: /^brokerage_poster\/update\/(\d+)$/, run: (req, d, id) => {
      const row = byId(d.posters, 'id', id);
      if (!row) return fail(400, '海报不存在');
      const p = readPoster(req);
      if (typeof p === 'string') return fail(400, p);
      if (p.is_default === 1) d.posters.forEach((x) => (x.is_default = 0));
      Object.assign(row, p);
      return ok(null, '保存成功');
    },
  },
  {
    method: 'POST', pattern: /^brokerage_poster\/set_default\/(\d+)$/, run: (_q, d, id) => {
      const row = byId(d.posters, 'id', id);
      if (!row) return fail(400, '海报不存在');
      d.posters.forEach((x) => (x.is_default = x === row ? 1 : 0));
      return ok(null, '设置成功');
    },
  },
  { method: 'DELETE', pattern: /^brokerage_poster\/delete\/(\d+)$/, run: (_q, d, id) => remove(d, 'posters', 'id', id) },
  { method: 'GET', pattern: /^brokerage_privilege\/lst$/, run: (req, d) => paged(req, d.privileges) },
  {
    method: 'POST', pattern: /^brokerage_privilege\/(create|update\/\d+)$/, run: (req, d, which) => {
      const b = expectBody(req, 'flat');
      if (!text(b.name)) return fail(400, '请输入特权名称');
      const rec = { name: text(b.name).slice(0, 64), priv_desc: text(b.priv_desc).slice(0, 255), sort: Number(b.sort) || 0 };
      if (which === 'create') d.privileges.push({ ...rec, privilege_id: d.next++ });
      else {
        const row = byId(d.privileges, 'privilege_id', which.split('/')[1]);
        if (!row) return fail(400, '特权不存在');
        Object.assign(row, rec);
      }
      return ok(null, '保存成功');
    },
  },
  { method: 'DELETE', pattern: /^brokerage_privilege\/delete\/(\d+)$/, run: (_q, d, id) => remove(d, 'privileges', 'privilege_id', id) },
  {
    method: 'POST', pattern: /^upload\/image\/0\/file$/, run: (req) => {
      expectBody(req, 'multipart');
      return ok({ src: 'https://img.example/upload/picture.png' });
    },
  },
];


const family = storeFamily('/mer/', ROUTES, seed, (m): [string] => [m[1] ?? '']);

/** The handler of a PromoterApi call, or null when the path is not one of these. */
export function promoterRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  return family(state, authed, req);
}
