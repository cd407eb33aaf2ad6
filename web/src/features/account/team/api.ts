// TeamApi: the team snapshot, members, departments, roles and role permissions.
// Every POST is form-encoded, one entry per field, records and lists as JSON
// text and null or missing values as empty.
import { apiRequest } from '../../../core/http';
import { isRecord } from '../../../core/json';
import type { Perm } from './perms';

type Rec = Record<string, unknown>;

export function teamForm(record: Rec): URLSearchParams {
  const out = new URLSearchParams();
  for (const [name, v] of Object.entries(record)) {
    out.append(name, v === null || v === undefined ? '' : isRecord(v) || Array.isArray(v) ? JSON.stringify(v) : String(v));
  }
  return out;
}

const T = '/api/work/team';
const post = (path: string, body: Rec) => apiRequest<unknown>({ url: `${T}/${path}`, method: 'post', data: teamForm(body) });
const list = (r: unknown): Rec[] => {
  const v = Array.isArray(r) ? r : isRecord(r) ? r.list ?? r.data : null;
  return Array.isArray(v) ? v.filter(isRecord) : [];
};

export interface Snapshot {
  is_owner: boolean;
  owner_uid: number | string;
  catalog: { work: Rec[]; erp: Rec[]; actions: Array<{ key: string; label: string }> };
  depts: Rec[];
  members: Rec[];
  roles: Rec[];
}

export function readSnapshot(r: unknown): Snapshot {
  const s = isRecord(r) ? r : {};
  const c = isRecord(s.catalog) ? s.catalog : {};
  return {
    is_owner: s.is_owner === true || Number(s.is_owner) === 1,
    owner_uid: typeof s.owner_uid === 'number' || typeof s.owner_uid === 'string' ? s.owner_uid : 1,
    catalog: {
      work: list(c.work),
      erp: list(c.erp),
      actions: list(c.actions).map((a) => ({ key: String(a.key ?? ''), label: String(a.label ?? a.key ?? '') })),
    },
    depts: list(s.depts),
    members: list(s.members),
    roles: list(s.roles),
  };
}

export const TeamApi = {
  bootstrap: async () => readSnapshot(await apiRequest({ url: `${T}/bootstrap`, method: 'get' })),
  searchUsers: async (keyword: string) => list(await apiRequest({ url: `${T}/user_search`, method: 'get', params: { keyword } })),
  saveDept: (d: Rec) => post('dept/save', d),
  deleteDept: (id: unknown) => post('dept/delete', { id }),
  addMember: (b: { uid: unknown; dept_id: number; role_ids: number[] }) => post('member/add', b),
  updateMember: (b: { id: unknown; status: number } | { id: unknown; role_ids: number[] }) => post('member/update', b),
  removeMember: (id: unknown) => post('member/delete', { id }),
  saveRole: async (b: Rec) => {
    const r = await post('role/save', b);
    const id = isRecord(r) ? r.id : undefined;
    return typeof id === 'number' || typeof id === 'string' ? id : null;
  },
  deleteRole: (id: unknown) => post('role/delete', { id }),
  rolePerms: async (roleId: unknown): Promise<Perm[]> =>
    list(await apiRequest({ url: `${T}/role/perms`, method: 'get', params: { role_id: roleId } })).map((p) => ({
      app_type: p.app_type === 'erp' ? 'erp' : 'work', app_key: String(p.app_key ?? ''), action: String(p.action ?? ''),
    })),
  savePerms: (roleId: unknown, perms: Perm[]) => post('role/perms/save', { role_id: roleId, perms }),
};
