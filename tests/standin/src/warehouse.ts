// The product library of the REST server (/api/warehouse/): each user's own
// products, categories, brands, channel accounts and push log, and the shared
// warehouses of collaborators (read-only copies here). Bodies are JSON with
// integer ids; the import is multipart with a CSV file under "file".
//
// Seed data (alice, uid 1001): categories 生鲜 and 服装, two brands, a single
// product pushed to store 101, a T-shirt in two sizes, a channel account, a
// shared warehouse of uid 1002. POST /__standin/reset restores it.
import { BadRequest, ok, type Handler, type Req, type Reply, type MultipartPart } from './http.ts';
import { expectBody } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { workFixture } from './workbenchFixtures.ts';
import { perStore } from './storeData.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;
type Rec = Record<string, unknown>;

interface Sku { attr_value: Record<string, string>; price: number; cost: number; stock: number; bar_code: string; image: string; sku: string }
export interface WhProduct {
  id: number; name: string; barcode: string; cate_id: number; brand_id: number; status: number; spec_type: number;
  price: number; cost: number; stock: number; image: string; skus: Sku[]; pushed_mer_ids: number[]; pushed_channel_ids: number[];
}
interface LogEntry {
  id: number; product_id: number; product_name: string; target_type: number; type_text: string; target_id: number;
  target_name: string; mode_text: string; result_text: string; time_text: string; unbound: number;
}
interface Book {
  products: WhProduct[]; cats: Array<{ id: number; cate_name: string; pid: number }>; brands: Array<{ id: number; brand_name: string }>;
  channels: Array<{ id: number; n: string; pz: string; i: string }>; log: LogEntry[]; price_rate: number; next: number;
}

const product = (p: Partial<WhProduct> & Pick<WhProduct, 'id' | 'name'>): WhProduct => ({
  barcode: '', cate_id: 0, brand_id: 0, status: 1, spec_type: 0, price: 0, cost: 0, stock: 0, image: '', skus: [], pushed_mer_ids: [], pushed_channel_ids: [], ...p,
});
const sku = (attr: Record<string, string>, price: number, cost: number, stock: number, bar = ''): Sku => ({ attr_value: attr, price, cost, stock, bar_code: bar, image: '', sku: '' });

function seed(uid: number): Book {
  if (uid !== 1001 && uid !== 1002) return { products: [], cats: [], brands: [], channels: [], log: [], price_rate: 0, next: 100 };
  if (uid === 1002) {
    return { products: [product({ id: 50, name: '合作方·盐焗鸡翅', barcode: 'S5001', price: 39, cost: 22, stock: 30 })], cats: [], brands: [], channels: [], log: [], price_rate: 0, next: 100 };
  }
  return {
    products: [
      product({ id: 1, name: '清远鸡（活禽现杀）1.5kg/只', barcode: 'P10028', cate_id: 1, brand_id: 1, price: 88, cost: 60, stock: 50, pushed_mer_ids: [101] }),
      product({ id: 2, name: '纯棉短袖T恤', barcode: 'P20016', cate_id: 2, brand_id: 2, spec_type: 1, price: 59, cost: 32, stock: 0,
        skus: [sku({ 尺寸: 'M' }, 59, 32, 120), sku({ 尺寸: 'L' }, 59, 32, 80)] }),
    ],
    cats: [{ id: 1, cate_name: '生鲜', pid: 0 }, { id: 2, cate_name: '服装', pid: 0 }],
    brands: [{ id: 1, brand_name: '衡岫农场' }, { id: 2, brand_name: '衡岫制衣' }],
    channels: [{ id: 7, n: '视频号小店', pz: '视频号', i: '' }],
    log: [{ id: 1, product_id: 1, product_name: '清远鸡（活禽现杀）1.5kg/只', target_type: 1, type_text: '店铺', target_id: 101, target_name: '衡岫旗舰店', mode_text: '复制', result_text: '成功', time_text: '2024-05-01 10:00', unbound: 0 }],
    price_rate: 0, next: 100,
  };
}

/** Per user: made from the seed on first use, dropped on reset. */
export const warehouseBook = perStore<Book>(seed);

