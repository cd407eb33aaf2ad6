// The customer families of AdminApi: `label` (manual labels), `auto_label`
// (rules), `customer` (the customer list) and `user_search` (the search log
// with export and clearing). Bodies are flat forms.
//
// Seed data of store 101: the labels 老客 and 高消费; two rules (one "never
// paid" and one order-count rule stored as "3.00"-"10.00"); three customers;
// three search records, one of a guest; other stores start empty.
import { fail, ok, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import { adminRoute, type AdminRoute, type Authed } from './adminApi.ts';
import { now, pagedRows, perStore, str, strictQuery } from './storeData.ts';
import type { StandinState } from './state.ts';

type Rec = Record<string, unknown>;
interface Label { label_id: number; label_name: string; create_time: string }
interface Rule { label_rule_id: number; type: number; label: { label_name: string }; min: string; max: string; user_num: number; update_time: string }
interface Search { id: number; uid: number; user: Rec | null; content: string; create_time: string }
interface Data { labels: Label[]; rules: Rule[]; customers: Rec[]; searches: Search[]; next: number }

const T0 = '2024-05-01 10:00:00';
const customer = (uid: number, nickname: string, f: Rec): Rec => ({
  uid, avatar: '', nickname, sex: 0, vip_name: '', is_svip: 0, phone: '', create_time: T0, last_time: T0, user_type: 'wechat', first_pay_time: '', last_pay_time: '',
  label: [], merchant_money: '0.00', recharge_money: '0.00', give_money: '0.00', merchant_integral: 0, member_level: '', spread: null, mark: '', ...f,
});

const data = perStore<Data>((merId) => (merId !== 101 ? { labels: [], rules: [], customers: [], searches: [], next: 1 } : {
  labels: [{ label_id: 1, label_name: '老客', create_time: T0 }, { label_id: 2, label_name: '高消费', create_time: T0 }],
  rules: [
    { label_rule_id: 1, type: 1, label: { label_name: '沉睡客户' }, min: '0.00', max: '0.00', user_num: 12, update_time: '' },
    { label_rule_id: 2, type: 0, label: { label_name: '复购客户' }, min: '3.00', max: '10.00', user_num: 4, update_time: T0 },
  ],
  customers: [
    customer(7, '小明', { sex: 1, phone: '13800000007', is_svip: 1, vip_name: '黄金会员', label: ['老客'], label_ids: [1], merchant_money: '12.50', recharge_money: '10.00', user_type: 'routine', spread: { nickname: '王五', uid: 9 } }),
    customer(8, '小红', { sex: 2, phone: '13800000008', label: ['高消费', '老客'], label_ids: [1, 2], user_type: 'wechat', create_time: '2024-05-03 09:00:00' }),
    customer(9, '王五', { phone: '13800000009', user_type: 'h5' }),
  ],
  searches: [
    { id: 1, uid: 7, user: { avatar: '', nickname: '小明', user_type: 'routine' }, content: '绿茶', create_time: '2024-05-01 10:00:00' },
    { id: 2, uid: 0, user: null, content: '红茶,礼盒', create_time: '2024-05-02 10:00:00' },
    { id: 3, uid: 8, user: { avatar: '', nickname: '小红', user_type: 'wechat' }, content: '"白茶"', create_time: '2024-05-03 10:00:00' },
  ],
  next: 100,
}));

const labelName = (b: Rec) => str(b.label_name);

/** A range "Y-M-D - Y-M-D" (both ends), or null when not sent. */
function spacedRange(v: string | undefined): [string, string] | null {
  if (v === undefined) return null;
  const m = /^(\d{4}-\d{2}-\d{2}) - (\d{4}-\d{2}-\d{2})$/.exec(v);
  if (!m) throw new Error('bad range');
  return [m[1], m[2]];
}

function readRule(b: Rec): Omit<Rule, 'label_rule_id' | 'user_num' | 'update_time'> | string {
  if (!labelName(b)) return '请输入标签名称';
  if (b.type !== '0' && b.type !== '1') return 'type must be 0 or 1';
  const min = Number(b.min);
  const max = Number(b.max);
  if (!Number.isFinite(min) || !Number.isFinite(max) || min > max) return 'min and max must be numbers, min not above max';
  return { type: Number(b.type), label: { label_name: labelName(b) }, min: min.toFixed(2), max: max.toFixed(2) };
}

function customers(req: Req, d: Data): Reply {
  strictQuery(req, ['page', 'limit', 'user_type', 'nickname', 'phone', 'uid', 'label_id', 'sex', 'is_promoter', 'user_time_type', 'pay_count', 'user_time'], { noEmpty: true });
  const q = req.query;
  let range: [string, string] | null;
  try {
    range = spacedRange(q.user_time);
  } catch {
    return fail(400, 'user_time must be "start - end"');
  }
  const rows = d.customers.filter((c) => (!q.user_type || c.user_type === q.user_type)
    && (q.nickname === undefined || str(c.nickname).includes(q.nickname))
    && (q.phone === undefined || str(c.phone).includes(q.phone))
    && (q.uid === undefined || String(c.uid) === q.uid)
    && (q.sex === undefined || String(c.sex) === q.sex)
    && (q.label_id === undefined || (c.label_ids as number[] | undefined ?? []).includes(Number(q.label_id)))
    && (!range || (str(c.create_time).slice(0, 10) >= range[0] && str(c.create_time).slice(0, 10) <= range[1])));
  return pagedRows(req, rows.map(({ label_ids: _l, ...r }) => r), 50);
}

function searches(req: Req, d: Data): Search[] {
  strictQuery(req, ['page', 'limit', 'user_type', 'date', 'keyword', 'nickname', 'uid'], { noEmpty: true });
  const q = req.query;
  const range = spacedRange(q.date);
  return d.searches.filter((s) => (!q.user_type || s.user?.user_type === q.user_type)
    && (q.keyword === undefined || s.content.includes(q.keyword))
    && (q.nickname === undefined || str(s.user?.nickname).includes(q.nickname))
    && (q.uid === undefined || String(s.uid) === q.uid)
    && (!range || (s.create_time.slice(0, 10) >= range[0] && s.create_time.slice(0, 10) <= range[1])));
}

const FAMILIES: Record<string, AdminRoute<Data>[]> = {
  label: [
    { method: 'GET', pattern: /^lst$/, run: (req, d) => pagedRows(req, d.labels) },
    {
      method: 'POST', pattern: /^create$/, run: (req, d) => {
        const b = expectBody(req, 'flat');
        if (!labelName(b)) return fail(400, '请输入标签名称');
        d.labels.push({ label_id: d.next++, label_name: labelName(b), create_time: now() });
        return ok(null, '添加成功');
      },
    },
    {
      method: 'POST', pattern: /^update\/(\d+)$/, run: (req, d, id) => {
        const b = expectBody(req, 'flat');
        const l = d.labels.find((x) => x.label_id === id);
        if (!l) return fail(400, '数据不存在');
        if (!labelName(b)) return fail(400, '请输入标签名称');
        l.label_name = labelName(b);
        return ok(null, '修改成功');
      },
    },
    { method: 'DELETE', pattern: /^delete\/(\d+)$/, run: (_q, d, id) => { d.labels = d.labels.filter((x) => x.label_id !== id); return ok(null, '删除成功'); } },
  ],
  auto_label: [
    {
      method: 'GET', pattern: /^lst$/, run: (req, d) => {
        strictQuery(req, ['page', 'limit', 'type', 'keyword'], { noEmpty: true });
        return pagedRows(req, d.rules.filter((r) => (req.query.type === undefined || String(r.type) === req.query.type) && (req.query.keyword === undefined || r.label.label_name.includes(req.query.keyword))));
      },
    },
    {
      method: 'POST', pattern: /^create$/, run: (req, d) => {
        const r = readRule(expectBody(req, 'flat'));
        if (typeof r === 'string') return fail(400, r);
        d.rules.push({ ...r, label_rule_id: d.next++, user_num: 0, update_time: '' });
        return ok(null, '添加成功');
      },
    },
    {
      method: 'POST', pattern: /^update\/(\d+)$/, run: (req, d, id) => {
        const r = readRule(expectBody(req, 'flat'));
        const rule = d.rules.find((x) => x.label_rule_id === id);
        if (!rule) return fail(400, '数据不存在');
        if (typeof r === 'string') return fail(400, r);
        Object.assign(rule, r);
        return ok(null, '修改成功');
      },
    },
    { method: 'DELETE', pattern: /^delete\/(\d+)$/, run: (_q, d, id) => { d.rules = d.rules.filter((x) => x.label_rule_id !== id); return ok(null, '删除成功'); } },
    {
      method: 'POST', pattern: /^sync\/(\d+)$/, run: (_q, d, id) => {
        const rule = d.rules.find((x) => x.label_rule_id === id);
        if (!rule) return fail(400, '数据不存在');
        rule.update_time = now();
        return ok(null, '更新成功');
      },
    },
  ],
  customer: [{ method: 'GET', pattern: /^lst$/, run: customers }],
  user_search: [
    {
      method: 'GET', pattern: /^log$/, run: (req, d) => {
        try {
          return pagedRows(req, searches(req, d), 50);
        } catch (e) {
          return fail(400, (e as Error).message);
        }
      },
    },
    {
      method: 'GET', pattern: /^log\/export$/, run: (req, d) => {
        const rows = searches(req, d);
        return ok({ header: ['用户ID', '昵称', '用户类型', '搜索词', '搜索时间'], export: rows.map((s) => [s.uid || '未知', str(s.user?.nickname) || '未知', str(s.user?.user_type) || '未知', s.content, s.create_time]) });
      },
    },
    { method: 'GET', pattern: /^clear$/, run: (_q, d) => { d.searches = []; return ok(null, '清除成功'); } },
  ],
};

export function customersRoute(state: StandinState, authed: Authed, req: Req) {
  return adminRoute(FAMILIES, data, state, authed, req);
}
