// The store-settings families (WorkbenchApi under /api/workbench/): roles with
// their permission tree, administrators with passwords, and receipt printers
// with their templates, with data per store. Strict about what the pages must
// send: `mer_id` in the query, and bodies form-encoded the store-settings way
// (lists as repeated "name[]" entries, so a list sent as JSON text is refused).
// Passwords are kept only as a SHA-256 digest.
//
// Seed data: store 101 has the roles 店长 and 客服, the administrator alice
// (店长) and one Yilianyun printer with a template; other stores start empty.
// POST /__standin/reset restores it.
import { createHash } from 'node:crypto';
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody, queryStore } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { now, idArg, paged, workbenchFamily, type Authed } from './perStore.ts';

type Rec = Record<string, unknown>;

interface PermNode { id: number; title: string; children?: PermNode[] }
interface Role { role_id: number; role_name: string; rules: number[]; status: number; create_time: string; update_time: string }
interface Admin { merchant_admin_id: number; real_name: string; account: string; phone: string; roles: number[]; status: number; pwd: string; create_time: string }
interface Printer {
  printer_id: number; type: number; printer_name: string; printer_appkey: string; printer_appid: string; printer_secret: string;
  printer_terminal: string; times: number; print_type: number; status: number; create_time: string; print_content: string;
}
interface StoreData { roles: Role[]; admins: Admin[]; printers: Printer[]; next: number }

export const PERMISSIONS: PermNode[] = [
  { id: 1, title: '商品', children: [{ id: 2, title: '商品列表' }, { id: 3, title: '商品分类', children: [{ id: 4, title: '新增分类' }, { id: 5, title: '删除分类' }] }] },
  { id: 6, title: '订单', children: [{ id: 7, title: '订单列表' }, { id: 8, title: '退款' }] },
  { id: 9, title: '设置' },
];

const T0 = '2024-05-01 10:00:00';
const digest = (s: string) => createHash('sha256').update(s).digest('hex');

function seed(merId: number): StoreData {
  if (merId !== 101) return { roles: [], admins: [], printers: [], next: 1 };
  return {
    roles: [
      { role_id: 1, role_name: '店长', rules: [2, 4, 5, 3, 1], status: 1, create_time: T0, update_time: T0 },
      { role_id: 2, role_name: '客服', rules: [7], status: 0, create_time: T0, update_time: T0 },
    ],
    admins: [{ merchant_admin_id: 1, real_name: 'alice', account: 'alice01', phone: '13800000000', roles: [1], status: 1, pwd: '', create_time: T0 }],
    printers: [{
      printer_id: 1, type: 0, printer_name: '前台', printer_appkey: 'k1', printer_appid: 'u1', printer_secret: 's1', printer_terminal: 'T-100',
      times: 1, print_type: 1, status: 1, create_time: T0, print_content: '{店铺名称}\n{订单号}',
    }],
    next: 100,
  };
}


const text = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

/** The form body of a store-settings post; a list must come as "name[]" entries. */
function formBody(req: Req, lists: string[] = []): Rec {
  const b = expectBody(req, 'form');
  for (const name of lists) {
    if (name in b) throw new BadRequest(400, `${name} must be sent as ${name}[] entries`);
  }
  return b;
}

/** The ids of a "name[]" list; the one empty entry of an empty list gives none. */
function idList(b: Rec, name: string): number[] {
  const raw = b[`${name}[]`];
  const list = Array.isArray(raw) ? raw : raw === undefined ? [] : [raw];
  if (list.some((x) => x !== '' && !/^\d+$/.test(String(x)))) throw new BadRequest(400, `${name}[] must hold ids`);
  return list.filter((x) => x !== '').map(Number);
}

function flag(b: Rec, name: string): number {
  const v = b[name];
  if (v !== '0' && v !== '1') throw new BadRequest(400, `${name} must be 0 or 1`);
  return Number(v);
}

const roleForm = (r: Role | null) => ok({
  rule: [
    { type: 'input', field: 'role_name', title: '身份名称', value: r?.role_name ?? '' },
    { type: 'tree', field: 'rules', title: '权限', value: r?.rules ?? [], props: { data: PERMISSIONS } },
    { type: 'switch', field: 'status', title: '是否开启', value: r?.status ?? 1 },
  ],
});

const adminForm = (d: StoreData, a: Admin | null) => ok({
  rule: [
    { type: 'select', field: 'roles', title: '身份', value: a?.roles ?? [], options: d.roles.map((r) => ({ value: r.role_id, label: r.role_name })) },
    { type: 'input', field: 'real_name', title: '管理员姓名', value: a?.real_name ?? '' },
    { type: 'input', field: 'account', title: '账号', value: a?.account ?? '' },
    { type: 'input', field: 'phone', title: '联系电话', value: a?.phone ?? '' },
    { type: 'switch', field: 'status', title: '账号状态', value: a?.status ?? 1 },
  ],
});

