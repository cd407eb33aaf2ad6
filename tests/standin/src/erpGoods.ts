// The ERP goods family of the stand-in: options, the paged list with its
// figures, save (SKUs as JSON text; a save writes the stock rows of its SKUs),
// delete, batch status changes, and the catalogue's categories.
import { BadRequest, fail, ok, type Req, type Reply } from './http.ts';
import { spreadOf } from './erpSpread.ts';
import { erpForm, jsonField, nowSec, numField, type Book, type Goods, type Rec, type Sku } from './erpState.ts';

type Route = (req: Req, book: Book) => Reply;

const STATUSES = ['已铺货', '待铺货', '预售', '草稿', '停售', '售罄', '已下架'];

function listRow(b: Book, g: Goods): Rec {
  const rows = b.stock.filter((s) => s.product_id === g.id);
  const inStock = rows.reduce((s, r) => s + r.stock, 0);
  const locked = rows.reduce((s, r) => s + r.locked, 0);
  const costs = g.skus.map((s) => s.cost);
  const avail = inStock - locked;
  const safe = Number(g.safe_stock) || 0;
  return {
    ...g, min_cost: costs.length ? Math.min(...costs) : 0, sku_count: g.skus.length, avail, in_stock: inStock, locked,
    stock_sub: avail <= 0 ? '缺货' : avail < safe ? '低于安全线' : '正常', stock_cls: avail <= 0 ? 'danger' : avail < safe ? 'warn' : '',
    safe, channels: [...new Set(spreadOf(b).channelGoods.filter((c) => c.product_id === g.id).map((c) => String(c.platform)))],
  };
}

function readSkus(f: Record<string, string>): Sku[] {
  const raw = jsonField<unknown>(f, 'skus');
  if (!Array.isArray(raw) || raw.length === 0) throw new BadRequest(400, 'skus must be a non-empty JSON list');
  return raw.map((s: Rec) => ({
    sku: String(s.sku ?? ''), attr_value: String(s.attr_value ?? ''), price: Number(s.price) || 0, cost: Number(s.cost) || 0,
    ot_price: Number(s.ot_price) || 0, stock: Number(s.stock) || 0, bar_code: String(s.bar_code ?? ''), unique_key: String(s.unique_key ?? ''),
    safe_stock: Number(s.safe_stock) || 0, warehouse_id: Number(s.warehouse_id) || 0, warehouse_name: String(s.warehouse_name ?? ''),
  }));
}

const TEXTS = ['name', 'cate_name', 'supplier_name', 'title', 'selling_points', 'channel_cat', 'description', 'brand_name', 'origin', 'item_no', 'unit_name', 'aux_unit', 'spec_params', 'qualification', 'barcode', 'biz_status'];
const NUMBERS = ['cate_id', 'supplier_id', 'safe_stock', 'shelf_life', 'brand_id', 'aux_rate', 'weight', 'volume', 'tax_rate'];

function saveGoods(q: Req, b: Book): Reply {
  const f = erpForm(q);
  if (f.is_new !== '1' && f.is_new !== '0') throw new BadRequest(400, 'is_new must be 1 or 0');
  const name = (f.name ?? '').trim();
  if (!name) return fail(400, '请填写商品名称');
  const skus = readSkus(f);
  const codes = skus.map((s) => s.bar_code).filter((c) => c !== '');
  if (new Set(codes).size !== codes.length) return fail(400, '条码重复');
  const rec: Rec = {};
  for (const k of TEXTS) rec[k] = f[k] ?? '';
  for (const k of NUMBERS) rec[k] = numField(f, k);
  if (!STATUSES.includes(String(rec.biz_status))) rec.biz_status = '待铺货';
  rec.cate_name = b.categories.find((c) => c.id === rec.cate_id)?.name ?? '';
  const wh = (id: number) => (b.settings.warehouses as Rec[]).find((w) => w.id === id);
  const mainWh = (b.settings.warehouses as Rec[])[0];
  for (const s of skus) {
    const w = s.warehouse_id ? wh(s.warehouse_id) : mainWh;
    s.warehouse_id = Number(w?.id) || 0;
    s.warehouse_name = String(w?.name ?? '主仓');
  }
  let g: Goods;
  if (f.is_new === '1') {
    g = { ...rec, id: b.next++, name, skus, add_time: nowSec() } as Goods;
    b.goods.unshift(g);
    for (const s of skus) b.stock.push({ id: b.next++, product_id: g.id, sku: s.sku, warehouse_id: s.warehouse_id, warehouse_name: s.warehouse_name, stock: s.stock, locked: 0 });
  } else {
    const id = numField(f, 'product_id');
    const at = b.goods.findIndex((x) => x.id === id);
    if (at < 0) return fail(400, '商品不存在');
    // Stock is adjusted by counts, not by the editor: keep the stored quantities.
    const old = b.goods[at];
    for (const s of skus) s.stock = old.skus.find((o) => o.sku === s.sku)?.stock ?? 0;
    g = { ...old, ...rec, name, skus } as Goods;
    b.goods[at] = g;
    for (const s of skus) {
      if (!b.stock.some((r) => r.product_id === id && r.sku === s.sku)) b.stock.push({ id: b.next++, product_id: id, sku: s.sku, warehouse_id: s.warehouse_id, warehouse_name: s.warehouse_name, stock: 0, locked: 0 });
    }
  }
  return ok({ id: g.id });
}

