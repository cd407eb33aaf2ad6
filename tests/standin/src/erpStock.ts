// The ERP inventory family of the stand-in: the overview with batches and the
// cost method, quantities per warehouse, register and adjust (absolute targets),
// the movement log, transfers, counts, serial numbers and the warehouse archive.
// Every change of stock goes through `move`, which the purchase and sales
// families use too, so receipts, sales, adjustments and counts stay coherent.
import { BadRequest, fail, ok, type Req, type Reply } from './http.ts';
import { erpForm, jsonField, nowSec, numField, type Book, type Rec, type StockRow } from './erpState.ts';

type Route = (req: Req, book: Book) => Reply;

export interface Movement { id: number; time: number; no: string; type: string; name: string; memo: string; qty: number; wh: string; by: string }
interface Transfer { id: number; no: string; from_wh: string; to_wh: string; product_name: string; qty: number; status: string; day: string }
interface Count { id: number; no: string; wh: string; sku_n: number; status: string; day: string; by: string; diff_sum: number; items: Rec[] }
interface Serial { id: number; name: string; spec: string; wh: string; sn: string; status: string; order: string; unique_key: string }
interface Warehouse { id: number; name: string; is_main: number; type: string; wh_code: string; addr: string; manager: string; on: number }
interface Location { id: number; code: string; wh: string; unique_key: string; name: string; spec: string; qty: number; status: string }
export interface Batch { name: string; spec: string; batch_no: string; qty: number; exp: string; mfg: string; days: number | null }

export interface PoLine { product_id: number; unique_key: string; product_name: string; spec: string; qty: number; price: number }
export interface PurchaseOrder { id: number; order_sn: string; supplier_name: string; warehouse_name: string; item_count: number; total_price: number; eta: string; status: number; remark: string; created_at: number; receive_at: number; items: PoLine[] }

/** The stock-related books of one user, the purchase orders among them (their lines in transit count in the overview). */
interface Ledger { logs: Movement[]; transfers: Transfer[]; counts: Count[]; sns: Serial[]; warehouses: Warehouse[]; batches: Batch[]; pos: PurchaseOrder[]; locations: Location[]; costMode: string; seq: number }

const ledgers = new WeakMap<Book, Ledger>();

export function ledgerOf(b: Book): Ledger {
  let l = ledgers.get(b);
  if (!l) {
    l = {
      logs: [{ id: 1, time: 1714528800, no: 'QC-0001', type: '期初入库', name: '山茶油 500ml', memo: '期初建账', qty: 20, wh: '主仓库', by: 'alice' }],
      transfers: [], counts: [], sns: [], batches: [], pos: [],
      locations: [{ id: 1, code: 'A-01-01', wh: '主仓库', unique_key: 'goods:1:SC500', name: '山茶油 500ml', spec: '500ml', qty: 6, status: '占用' }, { id: 2, code: 'A-01-02', wh: '主仓库', unique_key: '', name: '', spec: '', qty: 0, status: '空' }],
      warehouses: [
        { id: 1, name: '主仓库', is_main: 1, type: '总仓', wh_code: 'WH1', addr: '南昌', manager: 'alice', on: 1 },
        { id: 2, name: '城东仓', is_main: 0, type: '分仓', wh_code: 'WH2', addr: '', manager: '', on: 1 },
      ],
      costMode: 'weight', seq: 1000,
    };
    ledgers.set(b, l);
  }
  return l;
}

export const MAIN_WH = '主仓库';
export const keyOf = (r: { product_id: number; sku: string }) => `goods:${r.product_id}:${r.sku}`;

export interface Sku { key: string; product_id: number; sku: string; name: string; spec: string; code: string; safe: number; cost: number; price: number }

/** The ERP's own SKUs, one per goods SKU. */
export function skusOf(b: Book): Sku[] {
  return b.goods.flatMap((g) => g.skus.map((s) => ({
    key: keyOf({ product_id: g.id, sku: s.sku }), product_id: g.id, sku: s.sku, name: g.name, spec: s.attr_value, code: s.bar_code || s.sku,
    safe: s.safe_stock || Number(g.safe_stock) || 0, cost: s.cost, price: s.price,
  })));
}

export function skuByKey(b: Book, key: string): Sku | undefined {
  return skusOf(b).find((s) => s.key === key);
}

const rowsOf = (b: Book, s: Sku) => b.stock.filter((r) => r.product_id === s.product_id && r.sku === s.sku);
export const stockIn = (b: Book, s: Sku, wh: string) => rowsOf(b, s).filter((r) => r.warehouse_name === wh).reduce((t, r) => t + r.stock, 0);
export const stockAll = (b: Book, s: Sku) => rowsOf(b, s).reduce((t, r) => t + r.stock, 0);

