// The team family (TeamApi under /api/work/team/): the team of store 101 with
// its owner alice (uid 1001), members, departments, roles and role permissions.
// POSTs are flat form bodies (lists and records as JSON text, so a "name[]"
// entry or a JSON body is refused); only the owner may change anything.
//
// Seed data: the department 采购部, the role 采购 with one permission, the
// member 小王 (uid 2001, 采购部, 采购) and the platform users 小王 and 小李 to
// search. POST /__standin/reset restores it.
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;
type Rec = Record<string, unknown>;
interface Perm { app_type: string; app_key: string; action: string }
interface Dept { id: number; name: string; pid: number; sort: number }
interface Member { id: number; uid: number; dept_id: number; role_ids: number[]; status: number }
interface Role { id: number; name: string; remark: string; perms: Perm[] }
interface Team { depts: Dept[]; members: Member[]; roles: Role[]; next: number }

const OWNER_UID = 1001;
const PLATFORM_USERS = [
  { uid: 2001, nickname: '小王', phone: '13900000001' },
  { uid: 2002, nickname: '小李', phone: '13900000002' },
];
const CATALOG = {
  work: [{ app_key: 'shop', label: '店铺', category: 'store' }, { app_key: 'kb', label: '资料库', category: 'kb' }],
  erp: [{ key: 'stock', label: '库存' }, { app_key: 'purchase', label: '采购' }],
  actions: [{ key: 'view', label: '查看' }, { key: 'edit', label: '编辑' }, { key: 'delete', label: '删除' }],
};

function seed(): Team {
  return {
    depts: [{ id: 1, name: '采购部', pid: 0, sort: 0 }],
    members: [{ id: 1, uid: 2001, dept_id: 1, role_ids: [1], status: 1 }],
    roles: [{ id: 1, name: '采购', remark: '负责进货', perms: [{ app_type: 'erp', app_key: 'purchase', action: 'view' }] }],
    next: 10,
  };
}

const teams = new WeakMap<StandinState, { team: Team }>();

function teamOf(state: StandinState): Team {
  let t = teams.get(state);
  if (!t) {
    const made = { team: seed() };
    t = made;
    teams.set(state, made);
    state.onReset.push(() => { made.team = seed(); });
  }
  return t.team;
}

const mask = (phone: string) => `${phone.slice(0, 3)}****${phone.slice(-4)}`;

/** A field sent as JSON text that must be a list of numbers. */
function idList(v: unknown): number[] {
  let parsed: unknown;
  try {
    parsed = JSON.parse(String(v ?? ''));
  } catch {
    throw new BadRequest(400, 'role_ids is JSON text of a list');
  }
  if (!Array.isArray(parsed) || parsed.some((x) => !Number.isInteger(x))) throw new BadRequest(400, 'role_ids is a list of ids');
  return parsed as number[];
}

function permList(v: unknown): Perm[] {
  let parsed: unknown;
  try {
    parsed = JSON.parse(String(v ?? ''));
  } catch {
    throw new BadRequest(400, 'perms is JSON text of a list');
  }
  if (!Array.isArray(parsed)) throw new BadRequest(400, 'perms is a list');
  return parsed.map((p) => {
    const r = p as Rec;
    if (!['work', 'erp'].includes(String(r.app_type)) || !r.app_key || !r.action) throw new BadRequest(400, 'a permission is {app_type, app_key, action}');
    return { app_type: String(r.app_type), app_key: String(r.app_key), action: String(r.action) };
  });
}