const int = (v: unknown, name: string): number => {
  if (typeof v !== 'number' || !Number.isInteger(v)) throw new BadRequest(400, `${name} must be an integer`);
  return v;
};
const money = (v: unknown, name: string): number => {
  if (typeof v !== 'number' || !Number.isFinite(v) || v < 0) throw new BadRequest(400, `${name} must be a number`);
  return v;
};
const text = (v: unknown, name: string): string => {
  if (typeof v !== 'string') throw new BadRequest(400, `${name} must be a text`);
  return v;
};
const ids = (v: unknown, name: string): number[] => {
  if (!Array.isArray(v) || v.some((x) => typeof x !== 'number' || !Number.isInteger(x))) throw new BadRequest(400, `${name} must be a list of integers`);
  return v as number[];
};
const SHARED = [{ owner_uid: 1002, owner_name: '王小二', role_text: '只读' }];
const now = () => new Date().toISOString().slice(0, 16).replace('T', ' ');

function readSkus(v: unknown): Sku[] {
  if (!Array.isArray(v) || v.length === 0) throw new BadRequest(400, 'skus must be a non-empty list');
  return v.map((s: Rec, i) => {
    if (typeof s !== 'object' || s === null || typeof s.attr_value !== 'object' || s.attr_value === null) throw new BadRequest(400, `skus[${i}].attr_value must be an object`);
    const attr = Object.fromEntries(Object.entries(s.attr_value as Rec).map(([k, x]) => [k, text(x, `skus[${i}].attr_value`)]));
    return { attr_value: attr, price: money(s.price, 'price'), cost: money(s.cost, 'cost'), stock: int(s.stock, 'stock'), bar_code: text(s.bar_code, 'bar_code'), image: text(s.image, 'image'), sku: text(s.sku, 'sku') };
  });
}

/** The product fields of a save, checked as strictly as the server would. */
function readProduct(body: Rec): Omit<WhProduct, 'id' | 'image' | 'pushed_mer_ids' | 'pushed_channel_ids'> {
  const name = text(body.name, 'name').trim();
  if (!name) throw new BadRequest(400, '请填写商品名称');
  const status = int(body.status, 'status');
  if (status !== 1 && status !== 2) throw new BadRequest(400, 'status is 1 or 2');
  const spec = int(body.spec_type, 'spec_type');
  if (spec !== 0 && spec !== 1) throw new BadRequest(400, 'spec_type is 0 or 1');
  return {
    name, barcode: text(body.barcode, 'barcode'), cate_id: int(body.cate_id, 'cate_id'), brand_id: int(body.brand_id, 'brand_id'), status, spec_type: spec,
    price: money(body.price, 'price'), cost: money(body.cost, 'cost'), stock: int(body.stock, 'stock'), skus: spec === 1 ? readSkus(body.skus) : [],
  };
}

