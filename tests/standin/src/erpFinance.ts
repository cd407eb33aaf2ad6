// The ERP finance family of the stand-in: the summary with receivables and
// payables, invoices, customers (paged 20, tags as a JSON list), after-sales
// (0 → deal → 1 receive / 2 refund → 3), costing and reverse logistics with QC.
import { BadRequest, fail, ok, type Req, type Reply } from './http.ts';
import { jsonField, numField, type Book, type Rec } from './erpState.ts';
import { byId, fields, filtered, pick, removeById, sum, table, upsert } from './erpRecords.ts';

type Route = (req: Req, book: Book) => Reply;

const invoices = (b: Book) => table(b, 'invoice', () => [
  { id: 1, invoice_no: 'FP-0001', type: '采购进项', rel_no: 'PO-1', party: '江西油坊', amount: 3800, tax: 494, status: 0 },
  { id: 2, invoice_no: 'FP-0002', type: '销售销项', rel_no: 'SO-9', party: '城东超市', amount: 6000, tax: 780, status: 1 },
]);
const customers = (b: Book) => table(b, 'customer', () => [
  { id: 1, uid: 501, name: '城东超市', cust_type: '商超', contact: '王经理', phone: '13800000001', level: 'A', term: '月结30天', ar_balance: 6000, status: 1, tags: ['大客户'], remark: '' },
  { id: 2, uid: 502, name: '李团长', cust_type: '团长', contact: '李', phone: '', level: '', term: '', ar_balance: 0, status: 0, tags: [], remark: '' },
]);
/** The after-sales documents (finance's 售后管理; sales lists the same ones). */
export const afters = (b: Book) => table(b, 'after', () => [
  { id: 1, after_no: 'SH-0001', order_no: '20261110-9915', type: '退货退款', cust: '小王', amount: 59, sku: 'goods:1:SC500', qty: 1, reason: '包装破损', day: '2026-12-20', status: 0 },
]);
const costs = (b: Book) => table(b, 'cost', () => [
  { id: 1, product_name: '山茶油 500ml', unique_key: 'u1', method: '移动加权', begin_amount: 760, in_amount: 380, out_amount: 380, end_amount: 760 },
]);
const reverses = (b: Book) => table(b, 'reverse', () => [
  { id: 1, reverse_no: 'NX-0001', rv_type: '退货上架', ref: 'SH-0001', qty: 1, status: 0, result: '', day: '2026-12-21' },
  { id: 2, reverse_no: '', rv_type: '供应商RMA', ref: '江西油坊', qty: 3, status: 2, result: '供应商退', day: '2026-12-22' },
]);

const taxOf = (b: Book, type: string) => sum(invoices(b).filter((i) => i.type === type && i.status !== 2), 'tax');

function fin(): Record<string, Route> {
  return {
    'GET fin/summary': (_q, b) => {
      const out = taxOf(b, '销售销项');
      return ok({ ar: sum(customers(b), 'ar_balance'), ap: 3800, stock_cost: 760, vat: Math.round((out - taxOf(b, '采购进项')) * 100) / 100, tax_out: out, gross: 0 });
    },
    'GET fin/ar': (_q, b) => ok({ list: customers(b).filter((c) => Number(c.ar_balance) > 0).map((c) => ({ uid: c.uid, customer: c.name, ar: c.ar_balance, orders: 2, term: c.term })) }),
    'GET fin/ap': () => ok({ list: [{ supplier: '江西油坊', ap: 3800, in_amount: 3800, settle: '月结' }] }),
    'GET fin/invoice/list': (q, b) => ok({ list: filtered(invoices(b), q.query, ['invoice_no', 'party', 'rel_no'], []) }),
    'POST fin/invoice/save': (q, b) => {
      const texts = ['invoice_no', 'type', 'rel_no', 'party'];
      const f = fields(q, [...texts, 'amount', 'tax', 'status']);
      if (!f.invoice_no.trim()) return fail(400, '请填写发票号');
      const r = upsert(b, invoices(b), numField(f, 'id'), pick(f, texts, ['amount', 'tax', 'status']));
      return r ? ok({ message: '' }) : fail(400, '记录不存在');
    },
    'POST fin/invoice/status': (q, b) => {
      const f = fields(q, ['id', 'status']);
      byId(invoices(b), q).status = numField(f, 'status');
      return ok({});
    },
    'POST fin/invoice/delete': (q, b) => (removeById(invoices(b), q), ok({})),
  };
}

const CUSTOMER = ['name', 'cust_type', 'contact', 'phone', 'term', 'level', 'remark'];

