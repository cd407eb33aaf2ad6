// The ERP catalogue family of the stand-in: goods templates, combos with their
// bill of materials and assembly, barcodes with printing marks, and the
// category page's rows (with the unclassified row 0, figures and the channel
// category mapping). Lists read page 1 with 100 rows; bodies are the ERP's
// form encoding (lists as JSON text).
import { BadRequest, fail, ok, type Req, type Reply } from './http.ts';
import { erpForm, jsonField, nowSec, numField, type Book, type Rec } from './erpState.ts';
import { goodsByPlatform } from './erpChannel.ts';

type Route = (req: Req, book: Book) => Reply;

interface Catalogue { tpls: Rec[]; combos: Rec[]; barcodes: Rec[]; maps: Array<{ cate_id: number; platform: string; cat_name: string }>; printedToday: number }

const books = new WeakMap<Book, Catalogue>();

function cat(b: Book): Catalogue {
  let c = books.get(b);
  if (!c) {
    c = {
      tpls: [{ id: 1, name: '粮油标准模板', category: '粮油调味', category_map: ['自动匹配'], title_format: '{品牌} {品名} {规格}', description: '取商品卖点', desc_text: '', main_image: 5, spec_tpl: ['容量'], detail_images: ['细节图', '场景图'], status: 1 }],
      combos: [{ id: 1, code: 'CB-001', name: '山茶油礼盒', price_mode: 'fixed', price_value: 128, status: 1, items: [{ product_id: 1, qty: 2 }] }],
      barcodes: [{ id: 1, product_id: 1, product_name: '山茶油 500ml', sku: 'SC500', barcode: '690123450001', type: 'main', spec: '', unit_name: '瓶', status: 0, add_time: nowSec() }],
      maps: [], printedToday: 0,
    };
    books.set(b, c);
  }
  return c;
}

const has = (_q: Req, kw: string, ...vals: unknown[]) => !kw || vals.some((v) => String(v ?? '').includes(kw));
const listJson = (f: Record<string, string>, k: string): unknown[] => {
  const v = jsonField<unknown>(f, k);
  if (!Array.isArray(v)) throw new BadRequest(400, `${k} must be a JSON list`);
  return v;
};
const goodsName = (b: Book, id: number) => b.goods.find((g) => g.id === id)?.name ?? `#${id}`;

function templates(): Record<string, Route> {
  return {
    'GET catalog/tpl/list': (q, b) => {
      const c = cat(b);
      const kw = (q.query.keyword ?? '').trim();
      const st = q.query.status ?? '';
      const list = c.tpls.filter((t) => has(q, kw, t.name, t.category, t.title_format) && (st === '' || String(t.status) === st));
      const on = c.tpls.filter((t) => t.status === 1).length;
      const imgs = c.tpls.reduce((s, t) => s + (t.detail_images as unknown[]).length, 0);
      return ok({ list, kpi: { total: c.tpls.length, total_sub: `含启用 ${on} 个`, with_detail: c.tpls.filter((t) => (t.detail_images as unknown[]).length).length, imgs, on, on_sub: `占模板总数 ${c.tpls.length ? Math.round((on / c.tpls.length) * 100) : 0}%` }, note: '' });
    },
    'POST catalog/tpl/save': (q, b) => {
      const f = erpForm(q);
      const name = (f.name ?? '').trim();
      if (!name) return fail(400, '请填写模板名称');
      const rec: Rec = {
        name, category: f.category ?? '', category_map: listJson(f, 'category_map'), title_format: f.title_format || '{品名} {规格}',
        description: f.description ?? '', desc_text: f.desc_text ?? '', main_image: numField(f, 'main_image'), spec_tpl: listJson(f, 'spec_tpl'),
        detail_images: listJson(f, 'detail_images'), status: numField(f, 'status'),
      };
      const c = cat(b);
      const id = numField(f, 'id');
      if (id) {
        const t = c.tpls.find((x) => x.id === id);
        if (!t) return fail(400, '模板不存在');
        Object.assign(t, rec);
      } else c.tpls.push({ id: b.next++, ...rec });
      return ok({});
    },
    'POST catalog/tpl/toggle': (q, b) => {
      const t = cat(b).tpls.find((x) => x.id === numField(erpForm(q), 'id'));
      if (!t) return fail(400, '模板不存在');
      t.status = t.status === 1 ? 0 : 1;
      return ok({});
    },
    'POST catalog/tpl/delete': (q, b) => {
      const c = cat(b);
      const id = numField(erpForm(q), 'id');
      c.tpls = c.tpls.filter((x) => x.id !== id);
      return ok({});
    },
  };
}

