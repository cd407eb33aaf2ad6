// The order-on-behalf family (WorkbenchApi behalf/...): the store's catalogue,
// member search and addresses, a server cart per owner (a member's uid, or a
// walk-in's `tourist_unique_key` with uid 0), the order check and the create,
// which adds an offline-paid order to the order family. JSON bodies only.
//
// Seed data for store 101: two categories, three products (one with two specs),
// the member 小王 (uid 7) with one address.
import { fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody, queryStore } from './backoffice.ts';
import { newOrder, ordersOf } from './orders.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { perStoreTable } from './perStore.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;
type Rec = Record<string, unknown>;

const CATEGORIES = [{ store_category_id: 1, cate_name: '茶叶' }, { store_category_id: 2, cate_name: '茶具' }];
const PRODUCTS = [
  { product_id: 11, store_name: '龙井', image: '', stock: 50, price: '88.00', cate: 1, attrs: [{ attrValue: '100g', unique: 'u11a', price: '88.00' }, { attrValue: '250g', unique: 'u11b', price: '198.00' }] },
  { product_id: 12, store_name: '普洱', image: '', stock: 20, price: '120.00', cate: 1, attrs: [{ attrValue: '默认', unique: 'u12', price: '120.00' }] },
  { product_id: 13, store_name: '茶杯', image: '', stock: 100, price: '15.00', cate: 2, attrs: [{ attrValue: '默认', unique: 'u13', price: '15.00' }] },
];
const MEMBERS = [{ uid: 7, nickname: '小王', phone: '13900000007' }];
const ADDRESSES = [{ address_id: 70, uid: 7, real_name: '王小明', phone: '13900000007', detail: '深圳市南山区1号' }];

interface Line { cart_id: number; owner: string; product_id: number; unique: string; cart_num: number }
interface Check { key: string; owner: string; cart_ids: number[]; pay_price: string }
interface Data { lines: Line[]; checks: Check[]; next: number }

const storesOf = perStoreTable<Data>();
function dataOf(state: StandinState, merId: number): Data {
  const m = storesOf(state);
  let d = m.get(merId);
  if (!d) m.set(merId, (d = { lines: [], checks: [], next: 1 }));
  return d;
}

/** The cart owner of a call: a member by uid, or a walk-in by its key. */
function ownerOf(src: Rec): string | Reply {
  const uid = Number(src.uid ?? 0);
  const key = typeof src.tourist_unique_key === 'string' ? src.tourist_unique_key : '';
  if (uid > 0) return `u${uid}`;
  if (!/^tk_\d+$/.test(key)) return fail(400, '散客需要 tourist_unique_key');
  return key;
}

const product = (id: number) => PRODUCTS.find((p) => p.product_id === id);
const lineView = (l: Line) => {
  const p = product(l.product_id)!;
  const a = p.attrs.find((x) => x.unique === l.unique) ?? p.attrs[0];
  return { cart_id: l.cart_id, cart_num: l.cart_num, productAttr: { image: '', sku: a.attrValue, price: a.price }, product: { store_name: p.store_name, image: p.image, price: p.price } };
};
const priceOf = (l: Line) => Number(lineView(l).productAttr.price) * l.cart_num;

type Route = { method: string; pattern: RegExp; run(req: Req, d: Data, id: string, state: StandinState, merId: number): Reply };

const withOwner = (src: Rec, f: (owner: string) => Reply): Reply => { const o = ownerOf(src); return typeof o === 'string' ? f(o) : o; };