const pad = (n: number) => String(n).padStart(4, '0');
export const docNo = (b: Book, prefix: string) => `${prefix}-${pad(++ledgerOf(b).seq)}`;
export const today = () => new Date().toISOString().slice(0, 10);

/** Moves `delta` of a SKU in a warehouse (never below 0) and logs it; returns what was moved. */
export function move(b: Book, s: Sku, wh: string, delta: number, type: string, memo: string, no: string): number {
  let row: StockRow | undefined = rowsOf(b, s).find((r) => r.warehouse_name === wh);
  if (!row) {
    row = { id: b.next++, product_id: s.product_id, sku: s.sku, warehouse_id: 0, warehouse_name: wh, stock: 0, locked: 0 };
    b.stock.push(row);
  }
  const next = Math.max(0, row.stock + delta);
  const moved = next - row.stock;
  row.stock = next;
  // The goods editor shows the SKU's stock: keep it the sum over warehouses.
  const g = b.goods.find((x) => x.id === s.product_id);
  const k = g?.skus.find((x) => x.sku === s.sku);
  if (k) k.stock = stockAll(b, s);
  if (moved !== 0) ledgerOf(b).logs.unshift({ id: ++ledgerOf(b).seq, time: nowSec(), no, type, name: `${s.name}${s.spec ? ` ${s.spec}` : ''}`, memo, qty: moved, wh, by: 'alice' });
  return moved;
}

function whNames(b: Book): string[] {
  const names = ledgerOf(b).warehouses.filter((w) => w.on).map((w) => w.name);
  for (const r of b.stock) if (!names.includes(r.warehouse_name)) names.push(r.warehouse_name);
  return names;
}

const kwMatch = (kw: string, ...texts: unknown[]) => !kw || texts.some((t) => String(t ?? '').includes(kw));
const needSku = (b: Book, key: string): Sku => {
  const s = skuByKey(b, key);
  if (!s) throw new BadRequest(400, 'unknown unique_key');
  return s;
};
const wholeQty = (f: Record<string, string>, name: string): number => {
  const v = numField(f, name);
  if (!Number.isInteger(v) || v < 0) throw new BadRequest(400, `${name} must be a whole number ≥ 0`);
  return v;
};

/** The quantity in transit of a SKU: its lines on purchase orders under way. */
const inTransit = (b: Book, key: string): number =>
  ledgerOf(b).pos.filter((p) => p.status === 2).reduce((t, p) => t + p.items.filter((i) => i.unique_key === key).reduce((u, i) => u + i.qty, 0), 0);

const COST_NAMES: Record<string, string> = { weight: '现行采购价', latest: '最近批次价', batch: '批次加权' };

function overview(q: Req, b: Book): Reply {
  const kw = (q.query.keyword ?? '').trim();
  const list = skusOf(b).filter((s) => kwMatch(kw, s.name, s.code, s.key)).map((s) => {
    const stock = stockAll(b, s);
    const transitQty = inTransit(b, s.key);
    return { src_id: s.product_id, unique_key: s.key, product_name: s.name, bar_code: s.code, stock, safe: s.safe, in_transit: transitQty, is_warn: stock < s.safe ? 1 : 0, price: s.cost };
  });
  const l = ledgerOf(b);
  const val = skusOf(b).reduce((t, s) => t + stockAll(b, s) * s.cost, 0);
  return ok({
    list, cost_mode: l.costMode,
    kpi: { whs: whNames(b).length, in_transit: list.reduce((t, r) => t + r.in_transit, 0), stock_val: Math.round(val * 100) / 100, cost_name: COST_NAMES[l.costMode] },
    batches: { list: l.batches, total: l.batches.length, expiring: l.batches.filter((x) => x.days !== null && x.days <= 30).length },
  });
}

function qtyRows(b: Book, kw: string, wh: string) {
  const names = whNames(b);
  return skusOf(b).filter((s) => kwMatch(kw, s.name, s.code, s.key)).map((s) => {
    const per_wh = Object.fromEntries(names.map((n) => [n, stockIn(b, s, n)]));
    const total = wh ? stockIn(b, s, wh) : stockAll(b, s);
    const cls = total <= 0 ? 'danger' : total < s.safe ? 'warn' : 'ok';
    return {
      unique_key: s.key, src_id: s.product_id, name: s.name, spec: s.spec, code: s.code, per_wh, total, safe: s.safe,
      status: cls === 'danger' ? '缺货' : cls === 'warn' ? '低于安全线' : '正常', status_cls: cls, warehouse: wh || MAIN_WH, stock: total,
    };
  });
}