function customer(): Record<string, Route> {
  return {
    'GET customer/list': (q, b) => {
      const page = Math.max(1, Number(q.query.page) || 1);
      const limit = Number(q.query.limit);
      if (limit !== 20) throw new BadRequest(400, 'limit must be 20');
      const all = customers(b);
      const rows = filtered(all, q.query, ['name', 'contact', 'cust_type'], ['level']);
      return ok({
        list: rows.slice((page - 1) * limit, page * limit), count: rows.length,
        kpi: { total: all.length, enterprise: all.filter((c) => ['商超', '团长', '自营'].includes(String(c.cust_type))).length, unpaid: sum(all, 'ar_balance'), disabled: all.filter((c) => c.status !== 1).length },
      });
    },
    'POST customer/save': (q, b) => {
      const f = fields(q, ['id', 'uid', ...CUSTOMER, 'tags', 'status']);
      if (!(numField(f, 'uid') > 0)) return fail(400, '请填写客户 UID');
      if (!f.name.trim()) return fail(400, '请填写客户名称');
      const tags = jsonField<unknown>(f, 'tags');
      if (!Array.isArray(tags)) throw new BadRequest(400, 'tags must be a JSON list');
      const prev = customers(b).find((c) => c.id === numField(f, 'id'));
      const r = upsert(b, customers(b), numField(f, 'id'), { ar_balance: 0, ...prev, ...pick(f, CUSTOMER, ['uid', 'status']), tags });
      return r ? ok({ message: '' }) : fail(400, '记录不存在');
    },
    'POST customer/delete': (q, b) => (removeById(customers(b), q), ok({})),
    'GET customer/detail': (q, b) => {
      const c = customers(b).find((x) => x.id === Number(q.query.id));
      return c ? ok({ customer: { name: c.name, remain_amount: c.ar_balance, period: c.term } }) : fail(400, '客户不存在');
    },
  };
}

function after(): Record<string, Route> {
  const step = (from: number, to: number, text: string): Route => (q, b) => {
    const r = byId(afters(b), q);
    if (r.status !== from) return fail(400, text);
    r.status = to;
    return ok({});
  };
  return {
    'GET after/list': (q, b) => {
      const all = afters(b);
      return ok({
        list: filtered(all, q.query, ['after_no', 'order_no', 'cust'], ['status']),
        kpi: { wait: all.filter((a) => a.status === 0).length, refunding: all.filter((a) => a.status === 2).length, to_in: all.filter((a) => a.status === 1).length, amount: sum(all.filter((a) => a.status !== 3), 'amount') },
      });
    },
    'POST after/create': (q, b) => {
      const texts = ['order_no', 'type', 'cust', 'sku', 'reason'];
      const f = fields(q, [...texts, 'amount', 'qty']);
      if (!f.order_no.trim()) return fail(400, '请填写关联订单号');
      const list = afters(b);
      upsert(b, list, 0, { ...pick(f, texts, ['amount', 'qty']), after_no: `SH-${String(list.length + 1).padStart(4, '0')}`, day: new Date().toISOString().slice(0, 10), status: 0 });
      return ok({ message: '' });
    },
    'POST after/deal': (q, b) => {
      const to = numField(fields(q, ['id', 'to']), 'to');
      if (![1, 2, 3].includes(to)) throw new BadRequest(400, 'to must be 1, 2 or 3');
      return step(0, to, '当前状态不可处理')(q, b);
    },
    // After receipt the refund is still due; after the refund the document is done.
    'POST after/in': step(1, 2, '当前状态不可入库'),
    'POST after/refund': step(2, 3, '当前状态不可退款'),
    'POST after/delete': (q, b) => (removeById(afters(b), q), ok({})),
  };
}

function costAndReverse(): Record<string, Route> {
  return {
    'GET cost/list': (q, b) => ok({ list: filtered(costs(b), q.query, ['product_name', 'unique_key'], ['method']), kpi: { period: '2026-12', out: sum(costs(b), 'out_amount'), end: sum(costs(b), 'end_amount'), gross: 220 } }),
    'GET cost/detail': (q, b) => {
      const r = costs(b).find((x) => x.id === Number(q.query.id));
      return r ? ok({ row: r }) : fail(400, '记录不存在');
    },
    'GET reverse/list': (q, b) => {
      const all = reverses(b);
      return ok({
        list: filtered(all, q.query, ['reverse_no', 'ref'], []).filter((r) => !q.query.type || r.rv_type === q.query.type),
        kpi: { wait: all.filter((r) => r.status === 0).length, qc: all.filter((r) => r.status === 1).length, rma: all.filter((r) => r.rv_type === '供应商RMA' && r.status !== 3).length, total: sum(all, 'qty') },
      });
    },
    'POST reverse/qc': (q, b) => {
      const f = fields(q, ['id', 'result']);
      if (!['供应商退', '次品报废', '良品上架'].includes(f.result)) throw new BadRequest(400, 'unknown result');
      const r = byId(reverses(b), q);
      if (Number(r.status) > 1) return fail(400, '当前状态不可质检');
      Object.assign(r, { result: f.result, status: f.result === '供应商退' ? 2 : 3 });
      return ok({});
    },
    'POST reverse/follow': (q, b) => {
      const r = byId(reverses(b), q);
      if (r.status !== 2) return fail(400, '当前状态不可跟进');
      r.status = 3;
      return ok({});
    },
    'POST reverse/delete': (q, b) => (removeById(reverses(b), q), ok({})),
  };
}

export function erpFinanceRoutes(): Record<string, Route> {
  return { ...fin(), ...customer(), ...after(), ...costAndReverse() };
}
