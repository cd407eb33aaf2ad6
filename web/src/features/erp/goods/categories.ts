// The category manager's save: which rows are sent, in which order, and the
// refusal of duplicate names before any request.
type Rec = Record<string, unknown>;

export interface CatRow { id: number; name: string; pid: number; sort: number; stored: boolean }

export function readCategories(list: readonly Rec[]): CatRow[] {
  // Row 0 is the unclassified goods, not a category.
  return list.filter((c) => Number(c.id) > 0).map((c) => ({ id: Number(c.id) || 0, name: String(c.name ?? c.cate_name ?? ''), pid: Number(c.pid) || 0, sort: Number(c.sort) || 0, stored: true }));
}

/** The save bodies one after another (changed stored rows first, then new ones), or the warning. */
export function categorySaves(rows: readonly CatRow[], before: readonly CatRow[]): { saves: Rec[] } | { warn: string } {
  const named = rows.map((r) => ({ ...r, name: r.name.trim() })).filter((r) => r.name !== '');
  if (new Set(named.map((r) => r.name)).size !== named.length) return { warn: '分类名称不能重复' };
  const was = new Map(before.map((r) => [r.id, r.name]));
  const changed = named.filter((r) => r.stored && was.get(r.id) !== r.name).map((r) => ({ id: r.id, name: r.name, pid: r.pid, sort: r.sort }));
  const added = named.filter((r) => !r.stored).map((r) => ({ name: r.name, pid: r.pid, sort: r.sort }));
  return { saves: [...changed, ...added] };
}