function combos(): Record<string, Route> {
  return {
    'GET catalog/combo/list': (q, b) => {
      const c = cat(b);
      const kw = (q.query.keyword ?? '').trim();
      const st = q.query.status ?? '';
      const rows = c.combos.map((x) => ({ ...x, items: (x.items as Rec[]).map((i) => ({ ...i, name: goodsName(b, Number(i.product_id)) })) }) as Rec & { items: Rec[] });
      const list = rows.filter((x) => has(q, kw, x.code, x.name, ...x.items.map((i) => i.name)) && (st === '' || String(x.status) === st));
      const on = c.combos.filter((x) => x.status === 1).length;
      return ok({ list, kpi: { total: c.combos.length, total_sub: `在售 ${on} · 草稿 ${c.combos.length - on}`, subs: rows.reduce((s, x) => s + x.items.length, 0), month_sales: 0 }, note: '' });
    },
    'GET catalog/combo/products': (_q, b) => ok({ list: b.goods.map((g) => ({ id: g.id, name: g.name })) }),
    'POST catalog/combo/save': (q, b) => {
      const f = erpForm(q);
      const code = (f.code ?? '').trim();
      const name = (f.name ?? '').trim();
      if (!code || !name) return fail(400, '请填写组合编码与名称');
      if (f.price_mode !== 'fixed' && f.price_mode !== 'cost_ratio') throw new BadRequest(400, 'unknown price_mode');
      const items = listJson(f, 'items').map((i) => ({ product_id: Number((i as Rec).product_id) || 0, qty: Number((i as Rec).qty) || 0 }));
      if (items.length === 0 || items.some((i) => !b.goods.some((g) => g.id === i.product_id))) return fail(400, '请至少选择一个子商品');
      const c = cat(b);
      const id = numField(f, 'id');
      if (c.combos.some((x) => x.code === code && x.id !== id)) return fail(400, '组合编码已存在');
      const rec: Rec = { code, name, price_mode: f.price_mode, price_value: numField(f, 'price_value'), status: numField(f, 'status'), items };
      if (id) {
        const x = c.combos.find((y) => y.id === id);
        if (!x) return fail(400, '组合装不存在');
        Object.assign(x, rec);
      } else c.combos.push({ id: b.next++, ...rec });
      return ok({});
    },
    'POST catalog/combo/assembly': (q, b) => {
      const f = erpForm(q);
      const combo = cat(b).combos.find((x) => x.id === numField(f, 'combo_id'));
      if (!combo) return fail(400, '组合装不存在');
      const qty = numField(f, 'qty');
      if (qty <= 0) return fail(400, '请填写作业数量');
      if (f.type !== 'assemble' && f.type !== 'split') throw new BadRequest(400, 'unknown type');
      const sign = f.type === 'assemble' ? -1 : 1;
      const moves = (combo.items as Array<{ product_id: number; qty: number }>).map((i) => ({ row: b.stock.find((s) => s.product_id === i.product_id), need: i.qty * qty }));
      if (sign < 0 && moves.some((m) => !m.row || m.row.stock < m.need)) return fail(400, '子商品库存不足');
      for (const m of moves) if (m.row) m.row.stock += sign * m.need;
      return ok({});
    },
  };
}