export function teamRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  if (!req.path.startsWith('/api/work/team/')) return null;
  const t = teamOf(state);
  const form = (r: Req) => expectBody(r, 'flat');
  const owned = (fn: (b: Rec) => Reply): Handler => authed((r, u) => {
    const b = form(r);
    if (Number(u.record.uid) !== OWNER_UID) return fail(403, '只有店铺所有者可以修改团队');
    return fn(b);
  });
  const snapshot = (u: FixtureUser) => ({
    is_owner: Number(u.record.uid) === OWNER_UID,
    owner_uid: OWNER_UID,
    catalog: CATALOG,
    depts: t.depts,
    members: t.members.map((m) => {
      const pu = PLATFORM_USERS.find((x) => x.uid === m.uid);
      return {
        id: m.id, uid: m.uid, nickname: pu?.nickname ?? '', phone_mask: pu ? mask(pu.phone) : '', dept_id: m.dept_id,
        dept_name: t.depts.find((d) => d.id === m.dept_id)?.name ?? '', status: m.status,
        roles: t.roles.filter((r) => m.role_ids.includes(r.id)).map((r) => ({ id: r.id, name: r.name })),
      };
    }),
    roles: t.roles.map((r) => ({
      id: r.id, name: r.name, remark: r.remark, perm_count: r.perms.length,
      member_count: t.members.filter((m) => m.role_ids.includes(r.id)).length,
    })),
  });

  const table: Record<string, Handler> = {
    'GET /api/work/team/bootstrap': authed((_r, u) => ok(snapshot(u))),
    'GET /api/work/team/user_search': authed((r) => {
      const k = String(r.query.keyword ?? '').trim();
      if (!k) throw new BadRequest(400, 'keyword is required');
      return ok(PLATFORM_USERS.filter((x) => x.nickname.includes(k) || x.phone.includes(k)).map((x) => ({ uid: x.uid, nickname: x.nickname, phone_mask: mask(x.phone) })));
    }),
    'POST /api/work/team/dept/save': owned((b) => {
      const name = String(b.name ?? '').trim();
      if (!name) return fail(400, '请输入部门名称');
      if (b.id !== undefined && b.id !== '') {
        const d = t.depts.find((x) => x.id === Number(b.id));
        if (!d) return fail(400, '部门不存在');
        Object.assign(d, { name, pid: Number(b.pid) || 0, sort: Number(b.sort) || 0 });
      } else t.depts.push({ id: ++t.next, name, pid: Number(b.pid) || 0, sort: Number(b.sort) || 0 });
      return ok(null);
    }),
    'POST /api/work/team/dept/delete': owned((b) => {
      t.depts = t.depts.filter((d) => d.id !== Number(b.id));
      for (const m of t.members) if (m.dept_id === Number(b.id)) m.dept_id = 0;
      return ok(null);
    }),
    'POST /api/work/team/member/add': owned((b) => {
      const uid = Number(b.uid);
      if (!PLATFORM_USERS.some((x) => x.uid === uid)) return fail(400, '用户不存在');
      if (t.members.some((m) => m.uid === uid)) return fail(400, '该用户已是成员');
      t.members.push({ id: ++t.next, uid, dept_id: Number(b.dept_id) || 0, role_ids: idList(b.role_ids), status: 1 });
      return ok(null);
    }),
    'POST /api/work/team/member/update': owned((b) => {
      const m = t.members.find((x) => x.id === Number(b.id));
      if (!m) return fail(400, '成员不存在');
      if (b.role_ids !== undefined) m.role_ids = idList(b.role_ids);
      else if (b.status === '0' || b.status === '1') m.status = Number(b.status);
      else throw new BadRequest(400, 'send status or role_ids');
      return ok(null);
    }),
    'POST /api/work/team/member/delete': owned((b) => {
      t.members = t.members.filter((m) => m.id !== Number(b.id));
      return ok(null);
    }),
    'POST /api/work/team/role/save': owned((b) => {
      const name = String(b.name ?? '').trim();
      if (!name) return fail(400, '请输入角色名称');
      if (b.id !== undefined && b.id !== '') {
        const r = t.roles.find((x) => x.id === Number(b.id));
        if (!r) return fail(400, '角色不存在');
        Object.assign(r, { name, remark: String(b.remark ?? '') });
        return ok({ id: r.id });
      }
      const r = { id: ++t.next, name, remark: String(b.remark ?? ''), perms: [] };
      t.roles.push(r);
      return ok({ id: r.id });
    }),
    'POST /api/work/team/role/delete': owned((b) => {
      t.roles = t.roles.filter((r) => r.id !== Number(b.id));
      for (const m of t.members) m.role_ids = m.role_ids.filter((id) => id !== Number(b.id));
      return ok(null);
    }),
    'GET /api/work/team/role/perms': authed((r) => ok(t.roles.find((x) => x.id === Number(r.query.role_id))?.perms ?? [])),
    'POST /api/work/team/role/perms/save': owned((b) => {
      const r = t.roles.find((x) => x.id === Number(b.role_id));
      if (!r) return fail(400, '角色不存在');
      r.perms = permList(b.perms);
      return ok(null);
    }),
  };
  return table[`${req.method} ${req.path}`] ?? null;
}