const HEADER = '商品名称,商品编码,分类,品牌,规格,标准售价,进货价,划线价,库存,单位,状态';
const cell = (v: unknown) => { const t = String(v); return /[",\r\n]/.test(t) ? `"${t.replace(/"/g, '""')}"` : t; };
function exportText(b: Book): string {
  const rows: unknown[][] = [];
  for (const p of b.products.filter((x) => x.status !== -1)) {
    const cat = b.cats.find((c) => c.id === p.cate_id)?.cate_name ?? '';
    const brand = b.brands.find((x) => x.id === p.brand_id)?.brand_name ?? '';
    const state = p.status === 1 ? '在库' : '下架';
    if (p.spec_type === 1) for (const s of p.skus) rows.push([p.name, p.barcode, cat, brand, Object.entries(s.attr_value).map(([k, v]) => `${k}:${v}`).join(';'), s.price, s.cost, '', s.stock, '件', state]);
    else rows.push([p.name, p.barcode, cat, brand, '', p.price, p.cost, '', p.stock, '件', state]);
  }
  return [HEADER, ...rows.map((r) => r.map(cell).join(','))].join('\r\n') + '\r\n';
}

function csvRows(t: string): string[][] {
  const rows: string[][] = [];
  let row: string[] = []; let f = ''; let q = false;
  for (let i = 0; i < t.length; i++) {
    const c = t[i];
    if (q) { if (c === '"' && t[i + 1] === '"') { f += '"'; i++; } else if (c === '"') q = false; else f += c; continue; }
    if (c === '"') q = true;
    else if (c === ',') { row.push(f); f = ''; }
    else if (c === '\n' || c === '\r') { if (c === '\r' && t[i + 1] === '\n') i++; row.push(f); rows.push(row); row = []; f = ''; }
    else f += c;
  }
  if (f || row.length) { row.push(f); rows.push(row); }
  return rows.filter((r) => r.some((x) => x.trim()));
}

/** Imports the rows of a CSV file; rows with the same name and code are one product's specifications. */
function importCsv(b: Book, file: MultipartPart): { success: number; fail: number; errors: string[] } {
  const t = file.text ?? '';
  if (!t.startsWith('\uFEFF')) throw new BadRequest(400, 'the CSV file must start with a byte-order mark');
  const [head, ...rows] = csvRows(t.slice(1));
  if (head?.join(',') !== HEADER) throw new BadRequest(400, 'the header row is not the template\'s');
  const errors: string[] = [];
  let success = 0;
  const made = new Map<string, WhProduct>();
  rows.forEach((r, i) => {
    const [name, code, cat, brand, spec, price, cost, , stock, , state] = r.map((x) => (x ?? '').trim());
    if (!name) { errors.push(`第 ${i + 2} 行：缺少商品名称`); return; }
    if (!Number.isFinite(Number(price || 0))) { errors.push(`第 ${i + 2} 行：标准售价不是数字`); return; }
    const key = `${name}\u0000${code}`;
    let p = made.get(key);
    if (!p) {
      let cate = b.cats.find((c) => c.cate_name === cat);
      if (!cate && cat) { cate = { id: ++b.next, cate_name: cat, pid: 0 }; b.cats.push(cate); }
      p = product({ id: ++b.next, name, barcode: code, cate_id: cate?.id ?? 0, brand_id: b.brands.find((x) => x.brand_name === brand)?.id ?? 0, status: state === '下架' ? 2 : 1,
        price: Number(price || 0), cost: Number(cost || 0), stock: Math.trunc(Number(stock || 0)) });
      made.set(key, p);
      b.products.push(p);
      success++;
    }
    if (spec) {
      const attr = Object.fromEntries(spec.split(';').map((kv) => kv.split(':').map((x) => x.trim())).filter((kv) => kv.length === 2 && kv[0]));
      p.spec_type = 1;
      p.skus.push(sku(attr, Number(price || 0), Number(cost || 0), Math.trunc(Number(stock || 0))));
      p.stock = 0;
    }
  });
  return { success, fail: errors.length, errors };
}

export function warehouseRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  if (!req.path.startsWith('/api/warehouse/')) return null;
  const action = req.path.slice('/api/warehouse/'.length);
  return authed((r, u) => {
    const uid = u.record.uid;
    const own = warehouseBook(state, uid);
    const stores = workFixture(uid).own;
    const live = (b: Book) => b.products.filter((p) => p.status !== -1);
    const find = (b: Book, id: number) => {
      const p = b.products.find((x) => x.id === id && x.status !== -1);
      if (!p) throw new BadRequest(404, '商品不存在');
      return p;
    };
    /** One's own book, or a shared warehouse's when `owner_uid` names one the user may see. */
    const bookOf = (owner: unknown): Book => {
      if (owner === undefined || owner === '' || owner === 0) return own;
      const o = Number(owner);
      if (!SHARED.some((s) => s.owner_uid === o) || uid !== 1001) throw new BadRequest(403, '无权访问该仓库');
      return warehouseBook(state, o);
    };
    if (r.method === 'GET') {
      if (action === 'product/lst') {
        const page = Math.max(1, Number(r.query.page ?? 1)); const limit = Math.max(1, Number(r.query.limit ?? 20));
        const all = live(bookOf(r.query.owner_uid));
        return ok({ list: all.slice((page - 1) * limit, page * limit), count: all.length });
      }
      const detail = /^product\/detail\/(\d+)$/.exec(action);
      if (detail) return ok(find(own, Number(detail[1])));
      if (action === 'product/export') return ok({ csv: exportText(own) });
      if (action === 'product/push_log') return ok({ list: [...own.log].reverse(), count: own.log.length });
      if (action === 'category/lst') return ok({ list: own.cats });
      if (action === 'brand/lst') return ok({ list: own.brands });
      if (action === 'setting') return ok({ price_rate: own.price_rate });
      if (action === 'shared/lst') return ok({ list: uid === 1001 ? SHARED : [] });
      if (action === 'channel/lst') return ok({ list: own.channels });
      throw new BadRequest(404, 'no such endpoint');
    }
    if (r.method !== 'POST') throw new BadRequest(405, 'method not allowed');
    if (action === 'product/import') {
      const body = expectBody(r, 'multipart') as { parts?: MultipartPart[] };
      const file = body.parts?.find((p) => p.name === 'file' && p.filename);
      if (!file) throw new BadRequest(400, 'file is required');
      return ok(importCsv(own, file));
    }
    const body = expectBody(r, 'json');
    if (action === 'product/save') {
      const fields = readProduct(body);
      if (body.id !== undefined) { Object.assign(find(own, int(body.id, 'id')), fields); return ok({ id: body.id }); }
      const p = product({ id: ++own.next, ...fields });
      own.products.push(p);
      return ok({ id: p.id });
    }
    if (action === 'product/status') {
      const status = int(body.status, 'status');
      if (![1, 2, -1].includes(status)) throw new BadRequest(400, 'status is 1, 2 or -1');
      for (const id of ids(body.ids, 'ids')) find(own, id).status = status;
      return ok({});
    }
    if (action === 'product/push') {
      if (int(body.mode, 'mode') !== 1) throw new BadRequest(400, 'mode must be 1');
      const rate = money(body.rate, 'rate');
      const from = bookOf(body.owner_uid);
      const out = { success: 0, fail: 0, errors: [] as string[] };
      for (const id of ids(body.ids, 'ids')) {
        const p = find(from, id);
        for (const mer of ids(body.mer_ids, 'mer_ids')) {
          const store = stores.find((s) => s.mer_id === mer);
          const entry = { id: ++own.next, product_id: p.id, product_name: p.name, target_type: 1, type_text: '店铺', target_id: mer, target_name: store?.mer_name ?? '', mode_text: rate > 0 ? `加价 ${rate}%` : '统一定价', time_text: now(), unbound: 0 };
          if (!store) { out.fail++; out.errors.push(`店铺 ${mer} 不存在`); own.log.push({ ...entry, result_text: '失败' }); continue; }
          if (p.pushed_mer_ids.includes(mer)) { out.fail++; out.errors.push(`「${p.name}」已在「${store.mer_name}」中`); own.log.push({ ...entry, result_text: '失败' }); continue; }
          p.pushed_mer_ids.push(mer);
          out.success++;
          own.log.push({ ...entry, result_text: '成功' });
        }
      }
      return ok(out);
    }
    if (action === 'product/unbind') {
      const e = own.log.find((x) => x.id === int(body.log_id, 'log_id'));
      if (!e) throw new BadRequest(404, '推送记录不存在');
      if (e.unbound) throw new BadRequest(400, '已解绑');
      e.unbound = 1;
      const p = own.products.find((x) => x.id === e.product_id);
      if (p && e.result_text === '成功') {
        if (e.target_type === 2) p.pushed_channel_ids = p.pushed_channel_ids.filter((x) => x !== e.target_id);
        else p.pushed_mer_ids = p.pushed_mer_ids.filter((x) => x !== e.target_id);
      }
      return ok({});
    }
    if (action === 'channel/push') {
      const from = bookOf(body.owner_uid);
      let success = 0;
      for (const id of ids(body.ids, 'ids')) {
        const p = find(from, id);
        for (const ch of ids(body.channel_ids, 'channel_ids')) {
          const c = own.channels.find((x) => x.id === ch);
          if (!c || p.pushed_channel_ids.includes(ch)) continue;
          p.pushed_channel_ids.push(ch);
          success++;
          own.log.push({ id: ++own.next, product_id: p.id, product_name: p.name, target_type: 2, type_text: '渠道', target_id: ch, target_name: c.n, mode_text: '分发意向', result_text: '待同步', time_text: now(), unbound: 0 });
        }
      }
      return ok({ success, message: success ? '已记录渠道分发意向（待同步）' : '未分发' });
    }
    if (action === 'category/save') {
      const name = text(body.cate_name, 'cate_name').trim();
      if (!name) throw new BadRequest(400, '请填写分类名称');
      if (body.id !== undefined) {
        const c = own.cats.find((x) => x.id === int(body.id, 'id'));
        if (!c) throw new BadRequest(404, '分类不存在');
        c.cate_name = name;
        return ok({});
      }
      if (int(body.pid, 'pid') !== 0) throw new BadRequest(400, 'pid must be 0');
      own.cats.push({ id: ++own.next, cate_name: name, pid: 0 });
      return ok({});
    }
    const del = /^category\/delete\/(\d+)$/.exec(action);
    if (del) {
      const id = Number(del[1]);
      own.cats = own.cats.filter((c) => c.id !== id);
      for (const p of own.products) if (p.cate_id === id) p.cate_id = 0;
      return ok({});
    }
    throw new BadRequest(404, 'no such endpoint');
  });
}
