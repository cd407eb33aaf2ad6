// The ERP core families of the stand-in under /api/work/erp/: the dashboard and
// home extras, channel authorisations, synchronisation, the overview figures,
// the settings object with its archives, dictionaries and brands. Bodies are
// the ERP's form encoding (objects and lists as JSON text, null as "").
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { bookOf, erpForm, jsonField, numField, type Book, type Rec } from './erpState.ts';
import { erpGoodsRoutes } from './erpGoods.ts';
import { erpSpreadRoutes } from './erpSpread.ts';
import { erpCatalogueRoutes } from './erpCatalogue.ts';
import { erpFilesRoutes } from './erpFiles.ts';
import { erpChannelRoutes } from './erpChannel.ts';
import { erpFinanceRoutes } from './erpFinance.ts';
import { erpReportRoutes } from './erpReport.ts';
import { stockRoutes } from './erpStock.ts';
import { purchaseRoutes } from './erpPurchase.ts';
import { salesRoutes } from './erpSales.ts';
import { goodsByPlatform } from './erpChannel.ts';
import { afters } from './erpFinance.ts';
import { lib } from './erpFiles.ts';
import { booksOf } from './erpPurchase.ts';
import { ledgerOf } from './erpStock.ts';
import { spreadOf } from './erpSpread.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;
type Route = (req: Req, book: Book) => Reply;

/** One page of a list by `page` (default 1) and `limit` (default all), with the full count. */
function pageOf(all: Rec[], q: Req): { list: Rec[]; count: number } {
  const limit = Number(q.query.limit) || all.length;
  const page = Math.max(1, Number(q.query.page) || 1);
  return { list: all.slice((page - 1) * limit, page * limit), count: all.length };
}

const ARCHIVES = ['warehouses', 'units', 'pay_methods', 'logistics', 'tax_rates'];

function core(): Record<string, Route> {
  return {
    'GET dashboard': (_q, b) => ok({
      business: { purable_goods: b.goods.length, private_shops: 1, kb_chunks: 0, pending_orders: 0, shop_running: 1, shop_closed: 0 },
      operation: { purchase_pending: ledgerOf(b).pos.filter((p) => p.status === 0).length, today_sales: 0, today_order_cnt: 0, receivable: 0 },
    }),
    // Every figure here is counted from the books the other endpoints list.
    'GET overview/extras': (_q, b) => {
      const files = lib(b);
      const inCat = (c: string) => files.filter((f) => f.cat === c).length;
      const pushedToStore = new Set(spreadOf(b).pushes.filter((p) => p.platform === 'store').map((p) => Number(p.product_id))).size;
      return ok({
        channels: Object.fromEntries([...goodsByPlatform(b)].map(([platform, goods]) => [platform, goods.size])),
        shops: [{ mer_id: 101, mer_name: '山野小店', mer_avatar: '', running: 1, pushed_cnt: pushedToStore }],
        lib: [
          { key: 'file', title: '文件素材', count: inCat('文件素材'), sub: '图片 / 文档' },
          { key: 'note', title: '笔记', count: inCat('笔记'), sub: '话术 / 记录' },
          { key: 'media', title: '营销素材', count: inCat('营销素材'), sub: '海报 / 视频' },
          { key: 'contract', title: '合同文档', count: inCat('合同文档'), sub: '合同 / 资质' },
        ],
        recent: [...files].sort((x, y) => Number(y.updated_at) - Number(x.updated_at)).slice(0, 3).map((f) => ({ id: f.id, name: f.name, size: f.size })),
      });
    },
    'GET channel/auth/list': () => ok({ list: [] }),
    'POST sync/full': (q) => (erpForm(q), ok({})),
    'POST sync/incremental': (q) => {
      if (!Array.isArray(jsonField(erpForm(q), 'types'))) throw new BadRequest(400, 'types must be a JSON list');
      return ok({});
    },
    'POST sync/reconcile': (q) => (erpForm(q), ok({})),
    'GET purchase/list': (q, b) => {
      const pos = ledgerOf(b).pos.map(({ items: _i, ...p }) => p);
      return ok(pageOf(pos, q));
    },
    // The lists of other modules by their key: suppliers and purchase returns of
    // the purchasing books, the after-sales documents of finance's 售后管理.
    'GET extra/list': (q, b) => {
      const module = q.query.module ?? '';
      const p = booksOf(b);
      const all: Rec[] = module === 'sup' ? p.suppliers as unknown as Rec[] : module === 'pret' ? p.returns as unknown as Rec[]
        : module === 'after' ? afters(b).map((r) => ({ ...r, items: [{ sku: r.sku, num: r.qty }], created_at: `${String(r.day)} 00:00:00` })) : [];
      return ok(pageOf(all, q));
    },
    'GET report/overview': () => ok({ kpi: { channel_gmv: 0, received: 0, sales_gmv: 0, sales_orders: 0, stock_warn: 0, receivable: 0 } }),
    'GET fin/summary': () => ok({ ar: 0, ap: 0, gross: 0 }),
  };
}

