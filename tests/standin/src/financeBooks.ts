// The finance family beyond the capital flow (WorkbenchApi under /api/workbench/):
// invoice requests, transfer requests, the transfer account, bills and profit
// sharing. Strict about what the pages must send: `mer_id` in the query, flat
// form bodies, empty filters left out of the invoice and transfer lists, the
// date as "Y/M/D-Y/M/D" there, and a positive amount for a transfer.
//
// Seed data of store 101: three invoice requests (one unpaid, one paid and not
// issued, one issued), two transfer requests, a WeChat transfer account, two
// daily bills and two profit-sharing records; other stores start empty.
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody, queryStore } from './backoffice.ts';
import { now, pagedRows, perStore, str, strictQuery } from './storeData.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;
type Rec = Record<string, unknown>;

interface Invoice {
  order_receipt_id: number; order_id: number; order_sn: string; storeOrder: { order_sn: string; paid: number; status: number; real_name: string };
  user: { nickname: string }; order_price: string; receipt_price: string; receipt_sn: string; receipt_info: { receipt_type: number; receipt_title: string };
  delivery_info: { email: string; user_address: string; user_phone: string }; status: number; mer_mark: string; receipt_no: string; create_time: string;
}
interface Transfer {
  financial_id: number; create_time: string; extract_money: string; mer_admin_id: string; financial_type: number; status: number; refusal: string;
  financial_status: number; mer_money: string; mark: string; financial_account: Rec; status_time: string; update_time: string; image: string[];
}
interface Books { invoices: Invoice[]; transfers: Transfer[]; account: Rec; next: number }

const invoice = (id: number, paid: number, orderStatus: number, status: number, title: string): Invoice => ({
  order_receipt_id: id, order_id: 1000 + id, order_sn: `wx${1000 + id}`, storeOrder: { order_sn: `wx${1000 + id}`, paid, status: orderStatus, real_name: '小明' },
  user: { nickname: '小明' }, order_price: '99.00', receipt_price: '99.00', receipt_sn: `R2024${id}`, receipt_info: { receipt_type: 1, receipt_title: title },
  delivery_info: { email: `m${id}@example.com`, user_address: '', user_phone: '' }, status, mer_mark: '', receipt_no: status ? 'NO-1' : '', create_time: '2024-05-01 10:00:00',
});

const books = perStore<Books>((merId) => (merId !== 101 ? { invoices: [], transfers: [], account: {}, next: 1 } : {
  invoices: [invoice(1, 0, 0, 0, '个人'), invoice(2, 1, 1, 0, '衡岫科技'), invoice(3, 1, 5, 1, '衡岫科技')],
  transfers: [
    { financial_id: 1, create_time: '2024-05-02 09:00:00', extract_money: '100.00', mer_admin_id: 'alice', financial_type: 1, status: 1, refusal: '', financial_status: 1, mer_money: '900.00', mark: '',
      financial_account: { bank: '招商银行', bank_code: '6225880000000000', name: '衡岫科技' }, status_time: '2024-05-02 12:00:00', update_time: '2024-05-03 12:00:00', image: [] },
    { financial_id: 2, create_time: '2024-05-04 09:00:00', extract_money: '50.00', mer_admin_id: 'alice', financial_type: 2, status: -1, refusal: '账户信息有误', financial_status: 0, mer_money: '850.00', mark: '补资料',
      financial_account: { name: '张三', wechat: 'zs01' }, status_time: '2024-05-04 12:00:00', update_time: '', image: [] },
  ],
  account: { financial_type: 2, name: '张三', wechat: 'zs01', wechat_code: '' },
  next: 100,
}));

