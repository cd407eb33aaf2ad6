// The ERP purchasing family of the stand-in: purchase orders (saved awaiting
// review, reviewed into transit, received into stock with a batch and a
// "采购入库" movement), suppliers and purchase returns (stock out, FIFO left to
// the server's imagination).
import { BadRequest, fail, ok, type Req, type Reply } from './http.ts';
import { erpForm, jsonField, nowSec, numField, type Book, type Rec } from './erpState.ts';
import { docNo, ledgerOf, move, skuByKey, stockAll, today, MAIN_WH, type PoLine } from './erpStock.ts';

type Route = (req: Req, book: Book) => Reply;

interface Supplier { id: number; name: string; contact: string; phone: string; category: string; settlement: string; level: string; sku_count: number; purchase_amount: number; status: number }
interface Return { id: number; no: string; supplier_name: string; product_name: string; spec: string; qty: number; amount: number; day: string; status: string }
interface Books { suppliers: Supplier[]; returns: Return[] }

const books = new WeakMap<Book, Books>();
export function booksOf(b: Book): Books {
  let x = books.get(b);
  if (!x) {
    x = { suppliers: [{ id: 1, name: '江西山野农业', contact: '王经理', phone: '13800000000', category: '粮油', settlement: '月结', level: 'A', sku_count: 1, purchase_amount: 0, status: 1 }], returns: [] };
    books.set(b, x);
  }
  return x;
}

const cents = (v: number) => Math.round(v * 100);
const kw = (q: Req) => (q.query.keyword ?? '').trim();
const has = (k: string, ...t: unknown[]) => !k || t.some((x) => String(x ?? '').includes(k));

function readLines(b: Book, f: Record<string, string>): PoLine[] {
  const raw = jsonField<unknown>(f, 'items');
  if (!Array.isArray(raw)) throw new BadRequest(400, 'items must be a JSON list');
  return (raw as Rec[]).map((l) => {
    if (typeof l.qty !== 'number' || typeof l.price !== 'number') throw new BadRequest(400, 'qty and price must be numbers');
    const key = String(l.unique_key ?? '');
    if (!skuByKey(b, key)) throw new BadRequest(400, `unknown unique_key ${key}`);
    return { product_id: Number(l.product_id) || 0, unique_key: key, product_name: String(l.product_name ?? ''), spec: String(l.spec ?? ''), qty: l.qty, price: l.price };
  }).filter((l) => l.qty > 0);
}

