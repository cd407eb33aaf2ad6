// The city list of the region pickers: the sub-regions of one parent (0 for the
// top level) from /api/v2/system/city/lst/{id}. It sits outside the store-scoped
// families, so it carries no mer_id. Caching across pickers is the picker's job.
import { apiRequest } from '../../core/http';
import { isRecord } from '../../core/json';

export interface Region {
  id: number;
  name: string;
  /** How many sub-regions it has (0 for a leaf). */
  snum: number;
}

/** The regions of a reply: a list, or the list under `data` or `list`. */
export function readRegions(reply: unknown): Region[] {
  let r = reply;
  if (isRecord(r) && Array.isArray(r.data)) r = r.data;
  else if (isRecord(r) && Array.isArray(r.list)) r = r.list;
  if (!Array.isArray(r)) return [];
  return r.filter(isRecord).map((x) => ({ id: Number(x.id), name: String(x.name ?? ''), snum: Number(x.snum) || 0 }))
    .filter((x) => Number.isFinite(x.id));
}

/** The sub-regions of `parentId`; rejects with the request function's error. */
export async function cityList(parentId: number): Promise<Region[]> {
  const id = Number.isInteger(parentId) && parentId >= 0 ? parentId : 0;
  return readRegions(await apiRequest({ url: `/api/v2/system/city/lst/${id}`, method: 'get' }));
}
