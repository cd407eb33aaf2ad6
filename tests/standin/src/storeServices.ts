// The store-service families of WorkbenchApi: `openapi` (open accounts with
// their secret keys), `serve` (the one-number service and its records; its
// account is the serve configuration of storeSettings.ts), `svip` and `member`
// (paid membership records and renewal orders) and `notice` (the platform's
// notices). Posts are form-encoded the
// store-settings way (lists as "name[]" entries). Secret keys are answered only
// by the secret endpoints.
//
// Seed data of store 101: one open account, two membership records, two
// renewal orders (one unpaid with a stored pay type), two notices (one unread,
// one whose content holds markup); other stores start empty.
import { randomBytes } from 'node:crypto';
import { fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody, queryStore } from './backoffice.ts';
import { now, pagedRows, perStore, str, strictQuery } from './storeData.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;
type Rec = Record<string, unknown>;
interface OpenAccount { id: number; title: string; access_key: string; secret_key: string; auth: string[]; mark: string; status: number; sort: number; create_time: string; last_time: string }
interface Data { accounts: OpenAccount[]; notices: Rec[]; next: number }

const T0 = '2024-05-01 10:00:00';
const data = perStore<Data>((merId) => (merId !== 101 ? { accounts: [], notices: [], next: 1 } : {
  accounts: [{ id: 1, title: 'ERP 对接', access_key: 'ak-101-erp', secret_key: 'sk-101-erp-0001', auth: ['1', '2'], mark: '仓库系统', status: 1, sort: 0, create_time: T0, last_time: '' }],
  notices: [
    { notice_log_id: 1, notice_title: '五一活动报名', notice_content: '活动时间：5月1日\n请尽快报名', is_read: 0, type_str: '平台公告', create_time: T0 },
    { notice_log_id: 2, notice_title: '系统维护', notice_content: '<b>今晚</b> 维护<script>alert(1)</script>', is_read: 1, type_str: '系统通知', create_time: '2024-04-20 09:00:00' },
  ],
  next: 100,
}));

const SVIP = [
  { order_id: 1, order_sn: 'vip1001', nickname: '小明', vip_name: '年卡', pay_price: '199.00', pay_time: T0 },
  { order_id: 2, order_sn: 'vip1002', user: { nickname: '小红' }, card_name: '月卡', price: '29.90', create_time: '2024-05-02 10:00:00' },
];
const RENEW = [
  { id: 1, order_sn: 'rn1001', nickname: '小明', phone: '13800000007', card_name: '年卡', price: '199', pay_type: 'weixin', pay_status: 1, create_time: T0, pay_time: T0 },
  { id: 2, order_sn: 'rn1002', nickname: '小红', phone: '13800000008', card_name: '月卡', price: '29.9', pay_type: 'alipay', pay_status: 0, create_time: T0, pay_time: '' },
];

const row = ({ secret_key: _s, auth: _a, ...shown }: OpenAccount) => shown;
const accountForm = (a: OpenAccount | null) => ok({
  rule: [
    { type: 'input', field: 'title', title: '标题', value: a?.title ?? '' },
    { type: 'checkbox', field: 'auth', title: '权限', value: a?.auth ?? [], options: [{ value: '1', label: '商品' }, { value: '2', label: '订单' }] },
    { type: 'input', field: 'mark', title: '备注', value: a?.mark ?? '' },
    { type: 'switch', field: 'status', title: '是否开启', value: a?.status ?? 1 },
    { type: 'inputNumber', field: 'sort', title: '排序', value: a?.sort ?? 0 },
  ],
});

function readAccount(req: Req): Pick<OpenAccount, 'title' | 'auth' | 'mark' | 'status' | 'sort'> | string {
  const b = expectBody(req, 'form');
  if ('auth' in b) return 'auth must be sent as auth[] entries';
  const raw = b['auth[]'];
  const auth = (Array.isArray(raw) ? raw : raw === undefined ? [] : [raw]).map(String).filter(Boolean);
  if (auth.some((x) => x !== '1' && x !== '2')) return 'auth holds 1 and 2 only';
  if (!str(b.title)) return '请输入标题';
  if (b.status !== '0' && b.status !== '1') return 'status must be 0 or 1';
  if (!/^-?\d+$/.test(str(b.sort))) return 'sort must be a whole number';
  return { title: str(b.title), auth, mark: str(b.mark), status: Number(b.status), sort: Number(b.sort) };
}

const newSecret = () => `sk-${randomBytes(8).toString('hex')}`;

type Route = { method: string; pattern: RegExp; run(req: Req, d: Data, id: number): Reply };

