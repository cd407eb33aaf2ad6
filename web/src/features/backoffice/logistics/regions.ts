// The regions of the region pickers: loaded per parent and kept in one cache for
// the whole run (never cleared), so a second picker asks nothing again; and the
// picker's value rules (a value is a list of paths of ids, top level first).
import { apiRequest } from '../../../core/http';

export interface Region { id: number; name: string; snum: number }
export type RegionPath = number[];

const cache = new Map<number, Promise<Region[]>>();
const names = new Map<number, string>();

const listOf = (r: unknown): unknown[] => {
  if (Array.isArray(r)) return r;
  const o = (r && typeof r === 'object' ? r : {}) as Record<string, unknown>;
  return Array.isArray(o.data) ? o.data : Array.isArray(o.list) ? o.list : [];
};

/** The sub-regions of a parent (0 for the top level). A failed load is forgotten so it can be tried again. */
export function loadRegions(parent: number): Promise<Region[]> {
  let p = cache.get(parent);
  if (!p) {
    p = apiRequest<unknown>({ url: `/api/v2/system/city/lst/${parent}`, method: 'get' }).then((r) => {
      const list = listOf(r).map((x) => {
        const o = x as Record<string, unknown>;
        return { id: Number(o.id), name: String(o.name ?? ''), snum: Number(o.snum ?? 0) };
      });
      for (const g of list) names.set(g.id, g.name);
      return list;
    });
    p.catch(() => cache.delete(parent));
    cache.set(parent, p);
  }
  return p;
}

export const regionName = (id: number) => names.get(id);

const samePath = (a: RegionPath, b: RegionPath) => a.length === b.length && a.every((x, i) => x === b[i]);

/** Ticks or unticks one path. */
export const togglePath = (value: readonly RegionPath[], path: RegionPath): RegionPath[] =>
  value.some((p) => samePath(p, path)) ? value.filter((p) => !samePath(p, path)) : [...value, path];

export const hasPath = (value: readonly RegionPath[], path: RegionPath) => value.some((p) => samePath(p, path));

/** The button's text: the first two chosen regions' names (or "ID:" and the id), " 等" n "个" beyond two. */
export function regionsText(value: readonly RegionPath[], placeholder = '请选择地区', nameOf: (id: number) => string | undefined = regionName): string {
  if (value.length === 0) return placeholder;
  const shown = value.slice(0, 2).map((p) => {
    const id = p[p.length - 1];
    return nameOf(id) ?? `ID:${id}`;
  });
  return `${shown.join('、')}${value.length > 2 ? ` 等${value.length}个` : ''}`;
}

/** The last id of each path: what the server keys a region row by. */
export const lastIds = (value: readonly RegionPath[]) => value.map((p) => p[p.length - 1]);