const ROUTES: Route[] = [
  { method: 'GET', pattern: /^productCategory$/, run: () => ok(CATEGORIES) },
  {
    method: 'GET', pattern: /^productList$/, run: (q) => {
      const { page = '1', limit = '12', mer_cate_id: cate = '', search = '' } = q.query;
      const rows = PRODUCTS.filter((p) => (!cate || String(p.cate) === cate) && (!search || p.store_name.includes(search) || String(p.product_id) === search));
      const n = Number(limit) || 12;
      return ok({ list: rows.slice((Number(page) - 1) * n, Number(page) * n).map(({ attrs: _a, cate: _c, ...p }) => p), count: rows.length });
    },
  },
  {
    method: 'GET', pattern: /^productDetail\/(\d+)$/, run: (_q, _d, id) => {
      const p = product(Number(id));
      return p ? ok({ image: p.image, price: p.price, attrs: [{ attrName: '规格', attrValueArr: p.attrs }], attrValue: p.attrs.map((a) => ({ unique: a.unique })) }) : fail(400, '商品不存在');
    },
  },
  { method: 'GET', pattern: /^userQuery$/, run: (q) => ok({ list: MEMBERS.filter((m) => m.nickname.includes(q.query.search ?? '') || m.phone.includes(q.query.search ?? '')) }) },
  { method: 'GET', pattern: /^userAddressList$/, run: (q) => ok({ list: ADDRESSES.filter((a) => String(a.uid) === q.query.uid) }) },
  { method: 'GET', pattern: /^cartList$/, run: (q, d) => withOwner(q.query, (owner) => ok({ list: d.lines.filter((l) => l.owner === owner).map(lineView) })) },
  {
    method: 'POST', pattern: /^cartCreate$/, run: (q, d) => {
      const b = expectBody(q, 'json');
      return withOwner(b, (owner) => {
        const p = product(Number(b.product_id));
        if (!p) return fail(400, '商品不存在');
        const num = Number(b.cart_num);
        if (!Number.isInteger(num) || num < 1) return fail(400, 'cart_num must be at least 1');
        const unique = String(b.product_attr_unique ?? '') || p.attrs[0].unique;
        const same = d.lines.find((l) => l.owner === owner && l.unique === unique);
        if (same) same.cart_num += num;
        else d.lines.push({ cart_id: d.next++, owner, product_id: p.product_id, unique, cart_num: num });
        return ok(null);
      });
    },
  },
  {
    method: 'POST', pattern: /^cartChange\/(\d+)$/, run: (q, d, id) => {
      const b = expectBody(q, 'json');
      return withOwner(b, (owner) => {
        const l = d.lines.find((x) => String(x.cart_id) === id && x.owner === owner);
        if (!l) return fail(400, '购物车商品不存在');
        const num = Number(b.cart_num);
        if (!Number.isInteger(num) || num < 1) return fail(400, 'cart_num must be at least 1');
        l.cart_num = num;
        return ok(null);
      });
    },
  },
  { method: 'DELETE', pattern: /^cartDelete\/(\d+)$/, run: (_q, d, id) => { d.lines = d.lines.filter((l) => String(l.cart_id) !== id); return ok(null); } },
  { method: 'POST', pattern: /^cartClear$/, run: (q, d) => withOwner(expectBody(q, 'json'), (owner) => { d.lines = d.lines.filter((l) => l.owner !== owner); return ok(null); }) },
  {
    method: 'POST', pattern: /^orderCheck$/, run: (q, d) => {
      const b = expectBody(q, 'json');
      return withOwner(b, (owner) => {
        const ids = Array.isArray(b.cart_ids) ? b.cart_ids.map(Number) : [];
        const lines = d.lines.filter((l) => l.owner === owner && ids.includes(l.cart_id));
        if (lines.length === 0 || lines.length !== ids.length) return fail(400, '购物车商品不存在');
        if (![1, 2, 3].includes(Number(b.delivery_way))) return fail(400, 'delivery_way must be 1, 2 or 3');
        const check = { key: `ck${d.next++}`, owner, cart_ids: ids, pay_price: lines.reduce((s, l) => s + priceOf(l), 0).toFixed(2) };
        d.checks.push(check);
        return ok({ key: check.key, pay_price: check.pay_price });
      });
    },
  },
  {
    method: 'POST', pattern: /^orderCreate$/, run: (q, d, _id, state, merId) => {
      const b = expectBody(q, 'json');
      return withOwner(b, (owner) => {
        const check = d.checks.find((c) => c.key === b.key && c.owner === owner);
        if (!check) return fail(400, '订单已过期，请重新结算');
        if (b.pay_type !== 'offline') return fail(400, 'pay_type must be "offline"');
        if (b.mark !== '') return fail(400, 'mark must be empty');
        const ids = Array.isArray(b.cart_ids) ? b.cart_ids.map(Number) : [];
        const lines = d.lines.filter((l) => l.owner === owner && ids.includes(l.cart_id));
        if (lines.length === 0) return fail(400, '购物车商品不存在');
        const o = newOrder(ordersOf(state, merId), {
          real_name: owner.startsWith('tk_') ? '散客' : MEMBERS.find((m) => `u${m.uid}` === owner)?.nickname ?? '',
          pay_price: lines.reduce((s, l) => s + priceOf(l), 0).toFixed(2), pay_type: 3, paid: 1, is_behalf: 1,
          orderProduct: lines.map((l) => { const v = lineView(l); return { product_num: l.cart_num, cart_info: { product: v.product, productAttr: v.productAttr } }; }),
        });
        d.lines = d.lines.filter((l) => !lines.includes(l));
        d.checks = d.checks.filter((c) => c !== check);
        return ok({ order_id: o.order_id });
      });
    },
  },
];

export function behalfRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  const base = '/api/workbench/behalf/';
  if (!req.path.startsWith(base)) return null;
  const tail = req.path.slice(base.length);
  for (const r of ROUTES) {
    const m = r.method === req.method ? r.pattern.exec(tail) : null;
    if (!m) continue;
    return authed((q) => {
      const merId = queryStore(q);
      return r.run(q, dataOf(state, merId), m[1] ?? '', state, merId);
    });
  }
  return null;
}
