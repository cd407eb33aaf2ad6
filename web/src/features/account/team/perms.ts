// The permission matrix's rules: a role's permissions as a list of
// {app_type, app_key, action}; a cell toggles one, a row's 全选 grants every
// action or, when all were granted, removes them all.
export type AppType = 'work' | 'erp';
export interface Perm { app_type: AppType; app_key: string; action: string }

const same = (p: Perm, t: AppType, key: string, action: string) => p.app_type === t && p.app_key === key && p.action === action;

export const hasPerm = (perms: Perm[], t: AppType, key: string, action: string): boolean => perms.some((p) => same(p, t, key, action));

export function toggleCell(perms: Perm[], t: AppType, key: string, action: string): Perm[] {
  return hasPerm(perms, t, key, action) ? perms.filter((p) => !same(p, t, key, action)) : [...perms, { app_type: t, app_key: key, action }];
}

export const rowAll = (perms: Perm[], t: AppType, key: string, actions: string[]): boolean =>
  actions.length > 0 && actions.every((a) => hasPerm(perms, t, key, a));

export function toggleRow(perms: Perm[], t: AppType, key: string, actions: string[]): Perm[] {
  const rest = perms.filter((p) => !(p.app_type === t && p.app_key === key));
  if (rowAll(perms, t, key, actions)) return rest;
  return [...rest, ...actions.map((action) => ({ app_type: t, app_key: key, action }))];
}

/** The role ids to send for a changed selection, or null when the set is unchanged. */
export function changedRoleIds(before: number[], picked: number[]): number[] | null {
  const next = [...new Set(picked)];
  const was = new Set(before);
  if (next.length === was.size && next.every((id) => was.has(id))) return null;
  return next;
}

export const CATEGORY_LABELS: Record<string, string> = { store: '店铺', expert: '专家', kb: '知识', plugin: '插件' };