const BILLS = [
  { time: '2024-05-02', income: '144.50', expend: '20.00', charge: '124.50' },
  { time: '2024-05-01', income: '99.00', expend: '0.00', charge: '99.00' },
];
const PROFIT = [
  { profitsharing_id: 1, order: { order_sn: 'wx1001' }, profitsharing_price: '99.00', profitsharing_refund: '0.00', profitsharing_mer_price: '95.00', type: 'order', status: 1, profitsharing_time: '2024-05-03 10:00:00', error_msg: '', create_time: '2024-05-01 10:00:00' },
  { profitsharing_id: 2, order: { order_sn: 'wx1002' }, profitsharing_price: '45.50', profitsharing_refund: '5.00', profitsharing_mer_price: '38.00', type: 'presell', status: -2, profitsharing_time: '', error_msg: '余额不足', create_time: '2024-05-02 10:00:00' },
];

function slashDate(q: Rec): [string, string] | null {
  if (q.date === undefined) return null;
  const m = /^(\d{4})\/(\d{2})\/(\d{2})-(\d{4})\/(\d{2})\/(\d{2})$/.exec(String(q.date));
  if (!m) throw new BadRequest(400, 'date must be Y/M/D-Y/M/D');
  return [`${m[1]}-${m[2]}-${m[3]}`, `${m[4]}-${m[5]}-${m[6]}`];
}
const inRange = (t: string, r: [string, string] | null) => !r || (t.slice(0, 10) >= r[0] && t.slice(0, 10) <= r[1]);

function invoiceList(req: Req, d: Books): Reply {
  strictQuery(req, ['mer_id', 'page', 'limit', 'order_type', 'date', 'keyword', 'status', 'username'], { noEmpty: true });
  const q = req.query;
  const range = slashDate(q);
  const rows = d.invoices.filter((r) => inRange(r.create_time, range)
    && (q.status === undefined || String(r.status ? 1 : 0) === q.status)
    && (q.keyword === undefined || r.order_sn.includes(q.keyword))
    && (q.order_type === undefined || (q.order_type === '1' ? r.storeOrder.paid === 0 : String(r.storeOrder.status) === String(Number(q.order_type) - 1))));
  return pagedRows(req, rows, 50);
}

function issue(req: Req, d: Books): Reply {
  const b = expectBody(req, 'flat');
  const ids = str(b.ids).split(',').filter(Boolean).map(Number);
  const hit = d.invoices.filter((r) => ids.includes(r.order_receipt_id));
  if (ids.length === 0 || hit.length !== ids.length) return fail(400, 'ids must name invoice requests');
  if (b.pic !== '') return fail(400, 'pic must be sent empty');
  for (const r of hit) Object.assign(r, { status: 1, receipt_no: str(b.receipt_no), mer_mark: str(b.mer_mark) });
  return ok(null, '开票成功');
}

function transferList(req: Req, d: Books): Reply {
  strictQuery(req, ['mer_id', 'page', 'limit', 'date', 'status', 'financial_status', 'financial_type', 'keyword'], { noEmpty: true });
  const q = req.query;
  const range = slashDate(q);
  return pagedRows(req, d.transfers.filter((r) => inRange(r.create_time, range)
    && (q.status === undefined || String(r.status) === q.status)
    && (q.financial_status === undefined || String(r.financial_status) === q.financial_status)
    && (q.financial_type === undefined || String(r.financial_type) === q.financial_type)
    && (q.keyword === undefined || r.mer_admin_id.includes(q.keyword))), 50);
}

const ACCOUNT_FIELDS: Record<string, string[]> = { 1: ['name', 'bank', 'bank_code'], 2: ['name', 'wechat', 'wechat_code'], 3: ['name', 'alipay', 'alipay_code'] };