function settings(): Record<string, Route> {
  return {
    'GET setting': (_q, b) => ok(b.settings),
    'POST setting': (q, b) => {
      const f = erpForm(q);
      const next: Rec = { stock_warn_line: numField(f, 'stock_warn_line'), price_mode: numField(f, 'price_mode') };
      for (const k of ARCHIVES) {
        const list = jsonField<unknown>(f, k);
        if (!Array.isArray(list)) throw new BadRequest(400, `${k} must be a JSON list`);
        next[k] = list;
      }
      b.settings = next;
      return ok(next);
    },
    'POST archive/add': (q, b) => {
      const f = erpForm(q);
      if (!ARCHIVES.includes(f.kind)) throw new BadRequest(400, 'unknown kind');
      const name = (f.name ?? '').trim();
      if (!name) return fail(400, '请输入名称');
      const item: Rec = { id: Date.now(), name, status: 1 };
      if (f.kind === 'tax_rates') item.rate = Math.min(100, Math.max(0, numField(f, 'rate')));
      if (f.kind === 'pay_methods') item.type = f.type ?? '现金';
      (b.settings[f.kind] as Rec[]).push(item);
      return ok({ item });
    },
  };
}

function dictionaries(): Record<string, Route> {
  return {
    'GET dict': (_q, b) => ok({ list: b.dict }),
    'GET dict/options': (q, b) => ok(b.dict.filter((d) => d.type === q.query.type && d.status === 1).map((d) => ({ id: d.id, value: d.name, label: d.name }))),
    'POST dict/save': (q, b) => {
      const f = erpForm(q);
      const name = (f.name ?? '').trim();
      if (!f.type) throw new BadRequest(400, 'type is required');
      if (!name) return fail(400, '请填写名称');
      const id = numField(f, 'id');
      if (b.dict.some((d) => d.type === f.type && d.name === name && d.id !== id)) return fail(400, '该名称已存在');
      const item: Rec = { id: id || b.next++, type: f.type, name, code: f.code ?? '', sort: numField(f, 'sort'), status: f.status === undefined ? 1 : numField(f, 'status'), remark: f.remark ?? '' };
      const at = b.dict.findIndex((d) => d.id === id);
      if (id && at < 0) return fail(400, '配置项不存在');
      if (at >= 0) b.dict[at] = item;
      else b.dict.push(item);
      return ok({ message: id ? '已更新' : '已新增' });
    },
    'POST dict/delete': (q, b) => {
      const id = numField(erpForm(q), 'id');
      b.dict = b.dict.filter((d) => d.id !== id);
      return ok({});
    },
    'GET brand/list': (_q, b) => ok(b.brands),
    'POST brand/save': (q, b) => {
      const f = erpForm(q);
      const name = (f.brand_name ?? '').trim();
      if (!name) return fail(400, '请输入品牌名称');
      const id = numField(f, 'id');
      if (id) {
        const found = b.brands.find((x) => x.id === id);
        if (!found) return fail(400, '品牌不存在');
        found.brand_name = name;
        return ok({ id });
      }
      const made = { id: b.next++, brand_name: name };
      b.brands.push(made);
      return ok({ id: made.id });
    },
    'POST brand/delete': (q, b) => {
      const id = numField(erpForm(q), 'id');
      b.brands = b.brands.filter((x) => x.id !== id);
      return ok({});
    },
  };
}

const PREFIX = '/api/work/erp/';

export function erpRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  if (!req.path.startsWith(PREFIX)) return null;
  const key = `${req.method} ${req.path.slice(PREFIX.length)}`;
  const table: Record<string, Route> = { ...core(), ...settings(), ...dictionaries(), ...erpGoodsRoutes(),
    ...erpSpreadRoutes(),
    ...erpCatalogueRoutes(),
    ...erpFilesRoutes(),
    ...erpChannelRoutes(),
    ...erpFinanceRoutes(),
    ...erpReportRoutes(),
    ...stockRoutes(),
    ...purchaseRoutes(),
    ...salesRoutes(),
  };
  const route = table[key];
  if (!route) return null;
  return authed((q, user) => route(q, bookOf(state, user.record.uid)));
}