export function stockRoutes(): Record<string, Route> {
  return {
    'GET stock/list': overview,
    'POST stock/cost_mode': (q, b) => {
      const mode = erpForm(q).mode;
      if (!COST_NAMES[mode]) throw new BadRequest(400, 'unknown mode');
      ledgerOf(b).costMode = mode;
      return ok({});
    },
    'POST stock/adjust': (q, b) => {
      const f = erpForm(q);
      const s = needSku(b, f.unique_key);
      const next = wholeQty(f, 'next_qty');
      const delta = next - stockAll(b, s);
      move(b, s, MAIN_WH, delta, delta >= 0 ? '其他入库' : '其他出库', f.memo ?? '', docNo(b, 'QT'));
      return ok({});
    },
    'GET stock/qty': (q, b) => {
      const wh = q.query.wh ?? '';
      const list = qtyRows(b, (q.query.keyword ?? '').trim(), wh);
      const names = whNames(b);
      const total = list.reduce((t, r) => t + r.total, 0);
      const val = list.reduce((t, r) => t + r.total * (skuByKey(b, r.unique_key)?.cost ?? 0), 0);
      return ok({
        list, warehouses: names, list_warehouses: wh ? [wh] : names,
        kpi: { sku_n: list.length, total, scope: wh ? `${wh}合计` : '全部仓库合计', warn: list.filter((r) => r.status_cls !== 'ok').length, val: Math.round(val * 100) / 100 },
        foot: `共 ${list.length} 个 SKU · 点击任意仓的数量可直接调整，差额自动生成流水`,
      });
    },
    'POST stock/qty_adjust': (q, b) => {
      const f = erpForm(q);
      const s = needSku(b, f.unique_key);
      const wh = f.wh || MAIN_WH;
      const delta = wholeQty(f, 'next_qty') - stockIn(b, s, wh);
      move(b, s, wh, delta, delta >= 0 ? '其他入库' : '其他出库', [f.reason, f.memo].filter(Boolean).join(' · '), docNo(b, 'TZ'));
      return ok({});
    },
    'GET stock/log': (q, b) => {
      const kw = (q.query.keyword ?? '').trim();
      const type = q.query.type ?? '';
      const all = ledgerOf(b).logs;
      const list = all.filter((m) => (!type || m.type === type) && kwMatch(kw, m.no, m.name, m.by));
      const ins = all.filter((m) => m.qty > 0 && !['盘盈'].includes(m.type)).length;
      const adj = all.filter((m) => m.type === '盘盈' || m.type === '盘亏').length;
      return ok({ list, kpi: { total: all.length, in: ins, out: all.length - ins - adj, adj }, foot: `共 ${list.length} 条流水 · 采购入库 ${all.filter((m) => m.type === '采购入库').length} 笔 · 盘点差异 ${adj} 笔` });
    },
    'POST stock/transfer': (q, b) => {
      const f = erpForm(q);
      const s = needSku(b, f.unique_key);
      const qty = numField(f, 'qty');
      if (!f.from_wh || !f.to_wh) throw new BadRequest(400, 'from_wh and to_wh are required');
      if (f.from_wh === f.to_wh) return fail(400, '调出与调入仓库不能相同');
      if (!(qty >= 1) || stockIn(b, s, f.from_wh) < qty) return fail(400, '调出仓库存不足');
      const no = docNo(b, 'DB');
      move(b, s, f.from_wh, -qty, '调拨出库', `调往 ${f.to_wh}`, no);
      move(b, s, f.to_wh, qty, '调拨入库', `来自 ${f.from_wh}`, no);
      ledgerOf(b).transfers.unshift({ id: ledgerOf(b).seq, no, from_wh: f.from_wh, to_wh: f.to_wh, product_name: s.name, qty, status: '已调拨', day: today() });
      return ok({});
    },
    'GET stock/transfer': (_q, b) => ok({ list: ledgerOf(b).transfers }),
    'GET stock/check': (q, b) => {
      const kw = (q.query.keyword ?? '').trim();
      const status = q.query.status ?? '';
      const all = ledgerOf(b).counts;
      const list = all.filter((c) => (!status || c.status === status) && kwMatch(kw, c.no, c.wh, c.by));
      const wait = all.filter((c) => c.status === '待盘点').length;
      return ok({ list, kpi: { total: all.length, wait, done: all.length - wait, diff_sum: all.reduce((t, c) => t + c.diff_sum, 0) }, foot: `共 ${all.length} 张盘点单 · 待盘点 ${wait} 张` });
    },
    'POST stock/check_save': (q, b) => {
      const f = erpForm(q);
      const items = jsonField<unknown>(f, 'items');
      if (!Array.isArray(items)) throw new BadRequest(400, 'items must be a JSON list');
      const wh = f.wh || MAIN_WH;
      const no = docNo(b, 'PD');
      const kept: Rec[] = [];
      for (const it of items as Rec[]) {
        const s = needSku(b, String(it.unique_key ?? ''));
        const real = Number(it.real_qty);
        if (!Number.isFinite(real) || real < 0) throw new BadRequest(400, 'real_qty must be a number ≥ 0');
        const sys = stockIn(b, s, wh);
        const diff = real - sys;
        if (diff !== 0) move(b, s, wh, diff, diff > 0 ? '盘盈' : '盘亏', `盘点单 ${no}`, no);
        kept.push({ unique_key: s.key, name: s.name, spec: s.spec, code: s.code, sys, real, diff });
      }
      ledgerOf(b).counts.unshift({ id: ledgerOf(b).seq, no, wh, sku_n: kept.length, status: '已盘点', day: today(), by: (f.by ?? '').trim(), diff_sum: kept.reduce((t, i) => t + Number(i.diff), 0), items: kept });
      return ok({});
    },
    'POST stock/check_delete': (q, b) => {
      const id = numField(erpForm(q), 'id');
      const l = ledgerOf(b);
      if (!l.counts.some((c) => c.id === id)) return fail(400, '盘点单不存在');
      l.counts = l.counts.filter((c) => c.id !== id);
      return ok({});
    },
    'GET stock/sn': (q, b) => {
      const kw = (q.query.keyword ?? '').trim();
      const status = q.query.status ?? '';
      const all = ledgerOf(b).sns;
      const list = all.filter((x) => (!status || x.status === status) && kwMatch(kw, x.name, x.sn, x.unique_key));
      return ok({ list, kpi: { sku_n: new Set(all.map((x) => x.unique_key)).size, total: all.length, in: all.filter((x) => x.status === '在库').length, bad: all.filter((x) => x.status === '异常').length }, foot: `共 ${list.length} 条序列号` });
    },
    'POST stock/sn/bind': (q, b) => {
      const f = erpForm(q);
      const s = needSku(b, f.unique_key);
      const sn = (f.sn ?? '').trim();
      if (!sn) return fail(400, '请填写序列号');
      const l = ledgerOf(b);
      const dup = l.sns.some((x) => x.sn === sn);
      const wh = f.wh || MAIN_WH;
      l.sns.unshift({ id: ++l.seq, name: s.name, spec: s.spec, wh, sn, status: dup ? '异常' : '在库', order: '', unique_key: s.key });
      if (!dup) move(b, s, wh, 1, '其他入库', `SN ${sn}`, docNo(b, 'SN'));
      return ok({});
    },
    'POST stock/sn/out': (q, b) => {
      const id = numField(erpForm(q), 'id');
      const x = ledgerOf(b).sns.find((e) => e.id === id);
      if (!x || x.status !== '在库') return fail(400, '序列号不在库');
      const s = skuByKey(b, x.unique_key);
      const order = docNo(b, 'SO');
      if (s) move(b, s, x.wh, -1, '销售出库', `SN ${x.sn}`, order);
      Object.assign(x, { status: '已售', order });
      return ok({ order });
    },
    'POST stock/sn/fix': (q, b) => {
      const id = numField(erpForm(q), 'id');
      const x = ledgerOf(b).sns.find((e) => e.id === id);
      if (!x) return fail(400, '序列号不存在');
      x.status = '在库';
      return ok({});
    },
    ...locationRoutes(),
    'GET warehouse/list': (q, b) => {
      const kw = (q.query.keyword ?? '').trim();
      return ok({ list: ledgerOf(b).warehouses.filter((w) => kwMatch(kw, w.name, w.manager, w.wh_code)) });
    },
    'POST warehouse/save': (q, b) => {
      const f = erpForm(q);
      const name = (f.name ?? '').trim();
      if (!name) return fail(400, '请填写仓库名称');
      const l = ledgerOf(b);
      const id = numField(f, 'id');
      const rec = { name, type: f.type ?? '', wh_code: f.wh_code ?? '', addr: f.addr ?? '', manager: f.manager ?? '', on: f.on === '0' ? 0 : 1 };
      const at = l.warehouses.find((w) => w.id === id);
      if (id && !at) return fail(400, '仓库不存在');
      if (at) Object.assign(at, rec);
      else l.warehouses.push({ id: ++l.seq, is_main: 0, ...rec });
      return ok({});
    },
    'POST warehouse/delete': (q, b) => {
      const id = numField(erpForm(q), 'id');
      const l = ledgerOf(b);
      if (l.warehouses.find((w) => w.id === id)?.is_main) return fail(400, '主仓不可删除');
      l.warehouses = l.warehouses.filter((w) => w.id !== id);
      return ok({});
    },
  };
}