const accountForm = (a: Rec) => ok({
  rule: [{
    type: 'radio', field: 'financial_type', title: '收款类型', value: a.financial_type ?? 1,
    options: [{ value: 1, label: '银行卡' }, { value: 2, label: '微信' }, { value: 3, label: '支付宝' }],
    control: [
      { value: 1, rule: [{ type: 'input', field: 'name', title: '开户户名', value: a.name ?? '' }, { type: 'input', field: 'bank', title: '开户银行', value: a.bank ?? '' }, { type: 'input', field: 'bank_code', title: '银行账号', value: a.bank_code ?? '', props: { placeholder: '请输入银行账号' } }] },
      { value: 2, rule: [{ type: 'input', field: 'name', title: '真实姓名', value: a.name ?? '' }, { type: 'input', field: 'wechat', title: '微信号', value: a.wechat ?? '' }, { type: 'frame', field: 'wechat_code', title: '收款二维码', value: a.wechat_code ?? '' }] },
      { value: 3, rule: [{ type: 'input', field: 'name', title: '真实姓名', value: a.name ?? '' }, { type: 'input', field: 'alipay', title: '支付宝账号', value: a.alipay ?? '' }, { type: 'frame', field: 'alipay_code', title: '收款二维码', value: a.alipay_code ?? '' }] },
    ],
  }],
});

const exportPage = (req: Req, header: string[], rows: unknown[][], filename: string): Reply => {
  const page = Number(req.query.page);
  const limit = Number(req.query.limit);
  if (!Number.isInteger(page) || page < 1 || limit !== 50) throw new BadRequest(400, 'exports ask pages of 50');
  return ok({ header, filename, export: rows.slice((page - 1) * limit, page * limit), count: rows.length });
};

type Route = { method: string; pattern: RegExp; run(req: Req, d: Books, id: number): Reply };

