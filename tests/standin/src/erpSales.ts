// The ERP sales family of the stand-in: store orders mirrored from the shop,
// own orders with pick / ship / cancel, retail checkout (stock out) and refund
// (stock back), AI intents, sales returns, the product search, and payment
// service-provider authorisations whose sessions count polls to succeed.
import { BadRequest, fail, ok, type Req, type Reply } from './http.ts';
import { erpForm, jsonField, nowSec, numField, type Book, type Rec } from './erpState.ts';
import { docNo, ledgerOf, move, skuByKey, stockAll, MAIN_WH } from './erpStock.ts';

type Route = (req: Req, book: Book) => Reply;

interface Sales { mirror: Rec[]; own: Rec[]; retail: Rec[]; intents: Rec[]; returns: Rec[]; auths: Rec[]; sessions: Map<string, { polls: number; platform: string; pay_method_id: number }> }

const T0 = 1714528800;
const books = new WeakMap<Book, Sales>();
function salesOf(b: Book): Sales {
  let x = books.get(b);
  if (!x) {
    x = {
      mirror: [
        { src_id: 501, order_sn: 'wx2024050101', store_name: '山野小店', items: [{ product_name: '山茶油 500ml', product_id: 1 }], total_num: 2, pay_price: 176, paid: 1, status: 1, add_time: T0, pay_time: T0 + 60, consignee: '李四' },
      ],
      own: [
        { id: 1, order_no: 'ERP0001', items: [{ product_name: '山茶油 500ml' }], total_num: 1, total_price: 88, status: 1, picked: 0, type: 1, add_time: T0 + 3600 },
        { id: 2, order_no: 'ERP0002', items: [{ product_name: '山茶油 500ml' }], total_num: 3, total_price: 264, status: 0, picked: 0, type: 2, add_time: T0 + 7200 },
      ],
      retail: [], intents: [], returns: [], auths: [], sessions: new Map(),
    };
    books.set(b, x);
  }
  return x;
}

const cents = (v: unknown) => Math.round((Number(v) || 0) * 100);
const page = (q: Req, list: Rec[]) => {
  const p = Math.max(1, Number(q.query.page) || 1);
  const limit = Math.min(500, Math.max(1, Number(q.query.limit) || 20));
  return ok({ list: list.slice((p - 1) * limit, p * limit), count: list.length });
};

function checkout(q: Req, b: Book): Reply {
  const f = erpForm(q);
  const raw = jsonField<unknown>(f, 'items');
  if (!Array.isArray(raw) || raw.length === 0) return fail(400, '请添加至少一条商品');
  const lines = (raw as Rec[]).map((l) => ({ unique_key: String(l.unique_key ?? ''), product_name: String(l.product_name ?? ''), num: Number(l.num), price: Number(l.price) }));
  if (lines.some((l) => !Number.isInteger(l.num) || l.num < 1 || !Number.isFinite(l.price))) throw new BadRequest(400, 'num and price must be numbers');
  const due = lines.reduce((t, l) => t + l.num * cents(l.price), 0);
  const paid = cents(numField(f, 'paid_amount'));
  if (paid < due) return fail(400, '实收金额不足');
  for (const l of lines) {
    const s = skuByKey(b, l.unique_key);
    if (s && stockAll(b, s) < l.num) return fail(400, `${l.product_name} 库存不足`);
  }
  const order_no = docNo(b, 'LS');
  let logs = 0;
  for (const l of lines) {
    const s = skuByKey(b, l.unique_key);
    if (s && move(b, s, MAIN_WH, -l.num, '销售出库', `零售单 ${order_no}`, order_no) !== 0) logs++;
  }
  const x = salesOf(b);
  x.retail.unshift({
    id: ++ledgerOf(b).seq, order_no, items: lines, total_num: lines.reduce((t, l) => t + l.num, 0), total_amount: due / 100, paid_amount: paid / 100,
    pay_type: f.pay_type ?? '现金', uid: f.uid ?? '', remark: f.remark ?? '', status: 1, refund_status: 0, created_at: nowSec(),
  });
  return ok({ order_no, change_amount: (paid - due) / 100, stock_logs: logs });
}