function barcodes(): Record<string, Route> {
  return {
    'GET catalog/barcode/list': (q, b) => {
      const c = cat(b);
      const kw = (q.query.keyword ?? '').trim();
      const type = q.query.type ?? '';
      const list = c.barcodes.filter((x) => has(q, kw, x.product_name, x.sku, x.barcode) && (!type || x.type === type));
      const per = new Map<unknown, number>();
      for (const x of c.barcodes) per.set(x.product_id, (per.get(x.product_id) ?? 0) + 1);
      return ok({ list, kpi: { total: c.barcodes.length, multi: [...per.values()].filter((n) => n > 1).length, today: c.printedToday }, note: '' });
    },
    'GET catalog/barcode/products': (_q, b) => ok({ list: b.goods.map((g) => ({ id: g.id, name: g.name, barcode: g.skus[0]?.sku ?? '' })) }),
    'POST catalog/barcode/save': (q, b) => {
      const f = erpForm(q);
      const g = b.goods.find((x) => x.id === numField(f, 'product_id'));
      if (!g) return fail(400, '请选择商品');
      const code = (f.barcode ?? '').trim();
      if (!code) return fail(400, '请填写条码值');
      if (!['main', 'box', 'tag'].includes(f.type)) throw new BadRequest(400, 'unknown type');
      if (f.status !== '0') throw new BadRequest(400, 'status must be 0');
      const c = cat(b);
      if (c.barcodes.some((x) => x.barcode === code)) return fail(400, '条码已存在');
      c.barcodes.push({ id: b.next++, product_id: g.id, product_name: g.name, sku: f.sku ?? '', barcode: code, type: f.type, spec: f.spec ?? '', unit_name: String(g.unit_name ?? ''), status: 0, add_time: nowSec() });
      return ok({});
    },
    'POST catalog/barcode/print': (q, b) => {
      const c = cat(b);
      const x = c.barcodes.find((y) => y.id === numField(erpForm(q), 'id'));
      if (!x) return fail(400, '条码不存在');
      x.status = 1;
      c.printedToday++;
      return ok({});
    },
  };
}

function categories(): Record<string, Route> {
  return {
    'GET catalog/category/list': (q, b) => {
      const c = cat(b);
      const kw = (q.query.keyword ?? '').trim();
      const platforms = [...goodsByPlatform(b).keys()];
      const row = (id: number, name: string, extra: Rec): Rec => {
        const goods = b.goods.filter((g) => g.cate_id === id);
        const stock = b.stock.filter((s) => goods.some((g) => g.id === s.product_id));
        const map = Object.fromEntries(c.maps.filter((m) => m.cate_id === id).map((m) => [m.platform, m.cat_name]));
        return {
          ...extra, id, name, goods: goods.length, sku: goods.reduce((s, g) => s + g.skus.length, 0), stock: stock.reduce((s, r) => s + r.stock, 0),
          value: Math.round(goods.reduce((s, g) => s + g.skus.reduce((t, k) => t + k.cost * (stock.find((r) => r.product_id === g.id && r.sku === k.sku)?.stock ?? 0), 0), 0) * 100) / 100,
          mapped: Object.keys(map).length, channels_total: platforms.length, map,
        };
      };
      const list = [...b.categories.map((x) => row(x.id, x.name, { pid: x.pid, sort: x.sort })), row(0, '未分类', { pid: 0, sort: 0 })]
        .filter((r) => has(q, kw, r.name));
      const stray = b.goods.filter((g) => !g.cate_id).length;
      return ok({
        list, channels: platforms, mapped_total: b.categories.filter((x) => c.maps.some((m) => m.cate_id === x.id)).length, note: '',
        kpi: { cats: b.categories.length, classified: b.goods.length - stray, goods_total: b.goods.length, stray, unmapped: b.categories.filter((x) => !c.maps.some((m) => m.cate_id === x.id)).length },
      });
    },
    'POST catalog/category/map': (q, b) => {
      const maps = listJson(erpForm(q), 'maps').map((m) => {
        const r = m as Rec;
        const entry = { cate_id: Number(r.cate_id), platform: String(r.platform ?? ''), cat_name: String(r.cat_name ?? '').trim() };
        if (!entry.platform || !entry.cat_name || !Number.isFinite(entry.cate_id)) throw new BadRequest(400, 'maps entries need cate_id, platform and cat_name');
        return entry;
      });
      cat(b).maps = maps;
      return ok({});
    },
  };
}

export function erpCatalogueRoutes(): Record<string, Route> {
  return { ...templates(), ...combos(), ...barcodes(), ...categories() };
}