const ROUTES: Route[] = [
  { method: 'GET', pattern: /^store\/receipt\/lst$/, run: invoiceList },
  {
    method: 'GET', pattern: /^store\/receipt\/set_recipt$/, run: (req, d) => {
      const ids = str(req.query.ids).split(',').filter(Boolean).map(Number);
      const hit = d.invoices.filter((r) => ids.includes(r.order_receipt_id));
      if (hit.length === 0) return fail(400, '请选择发票');
      const price = hit.reduce((s, r) => s + Number(r.receipt_price), 0).toFixed(2);
      return ok({ receipt_sn: hit.map((r) => r.receipt_sn).join(','), receipt_price: price, receipt_info: hit[0].receipt_info });
    },
  },
  { method: 'POST', pattern: /^store\/receipt\/save_recipt$/, run: issue },
  { method: 'GET', pattern: /^store\/receipt\/detail\/(\d+)$/, run: (_q, d, id) => { const r = d.invoices.find((x) => x.order_receipt_id === id); return r ? ok(r) : fail(400, '数据不存在'); } },
  {
    method: 'POST', pattern: /^store\/receipt\/update\/(\d+)$/, run: (req, d, id) => {
      const b = expectBody(req, 'flat');
      const r = d.invoices.find((x) => x.order_receipt_id === id);
      if (!r) return fail(400, '数据不存在');
      Object.assign(r, { receipt_no: str(b.receipt_no), mer_mark: str(b.mer_mark) });
      return ok(null, '修改成功');
    },
  },
  { method: 'GET', pattern: /^financial\/lst$/, run: transferList },
  { method: 'GET', pattern: /^financial\/detail\/(\d+)$/, run: (_q, d, id) => { const r = d.transfers.find((x) => x.financial_id === id); return r ? ok(r) : fail(400, '数据不存在'); } },
  {
    method: 'POST', pattern: /^financial\/mark\/(\d+)$/, run: (req, d, id) => {
      const b = expectBody(req, 'flat');
      const r = d.transfers.find((x) => x.financial_id === id);
      if (!r) return fail(400, '数据不存在');
      r.mark = str(b.mark);
      return ok(null, '备注成功');
    },
  },
  {
    method: 'POST', pattern: /^financial\/create$/, run: (req, d) => {
      const b = expectBody(req, 'flat');
      const money = Number(b.extract_money);
      if (!(money > 0)) return fail(400, '请输入正确的转账金额');
      if (!['1', '2', '3'].includes(str(b.financial_type))) return fail(400, 'financial_type must be 1 to 3');
      d.transfers.unshift({
        financial_id: d.next++, create_time: now(), extract_money: money.toFixed(2), mer_admin_id: 'alice', financial_type: Number(b.financial_type), status: 0, refusal: '',
        financial_status: 0, mer_money: '850.00', mark: str(b.mark), financial_account: {}, status_time: '', update_time: '', image: [],
      });
      return ok(null, '申请已提交');
    },
  },
  { method: 'GET', pattern: /^financial\/account\/form$/, run: (_q, d) => accountForm(d.account) },
  {
    method: 'POST', pattern: /^financial\/account$/, run: (req, d) => {
      const b = expectBody(req, 'flat');
      const fields = ACCOUNT_FIELDS[str(b.financial_type)];
      if (!fields) return fail(400, 'financial_type must be 1 to 3');
      const extra = Object.keys(b).filter((k) => k !== 'financial_type' && !fields.includes(k));
      if (extra.length) return fail(400, `fields of another type: ${extra.join(',')}`);
      d.account = { financial_type: Number(b.financial_type), ...Object.fromEntries(fields.map((f) => [f, str(b[f])])) };
      return ok(null, '保存成功');
    },
  },
  {
    method: 'GET', pattern: /^financial_record\/title$/, run: () => ok({
      stat: [
        { name: '订单收入总金额', count: '144.50', className: 'el-icon-s-goods' }, { name: '退款支出金额', count: '20.00', className: 'el-icon-s-order' },
        { name: '商户应入账金额', count: '124.50', className: 'el-icon-s-finance' },
      ],
    }),
  },
  {
    method: 'GET', pattern: /^financial_record\/lst$/, run: (req) => {
      if (!['1', '2'].includes(str(req.query.type))) return fail(400, 'type must be 1 or 2');
      if (req.query.date !== undefined && !/^\d{4}-\d{2}-\d{2}(-\d{4}-\d{2}-\d{2})?$/.test(req.query.date)) return fail(400, 'date must be start-end');
      return pagedRows(req, req.query.type === '1' ? BILLS : [{ time: '2024-05', income: '243.50', expend: '20.00', charge: '223.50' }], 50);
    },
  },
  {
    method: 'GET', pattern: /^financial_record\/detail\/([12])$/, run: (req) => ok({
      date: str(req.query.date),
      income: { title: '订单收入总金额', number: '144.50', count: '2笔', data: [['订单支付', '144.50', '']] },
      expend: { title: '支出总金额', number: '20.00', count: '1笔', data: [['退款', '20.00', '']] },
      charge: { title: '商户应入账金额', number: '124.50', count: '', data: [] },
    }),
  },
  {
    method: 'GET', pattern: /^financial_record\/detail_export\/([12])$/, run: (req) => {
      if (!req.query.date) return fail(400, 'date is required');
      return exportPage(req, ['类型', '金额', '备注'], [['订单支付', '144.50', ''], ['退款', '-20.00', '顾客"退货"']], `账单_${req.query.date}`);
    },
  },
  {
    method: 'GET', pattern: /^profitsharing\/lst$/, run: (req) => {
      strictQuery(req, ['mer_id', 'page', 'limit', 'status', 'type', 'date', 'profit_date']);
      if (req.query.status === undefined || req.query.type === undefined) return fail(400, 'status and type are always sent');
      const q = req.query;
      return pagedRows(req, PROFIT.filter((r) => (q.status === '' || String(r.status) === q.status) && (q.type === '' || r.type === q.type)), 50);
    },
  },
  {
    method: 'GET', pattern: /^profitsharing\/export$/, run: (req) => exportPage(req, ['分账ID', '订单编号', '分账金额', '状态'],
      PROFIT.map((r) => [r.profitsharing_id, r.order.order_sn, r.profitsharing_price, r.status]), '分账管理'),
  },
];

/** The handler of a finance call beyond the capital flow, or null. */
export function financeBooksRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  if (!req.path.startsWith('/api/workbench/')) return null;
  const tail = req.path.slice('/api/workbench/'.length);
  for (const r of ROUTES) {
    const m = r.method === req.method ? r.pattern.exec(tail) : null;
    if (m) return authed((q) => r.run(q, books(state, queryStore(q)), Number(m[1] ?? 0)));
  }
  return null;
}