const rate = (locs: Location[]) => (locs.length ? Math.round((locs.filter((l) => l.status === '占用').length / locs.length) * 100) : 0);

function locationRoutes(): Record<string, Route> {
  const find = (b: Book, f: Record<string, string>) => {
    const l = ledgerOf(b).locations.find((x) => x.id === numField(f, 'id'));
    if (!l) throw new BadRequest(400, 'unknown location id');
    return l;
  };
  return {
    'GET stock/location': (q, b) => {
      const kw = (q.query.keyword ?? '').trim();
      const status = q.query.status ?? '';
      const wh = q.query.wh ?? '';
      const all = ledgerOf(b).locations;
      const inWh = all.filter((l) => !wh || l.wh === wh);
      const list = inWh.filter((l) => (!status || l.status === status) && kwMatch(kw, l.code, l.name, l.wh));
      return ok({
        list, warehouses: whNames(b), foot: `共 ${list.length} 个货位`,
        kpi: { wh_n: wh ? 1 : new Set(all.map((l) => l.wh)).size, loc_n: inWh.length, rate: rate(inWh), bad: inWh.filter((l) => l.status === '锁定').length, all_loc_n: all.length, all_rate: rate(all) },
      });
    },
    'POST stock/location/save': (q, b) => {
      const f = erpForm(q);
      const code = (f.code ?? '').trim();
      if (!code) return fail(400, '请填写货位编码');
      const l = ledgerOf(b);
      const wh = f.wh || MAIN_WH;
      const id = numField(f, 'id');
      if (l.locations.some((x) => x.wh === wh && x.code === code && x.id !== id)) return fail(400, '同一仓库内货位编码不可重复');
      if (id) Object.assign(find(b, f), { code, wh });
      else l.locations.push({ id: ++l.seq, code, wh, unique_key: '', name: '', spec: '', qty: 0, status: '空' });
      return ok({});
    },
    'POST stock/location/lock': (q, b) => {
      const f = erpForm(q);
      const loc = find(b, f);
      if (f.lock !== '1' && f.lock !== '0') throw new BadRequest(400, 'lock must be 1 or 0');
      loc.status = f.lock === '1' ? '锁定' : loc.qty > 0 ? '占用' : '空';
      return ok({});
    },
    'POST stock/location/put': (q, b) => {
      const f = erpForm(q);
      const loc = find(b, f);
      const s = needSku(b, f.unique_key);
      const qty = numField(f, 'qty');
      if (!Number.isInteger(qty) || qty < 1) throw new BadRequest(400, 'qty must be a whole number ≥ 1');
      if (loc.status === '锁定') return fail(400, '货位已锁定');
      const no = docNo(b, 'YW');
      Object.assign(loc, { unique_key: s.key, name: s.name, spec: s.spec, qty, status: '占用' });
      const l = ledgerOf(b);
      l.logs.unshift({ id: ++l.seq, time: nowSec(), no, type: '移位', name: s.name, memo: `货位 ${loc.code}`, qty, wh: loc.wh, by: 'alice' });
      return ok({ doc_no: no });
    },
    'POST stock/location/delete': (q, b) => {
      const f = erpForm(q);
      const loc = find(b, f);
      if (loc.qty > 0) return fail(400, '货位非空，不能删除');
      ledgerOf(b).locations = ledgerOf(b).locations.filter((x) => x !== loc);
      return ok({});
    },
    'GET mobile/overview': () => ok({
      ends: [
        { end: 'PDA 扫码', func: '上架 / 拣货 / 盘点 / 移库', status: 1, status_text: '已启用', op: 'device' },
        { end: '仓管 APP', func: '出入库审批 / 库存查询', status: 1, status_text: '已启用', op: 'config' },
        { end: '老板 APP', func: '经营看板 / 审批', status: 0, status_text: '内测中', op: 'apply' },
      ],
      kpi: { devices: 1, on_duty: 1, today_ops: 0, version: '1.0.0' },
      devices: [{ id: 1, device_no: 'PDA-001', name: '一号枪', bind_uid: 1, status: 1 }],
    }),
  };
}