const adminRow = (d: StoreData, a: Admin) => {
  const { pwd: _secret, roles, ...shown } = a;
  return { ...shown, rule_name: d.roles.filter((r) => roles.includes(r.role_id)).map((r) => r.role_name).join(',') };
};

function readPrinter(b: Rec): Omit<Printer, 'printer_id' | 'create_time' | 'print_content'> | string {
  const type = Number(b.type);
  if (type !== 0 && type !== 1) return 'type must be 0 or 1';
  if (!text(b.printer_name)) return '请输入打印机名称';
  const times = Number(b.times);
  if (!Number.isInteger(times) || times < 1) return 'times must be a whole number of at least 1';
  const printType = Number(b.print_type);
  if (printType !== 1 && printType !== 2) return 'print_type must be 1 or 2';
  return {
    type, printer_name: text(b.printer_name), printer_appkey: text(b.printer_appkey), printer_appid: text(b.printer_appid),
    printer_secret: text(b.printer_secret), printer_terminal: text(b.printer_terminal), times, print_type: printType, status: flag(b, 'status'),
  };
}

type Route = { method: string; pattern: RegExp; run(req: Req, d: StoreData, id: number): Reply };

const ROUTES: Route[] = [
  { method: 'GET', pattern: /^role\/lst$/, run: (req, d) => paged(req, d.roles.filter((r) => !req.query.role_name || r.role_name.includes(req.query.role_name)).map(({ rules: _r, ...row }) => row)) },
  { method: 'GET', pattern: /^role\/create\/form$/, run: () => roleForm(null) },
  { method: 'GET', pattern: /^role\/update\/form\/(\d+)$/, run: (_q, d, id) => { const r = d.roles.find((x) => x.role_id === id); return r ? roleForm(r) : fail(400, '数据不存在'); } },
  {
    method: 'POST', pattern: /^role\/create$/, run: (req, d) => {
      const b = formBody(req, ['rules']);
      if (!text(b.role_name)) return fail(400, '请输入身份名称');
      d.roles.push({ role_id: d.next++, role_name: text(b.role_name), rules: idList(b, 'rules'), status: flag(b, 'status'), create_time: now(), update_time: now() });
      return ok(null, '添加成功');
    },
  },
  {
    method: 'POST', pattern: /^role\/update\/(\d+)$/, run: (req, d, id) => {
      const b = formBody(req, ['rules']);
      const r = d.roles.find((x) => x.role_id === id);
      if (!r) return fail(400, '数据不存在');
      if (!text(b.role_name)) return fail(400, '请输入身份名称');
      Object.assign(r, { role_name: text(b.role_name), rules: idList(b, 'rules'), status: flag(b, 'status'), update_time: now() });
      return ok(null, '修改成功');
    },
  },
  { method: 'POST', pattern: /^role\/status\/(\d+)$/, run: (req, d, id) => { const r = d.roles.find((x) => x.role_id === id); if (!r) return fail(400, '数据不存在'); r.status = flag(formBody(req), 'status'); return ok(null); } },
  {
    method: 'DELETE', pattern: /^role\/delete\/(\d+)$/, run: (_q, d, id) => {
      if (d.admins.some((a) => a.roles.includes(id))) return fail(400, '该身份下有管理员，不能删除');
      const before = d.roles.length;
      d.roles = d.roles.filter((x) => x.role_id !== id);
      return d.roles.length < before ? ok(null) : fail(400, '数据不存在');
    },
  },

  { method: 'GET', pattern: /^admin\/lst$/, run: (req, d) => paged(req, d.admins.map((a) => adminRow(d, a))) },
  { method: 'GET', pattern: /^admin\/create\/form$/, run: (_q, d) => adminForm(d, null) },
  { method: 'GET', pattern: /^admin\/update\/form\/(\d+)$/, run: (_q, d, id) => { const a = d.admins.find((x) => x.merchant_admin_id === id); return a ? adminForm(d, a) : fail(400, '数据不存在'); } },
  {
    method: 'POST', pattern: /^admin\/create$/, run: (req, d) => {
      const b = formBody(req, ['roles']);
      if (!text(b.account)) return fail(400, '请输入账号');
      if (d.admins.some((a) => a.account === text(b.account))) return fail(400, '账号已存在');
      d.admins.push({ merchant_admin_id: d.next++, real_name: text(b.real_name), account: text(b.account), phone: text(b.phone), roles: idList(b, 'roles'), status: flag(b, 'status'), pwd: '', create_time: now() });
      return ok(null, '添加成功');
    },
  },
  {
    method: 'POST', pattern: /^admin\/update\/(\d+)$/, run: (req, d, id) => {
      const b = formBody(req, ['roles']);
      const a = d.admins.find((x) => x.merchant_admin_id === id);
      if (!a) return fail(400, '数据不存在');
      if (!text(b.account)) return fail(400, '请输入账号');
      Object.assign(a, { real_name: text(b.real_name), account: text(b.account), phone: text(b.phone), roles: idList(b, 'roles'), status: flag(b, 'status') });
      return ok(null, '修改成功');
    },
  },
  { method: 'POST', pattern: /^admin\/status\/(\d+)$/, run: (req, d, id) => { const a = d.admins.find((x) => x.merchant_admin_id === id); if (!a) return fail(400, '数据不存在'); a.status = flag(formBody(req), 'status'); return ok(null); } },
  {
    method: 'POST', pattern: /^admin\/password\/(\d+)$/, run: (req, d, id) => {
      const b = formBody(req);
      const a = d.admins.find((x) => x.merchant_admin_id === id);
      if (!a) return fail(400, '数据不存在');
      if (typeof b.pwd !== 'string' || !b.pwd) return fail(400, '请输入密码');
      if (b.pwd !== b.againPassword) return fail(400, '两次密码输入不一致');
      a.pwd = digest(b.pwd);
      return ok(null, '修改成功');
    },
  },
  {
    method: 'DELETE', pattern: /^admin\/delete\/(\d+)$/, run: (_q, d, id) => {
      const before = d.admins.length;
      d.admins = d.admins.filter((x) => x.merchant_admin_id !== id);
      return d.admins.length < before ? ok(null) : fail(400, '数据不存在');
    },
  },

  {
    method: 'GET', pattern: /^printer\/lst$/, run: (req, d) => {
      const { keyword, type } = req.query;
      if (type !== undefined && type !== '' && type !== '0' && type !== '1') return fail(400, 'type must be 0 or 1');
      return paged(req, d.printers.filter((p) => (!keyword || p.printer_name.includes(keyword)) && (type === undefined || type === '' || String(p.type) === type))
        .map(({ print_content: _c, ...row }) => row));
    },
  },
  {
    method: 'POST', pattern: /^printer\/create$/, run: (req, d) => {
      const p = readPrinter(formBody(req));
      if (typeof p === 'string') return fail(400, p);
      d.printers.push({ ...p, printer_id: d.next++, create_time: now(), print_content: '' });
      return ok(null, '添加成功');
    },
  },
  {
    method: 'POST', pattern: /^printer\/update\/(\d+)$/, run: (req, d, id) => {
      const p = readPrinter(formBody(req));
      if (typeof p === 'string') return fail(400, p);
      const row = d.printers.find((x) => x.printer_id === id);
      if (!row) return fail(400, '数据不存在');
      Object.assign(row, p);
      return ok(null, '修改成功');
    },
  },
  { method: 'POST', pattern: /^printer\/status\/(\d+)$/, run: (req, d, id) => { const p = d.printers.find((x) => x.printer_id === id); if (!p) return fail(400, '数据不存在'); p.status = flag(formBody(req), 'status'); return ok(null); } },
  {
    method: 'DELETE', pattern: /^printer\/delete\/(\d+)$/, run: (_q, d, id) => {
      const before = d.printers.length;
      d.printers = d.printers.filter((x) => x.printer_id !== id);
      return d.printers.length < before ? ok(null) : fail(400, '数据不存在');
    },
  },
  { method: 'GET', pattern: /^printer\/content\/(\d+)$/, run: (_q, d, id) => { const p = d.printers.find((x) => x.printer_id === id); return p ? ok({ print_content: p.print_content }) : fail(400, '数据不存在'); } },
  {
    method: 'POST', pattern: /^printer\/content\/(\d+)$/, run: (req, d, id) => {
      const b = formBody(req);
      const p = d.printers.find((x) => x.printer_id === id);
      if (!p) return fail(400, '数据不存在');
      if (typeof b.print_content !== 'string') return fail(400, 'print_content is required');
      p.print_content = b.print_content;
      return ok(null, '保存成功');
    },
  },
];


const family = workbenchFamily(ROUTES, seed, idArg);

/** The handler of a store-settings call, or null when the path is not one of these families. */
export function rolesPrintersRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  return family(state, authed, req);
}