export function erpGoodsRoutes(): Record<string, Route> {
  return {
    'GET goods/options': (_q, b) => ok({
      categories: b.categories.map((c) => ({ id: c.id, cate_name: c.name })), brands: b.brands,
      suppliers: [{ id: 1, name: '江西山野农业' }], warehouses: (b.settings.warehouses as Rec[]).map((w) => ({ id: w.id, name: w.name })), statuses: STATUSES,
    }),
    'GET goods/list': (q, b) => {
      const page = Math.max(1, Number(q.query.page) || 1);
      const limit = Math.min(100, Math.max(1, Number(q.query.limit) || 8));
      const kw = (q.query.keyword ?? '').trim();
      const cate = Number(q.query.cate_id) || 0;
      const status = q.query.status ?? '';
      const all = b.goods.filter((g) => (!kw || g.name.includes(kw) || g.skus.some((s) => s.sku.includes(kw) || s.bar_code.includes(kw)))
        && (!cate || g.cate_id === cate) && (!status || g.biz_status === status));
      const rows = all.map((g) => listRow(b, g));
      const skuN = rows.reduce((s, r) => s + Number(r.sku_count), 0);
      const avail = rows.reduce((s, r) => s + Number(r.avail), 0);
      const cost = b.goods.reduce((s, g) => s + g.skus.reduce((t, k) => t + k.cost * k.stock, 0), 0);
      return ok({
        list: rows.slice((page - 1) * limit, page * limit), count: all.length, pages: Math.max(1, Math.ceil(all.length / limit)),
        kpi: { sku: skuN, sku_sub: `${rows.length} 个商品`, avail, avail_sub: '可用 = 在库 − 占用', cost: Math.round(cost * 100) / 100, cost_sub: '按采购价计 · 不含售价', warn: rows.filter((r) => r.stock_cls).length, warn_sub: '低于安全线', total_sku: skuN },
      });
    },
    'POST goods/save': saveGoods,
    'POST goods/delete': (q, b) => {
      const id = numField(erpForm(q), 'product_id');
      if (!b.goods.some((g) => g.id === id)) return fail(400, '商品不存在');
      b.goods = b.goods.filter((g) => g.id !== id);
      b.stock = b.stock.filter((s) => s.product_id !== id);
      return ok({});
    },
    'POST goods/batch': (q, b) => {
      const f = erpForm(q);
      const ids = jsonField<unknown>(f, 'ids');
      if (!Array.isArray(ids)) throw new BadRequest(400, 'ids must be a JSON list');
      const to = { spread: '已铺货', off: '已下架', stop: '停售' }[f.kind];
      if (!to) throw new BadRequest(400, 'unknown kind');
      let updated = 0;
      for (const g of b.goods) if (ids.map(Number).includes(g.id)) { g.biz_status = to; updated++; }
      return ok({ updated });
    },
    'GET catalog/category/list': (_q, b) => ok({ list: b.categories }),
    'POST catalog/category/save': (q, b) => {
      const f = erpForm(q);
      const name = (f.name ?? '').trim();
      if (!name) return fail(400, '请填写分类名称');
      const id = numField(f, 'id');
      if (b.categories.some((c) => c.name === name && c.id !== id)) return fail(400, `分类「${name}」已存在`);
      if (id) {
        const c = b.categories.find((x) => x.id === id);
        if (!c) return fail(400, '分类不存在');
        Object.assign(c, { name, pid: numField(f, 'pid'), sort: numField(f, 'sort') });
        for (const g of b.goods) if (g.cate_id === id) g.cate_name = name;
      } else b.categories.push({ id: b.next++, name, pid: numField(f, 'pid'), sort: numField(f, 'sort') });
      return ok({ message: '已保存' });
    },
    'POST catalog/category/delete': (q, b) => {
      const id = numField(erpForm(q), 'id');
      if (!b.categories.some((c) => c.id === id)) return fail(400, '分类不存在');
      b.categories = b.categories.filter((c) => c.id !== id);
      for (const g of b.goods) if (g.cate_id === id) Object.assign(g, { cate_id: 0, cate_name: '' });
      return ok({ message: '已删除' });
    },
  };
}