function refund(q: Req, b: Book): Reply {
  const f = erpForm(q);
  const r = salesOf(b).retail.find((x) => x.id === numField(f, 'id'));
  if (!r || r.refund_status === 1) return fail(400, '该零售单不可退款');
  let logs = 0;
  for (const l of r.items as Array<{ unique_key: string; num: number }>) {
    const s = skuByKey(b, l.unique_key);
    if (s && move(b, s, MAIN_WH, l.num, '销售退货', f.reason ?? '', String(r.order_no)) !== 0) logs++;
  }
  Object.assign(r, { refund_status: 1, status: -1 });
  return ok({ amount: r.total_amount, stock_logs: logs });
}

function parseIntent(q: Req, b: Book): Reply {
  const f = erpForm(q);
  const text = (f.text ?? '').trim();
  if (!text) return fail(400, '请输入客户意向内容');
  const goods = b.goods;
  const items = text.split(/[，,\n]/).map((t) => t.trim()).filter(Boolean).map((t) => {
    const g = goods.find((x) => t.includes(x.name.split(' ')[0]));
    const qty = Number(/(\d+)/.exec(t)?.[1] ?? 1);
    return { text: t, product_id: g?.id ?? 0, product_name: g?.name ?? t, qty, price: g?.skus[0]?.price ?? 0, matched: g ? 1 : 0 };
  });
  const confidence = Math.round((items.filter((i) => i.matched).length / items.length) * 100);
  salesOf(b).intents.unshift({ id: ++ledgerOf(b).seq, source: 'manual', source_id: '', title: f.title ?? '', raw_text: text, items, customer_uid: numField(f, 'customer_uid'), total_num: items.reduce((t, i) => t + i.qty, 0), total_amount: items.reduce((t, i) => t + i.qty * cents(i.price), 0) / 100, status: 0, created_at: nowSec() });
  return ok({ items, confidence });
}

function status(q: Req, b: Book): Reply {
  const f = erpForm(q);
  const ids = jsonField<unknown>(f, 'ids');
  if (!Array.isArray(ids)) throw new BadRequest(400, 'ids must be a JSON list');
  if (!['pick', 'ship', 'cancel'].includes(f.act)) throw new BadRequest(400, 'unknown act');
  const okIds: number[] = [];
  const skip: number[] = [];
  for (const id of ids.map(Number)) {
    const o = salesOf(b).own.find((x) => x.id === id);
    const st = Number(o?.status);
    if (!o || st < 0 || st >= 2) { skip.push(id); continue; }
    if (f.act === 'pick') Object.assign(o, { status: 1, picked: 1 });
    else if (f.act === 'ship') Object.assign(o, { status: 2 });
    else Object.assign(o, { status: -1 });
    okIds.push(id);
  }
  return ok({ ok: okIds.length, skip });
}