const ROUTES: Route[] = [
  {
    method: 'GET', pattern: /^openapi\/lst$/, run: (req, d) => {
      strictQuery(req, ['mer_id', 'page', 'limit', 'status', 'keyword'], { noEmpty: true });
      const q = req.query;
      return pagedRows(req, d.accounts.filter((a) => (q.status === undefined || String(a.status) === q.status) && (q.keyword === undefined || a.title.includes(q.keyword) || a.access_key.includes(q.keyword))).map(row), 50);
    },
  },
  { method: 'GET', pattern: /^openapi\/create\/form$/, run: () => accountForm(null) },
  { method: 'GET', pattern: /^openapi\/update\/form\/(\d+)$/, run: (_q, d, id) => { const a = d.accounts.find((x) => x.id === id); return a ? accountForm(a) : fail(400, '数据不存在'); } },
  {
    method: 'POST', pattern: /^openapi\/create$/, run: (req, d) => {
      const a = readAccount(req);
      if (typeof a === 'string') return fail(400, a);
      const id = d.next++;
      d.accounts.push({ id, ...a, access_key: `ak-${id}`, secret_key: newSecret(), create_time: now(), last_time: '' });
      return ok(null, '添加成功');
    },
  },
  {
    method: 'POST', pattern: /^openapi\/update\/(\d+)$/, run: (req, d, id) => {
      const a = readAccount(req);
      const acc = d.accounts.find((x) => x.id === id);
      if (!acc) return fail(400, '数据不存在');
      if (typeof a === 'string') return fail(400, a);
      Object.assign(acc, a);
      return ok(null, '修改成功');
    },
  },
  {
    method: 'POST', pattern: /^openapi\/status\/(\d+)$/, run: (req, d, id) => {
      const b = expectBody(req, 'form');
      const acc = d.accounts.find((x) => x.id === id);
      if (!acc) return fail(400, '数据不存在');
      if (b.status !== '0' && b.status !== '1') return fail(400, 'status must be 0 or 1');
      acc.status = Number(b.status);
      return ok(null, '修改成功');
    },
  },
  { method: 'GET', pattern: /^openapi\/secret\/(\d+)$/, run: (_q, d, id) => { const a = d.accounts.find((x) => x.id === id); return a ? ok({ secret_key: a.secret_key }) : fail(400, '数据不存在'); } },
  {
    method: 'POST', pattern: /^openapi\/secret\/(\d+)$/, run: (_q, d, id) => {
      const a = d.accounts.find((x) => x.id === id);
      if (!a) return fail(400, '数据不存在');
      a.secret_key = newSecret();
      return ok({ secret_key: a.secret_key }, '重置成功');
    },
  },
  { method: 'DELETE', pattern: /^openapi\/delete\/(\d+)$/, run: (_q, d, id) => { d.accounts = d.accounts.filter((a) => a.id !== id); return ok(null, '删除成功'); } },
  { method: 'GET', pattern: /^serve\/info$/, run: () => ok({ info: { account: 'platform' }, copy_product_num: 120, copy_product_status: 1, export_dump_num: 0, export_dump_status: 0 }) },
  {
    method: 'GET', pattern: /^product\/copy_record$/, run: (req) => pagedRows(req, req.query.type === 'mer_dump'
      ? [{ info: { order_sn: 'wx1001', from_name: '衡岫', to_name: '小明', delivery_id: 'SF100', delivery_name: 'SF' }, create_time: T0 }]
      : [{ info: 'https://item.example.com/1', create_time: T0 }], 10),
  },
  { method: 'GET', pattern: /^serve\/paylst$/, run: (req) => pagedRows(req, [{ order_sn: 'mp1001', order_info: { price: '50.00', num: 500 }, create_time: T0 }], 10) },
  { method: 'GET', pattern: /^serve\/meal$/, run: () => ok({ list: [{ meal_id: 1, meal_name: '采集包 500 次', price: '50.00', total_num: 500 }] }) },
  {
    method: 'GET', pattern: /^svip\/order_lst$/, run: (req) => {
      strictQuery(req, ['mer_id', 'page', 'limit', 'order_sn', 'nickname']);
      return pagedRows(req, SVIP.filter((r) => !req.query.order_sn || r.order_sn === req.query.order_sn), 50);
    },
  },
  {
    method: 'GET', pattern: /^member\/renew_order\/lst$/, run: (req) => {
      strictQuery(req, ['mer_id', 'page', 'limit', 'status', 'order_sn', 'nickname', 'pay_type', 'date'], { noEmpty: true });
      return pagedRows(req, RENEW.filter((r) => req.query.status === undefined || String(r.pay_status) === req.query.status), 50);
    },
  },
  {
    method: 'GET', pattern: /^notice\/lst$/, run: (req, d) => {
      strictQuery(req, ['mer_id', 'page', 'limit', 'keyword', 'date'], { noEmpty: true });
      return pagedRows(req, d.notices.filter((n) => req.query.keyword === undefined || str(n.notice_title).includes(req.query.keyword)), 50);
    },
  },
  {
    method: 'POST', pattern: /^notice\/read\/(\d+)$/, run: (_q, d, id) => {
      const n = d.notices.find((x) => x.notice_log_id === id);
      if (!n) return fail(400, '数据不存在');
      if (n.is_read) return fail(400, 'already read');
      n.is_read = 1;
      return ok(null);
    },
  },
  { method: 'GET', pattern: /^notice\/detail\/(\d+)$/, run: (_q, d, id) => { const n = d.notices.find((x) => x.notice_log_id === id); return n ? ok(n) : fail(400, '数据不存在'); } },
  { method: 'DELETE', pattern: /^notice\/del\/(\d+)$/, run: (_q, d, id) => { d.notices = d.notices.filter((n) => n.notice_log_id !== id); return ok(null, '删除成功'); } },
];

export function storeServicesRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  if (!req.path.startsWith('/api/workbench/')) return null;
  const tail = req.path.slice('/api/workbench/'.length);
  for (const r of ROUTES) {
    const m = r.method === req.method ? r.pattern.exec(tail) : null;
    if (m) return authed((q) => r.run(q, data(state, queryStore(q)), Number(m[1] ?? 0)));
  }
  return null;
}