export function purchaseRoutes(): Record<string, Route> {
  return {
    'GET po/list': (q, b) => {
      const status = q.query.status;
      const list = ledgerOf(b).pos.filter((p) => (status === undefined || status === '' || p.status === Number(status))
        && has(kw(q), p.order_sn, p.supplier_name, ...p.items.map((i) => i.product_name)));
      return ok({ list: list.map(({ items: _i, ...p }) => p), count: list.length });
    },
    'GET po/detail': (q, b) => {
      const p = ledgerOf(b).pos.find((x) => x.id === Number(q.query.id));
      if (!p) return fail(400, '采购单不存在');
      const { items, ...po } = p;
      return ok({ po, items });
    },
    'POST po/create': (q, b) => {
      const f = erpForm(q);
      if (!(f.supplier_name ?? '').trim() || !(f.warehouse_name ?? '').trim()) return fail(400, '请填写供应商与收货仓');
      const items = readLines(b, f);
      if (items.length === 0) return fail(400, '请至少选择 1 个 SKU 并填写数量');
      const l = ledgerOf(b);
      const order_sn = docNo(b, 'PO');
      const total = items.reduce((t, i) => t + cents(i.qty * i.price), 0) / 100;
      l.pos.push({ id: ++l.seq, order_sn, supplier_name: f.supplier_name.trim(), warehouse_name: f.warehouse_name.trim(), item_count: items.length, total_price: total, eta: f.eta ?? '', status: 1, remark: f.remark ?? '', created_at: nowSec(), receive_at: 0, items });
      return ok({ message: `采购单 ${order_sn} 已创建（待审核）`, order_sn });
    },
    'POST po/audit': (q, b) => {
      const p = ledgerOf(b).pos.find((x) => x.id === numField(erpForm(q), 'id'));
      if (!p || p.status !== 1) return fail(400, '只有待审核的采购单可以审核');
      p.status = 2;
      return ok({ message: '审核通过，已转「在途」' });
    },
    'POST po/receive': (q, b) => {
      const p = ledgerOf(b).pos.find((x) => x.id === numField(erpForm(q), 'id'));
      // A second receipt of the same order would book the stock twice.
      if (!p || p.status !== 2) return fail(400, '只有在途的采购单可以入库');
      for (const i of p.items) {
        const s = skuByKey(b, i.unique_key);
        if (!s) continue;
        move(b, s, p.warehouse_name || MAIN_WH, i.qty, '采购入库', `${p.supplier_name} · ${p.order_sn}`, p.order_sn);
        ledgerOf(b).batches.unshift({ name: s.name, spec: s.spec, batch_no: `${p.order_sn}-${s.sku}`, qty: i.qty, exp: '', mfg: today(), days: null });
      }
      Object.assign(p, { status: 3, receive_at: nowSec() });
      const sup = booksOf(b).suppliers.find((x) => x.name === p.supplier_name);
      if (sup) sup.purchase_amount = (cents(sup.purchase_amount) + cents(p.total_price)) / 100;
      return ok({ message: '确认入库完成，库存流水已更新' });
    },
    'POST po/delete': (q, b) => {
      const l = ledgerOf(b);
      const id = numField(erpForm(q), 'id');
      const p = l.pos.find((x) => x.id === id);
      if (!p || p.status !== 1) return fail(400, '只有待审核的采购单可以删除');
      l.pos = l.pos.filter((x) => x.id !== id);
      return ok({ message: '采购单已删除' });
    },
    'GET purchase/suppliers': (q, b) => ok({ list: booksOf(b).suppliers.filter((s) => has(kw(q), s.name, s.contact, s.category)) }),
    'POST purchase/supplier/save': (q, b) => {
      const f = erpForm(q);
      const name = (f.name ?? '').trim();
      if (!name) return fail(400, '请填写供应商名称');
      const x = booksOf(b);
      const rec = { name, contact: f.contact ?? '', phone: f.phone ?? '', category: f.category ?? '', settlement: f.settlement ?? '', level: f.level ?? '' };
      if (f.id !== undefined && f.id !== '') {
        const s = x.suppliers.find((e) => e.id === numField(f, 'id'));
        if (!s) return fail(400, '供应商不存在');
        Object.assign(s, rec);
      } else x.suppliers.push({ id: ++ledgerOf(b).seq, ...rec, sku_count: 0, purchase_amount: 0, status: 1 });
      return ok({ message: '供应商已保存' });
    },
    'POST purchase/supplier/toggle': (q, b) => {
      const s = booksOf(b).suppliers.find((e) => e.id === numField(erpForm(q), 'id'));
      if (!s) return fail(400, '供应商不存在');
      s.status = s.status === 1 ? 0 : 1;
      return ok({ message: '状态已更新' });
    },
    'GET purchase/returns': (q, b) => ok({ list: booksOf(b).returns.filter((r) => has(kw(q), r.no, r.supplier_name, r.product_name)) }),
    'POST purchase/return/create': (q, b) => {
      const f = erpForm(q);
      const s = skuByKey(b, f.unique_key ?? '');
      if (!s) return fail(400, '请选择商品 / SKU');
      const qty = numField(f, 'qty');
      if (!['供应商退', '报废'].includes(f.to_type)) throw new BadRequest(400, 'unknown to_type');
      if (!(qty > 0)) return fail(400, '请填写商品与数量');
      if (f.to_type === '供应商退' && !f.supplier_name) return fail(400, '请选择供应商');
      if (stockAll(b, s) < qty) return fail(400, '库存不足，无法退货');
      const no = docNo(b, 'PR');
      move(b, s, MAIN_WH, -qty, '采购退货', f.to_type === '报废' ? '报废' : f.supplier_name, no);
      booksOf(b).returns.unshift({ id: ledgerOf(b).seq, no, supplier_name: f.to_type === '报废' ? '' : f.supplier_name, product_name: s.name, spec: s.spec, qty, amount: (qty * cents(s.cost)) / 100, day: today(), status: '已退货' });
      return ok({ message: '采购退货已登记' });
    },
    'POST purchase/return/delete': (q, b) => {
      const id = numField(erpForm(q), 'id');
      const x = booksOf(b);
      if (!x.returns.some((r) => r.id === id)) return fail(400, '退货单不存在');
      x.returns = x.returns.filter((r) => r.id !== id);
      return ok({ message: '采购退货单已删除' });
    },
  };
}