export function salesRoutes(): Record<string, Route> {
  return {
    'GET sales/list': (q, b) => page(q, salesOf(b).mirror),
    'GET order/erpList': (q, b) => page(q, salesOf(b).own),
    'GET retail/list': (q, b) => page(q, salesOf(b).retail),
    'GET ai_intent/list': (q, b) => page(q, salesOf(b).intents),
    'POST order/status': status,
    'POST retail/create': checkout,
    'POST retail/refund': refund,
    'POST ai_intent/parse': parseIntent,
    'POST ai_intent/import': (q, b) => {
      const rows = jsonField<unknown>(erpForm(q), 'rows');
      if (!Array.isArray(rows)) throw new BadRequest(400, 'rows must be a JSON list');
      const x = salesOf(b);
      let imported = 0;
      let skipped = 0;
      for (const r of rows as Rec[]) {
        if (!r.source_id || x.intents.some((i) => i.source === r.source && i.source_id === r.source_id)) { skipped++; continue; }
        x.intents.unshift({ id: ++ledgerOf(b).seq, source: r.source, source_id: r.source_id, title: r.title, raw_text: r.text, items: r.parsed, customer_uid: r.customer_uid, total_num: 0, total_amount: 0, status: 0, created_at: nowSec() });
        imported++;
      }
      return ok({ imported, skipped });
    },
    'POST ai_intent/confirm': (q, b) => {
      const f = erpForm(q);
      jsonField<unknown>(f, 'items');
      const i = salesOf(b).intents.find((x) => x.id === numField(f, 'id'));
      if (!i || i.status !== 0) return fail(400, '意向已处理');
      const order_no = docNo(b, 'ERP');
      salesOf(b).own.unshift({ id: ++ledgerOf(b).seq, order_no, items: i.items, total_num: i.total_num, total_price: i.total_amount, status: 0, picked: 0, type: 2, add_time: nowSec() });
      Object.assign(i, { status: 1, order_no });
      return ok({ order_no });
    },
    'POST ai_intent/cancel': (q, b) => {
      const i = salesOf(b).intents.find((x) => x.id === numField(erpForm(q), 'id'));
      if (!i) return fail(400, '意向不存在');
      i.status = -1;
      return ok({});
    },
    // Also the distribution wizard's goods list (id, name, price as cost, stock).
    'GET product/list': (q, b) => {
      const kw = (q.query.keyword ?? '').trim();
      const list = b.goods.filter((g) => !kw || g.name.includes(kw) || g.skus.some((s) => s.bar_code.includes(kw))).slice(0, Number(q.query.limit) || 20)
        .map((g) => ({
          id: g.id, name: g.name, price: g.skus[0]?.cost ?? 0, stock: b.stock.filter((r) => r.product_id === g.id).reduce((t, r) => t + r.stock, 0),
          skus: g.skus.map((s) => ({ unique_key: `goods:${g.id}:${s.sku}`, attr_value: s.attr_value, sku: s.sku, price: s.price || s.cost })),
        }));
      return ok({ list, count: list.length });
    },
    'GET sales_return/list': (q, b) => {
      const kw = (q.query.keyword ?? '').trim();
      return ok({ list: salesOf(b).returns.filter((r) => !kw || [r.no, r.cust, r.product_name].some((t) => String(t).includes(kw))) });
    },
    'POST sales_return/save': (q, b) => {
      const f = erpForm(q);
      if (!(f.cust ?? '').trim()) return fail(400, '请填写客户');
      salesOf(b).returns.unshift({ id: ++ledgerOf(b).seq, no: docNo(b, 'XT'), cust: f.cust.trim(), product_name: f.product_name ?? '', qty: numField(f, 'qty'), amount: numField(f, 'amount'), reason: f.reason ?? '', order_no: f.order_no ?? '', status: numField(f, 'status') });
      return ok({});
    },
    'POST sales_return/delete': (q, b) => {
      const id = numField(erpForm(q), 'id');
      salesOf(b).returns = salesOf(b).returns.filter((r) => r.id !== id);
      return ok({});
    },
    'GET pay-auth/platforms': () => ok([{ platform: 'alipay', name: '支付宝', configured: 1 }, { platform: 'wechat_pay', name: '微信支付', configured: 1 }]),
    'GET pay-auth/list': (_q, b) => ok(salesOf(b).auths),
    'POST pay-auth/qr': (q, b) => {
      const f = erpForm(q);
      if (!['alipay', 'wechat_pay'].includes(f.platform)) throw new BadRequest(400, 'unknown platform');
      if (f.platform === 'wechat_pay') {
        const biz = jsonField<Rec>(f, 'biz');
        if (!biz || !biz.merchant_name || !biz.credit_code || !biz.legal_person || !biz.contact_phone) return fail(400, '进件资料不完整');
      }
      const session_id = `s${++ledgerOf(b).seq}`;
      salesOf(b).sessions.set(session_id, { polls: 0, platform: f.platform, pay_method_id: numField(f, 'pay_method_id') });
      return ok({ configured: 1, session_id, auth_url: `https://auth.example.invalid/${session_id}`, applyment_id: f.platform === 'wechat_pay' ? `AP${session_id}` : '' });
    },
    // A session succeeds on its third poll.
    'GET pay-auth/session': (q, b) => {
      const x = salesOf(b);
      const s = x.sessions.get(q.query.session_id ?? '');
      if (!s) return fail(400, '授权会话不存在');
      s.polls++;
      if (s.polls < 3) return ok({ status: 0, status_desc: '' });
      if (!x.auths.some((a) => a.pay_method_id === s.pay_method_id && a.platform === s.platform)) {
        x.auths.push({ auth_id: ++ledgerOf(b).seq, pay_method_id: s.pay_method_id, platform: s.platform, auth_status: 1 });
      }
      return ok({ status: 1, status_desc: '授权成功' });
    },
    'POST pay-auth/unbind': (q, b) => {
      const id = numField(erpForm(q), 'auth_id');
      salesOf(b).auths = salesOf(b).auths.filter((a) => a.auth_id !== id);
      return ok({});
    },
  };
}
