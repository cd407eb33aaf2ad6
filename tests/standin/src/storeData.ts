// Per-store data of a stand-in family: made from the family's seed on first
// use, dropped when the stand-in is reset (POST /__standin/reset).
import { BadRequest, ok, type Req, type Reply } from './http.ts';
import type { StandinState } from './state.ts';

export function perStore<T>(seed: (merId: number) => T): (state: StandinState, merId: number) => T {
  const all = new WeakMap<StandinState, Map<number, T>>();
  return (state, merId) => {
    let m = all.get(state);
    if (!m) {
      const made = new Map<number, T>();
      m = made;
      all.set(state, made);
      const reset = state.reset.bind(state);
      state.reset = () => {
        reset();
        made.clear();
      };
    }
    let d = m.get(merId);
    if (d === undefined) {
      d = seed(merId);
      m.set(merId, d);
    }
    return d;
  };
}

/** A page of rows; `page` and `limit` are required whole numbers. */
export function pagedRows<T>(req: Req, rows: readonly T[], maxLimit = 9999): Reply {
  const page = Number(req.query.page);
  const limit = Number(req.query.limit);
  if (!Number.isInteger(page) || page < 1 || !Number.isInteger(limit) || limit < 1 || limit > maxLimit) throw new BadRequest(400, 'page and limit are required');
  return ok({ list: rows.slice((page - 1) * limit, page * limit), count: rows.length });
}

/** Refuses query parameters the call does not know, and empty ones where they must be left out. */
export function strictQuery(req: Req, known: readonly string[], opts: { noEmpty?: boolean } = {}): void {
  for (const [k, v] of Object.entries(req.query)) {
    if (!known.includes(k)) throw new BadRequest(400, `unknown parameter ${k}`);
    if (opts.noEmpty && v === '') throw new BadRequest(400, `empty filter ${k} must be left out`);
  }
}

export const now = () => new Date().toISOString().replace('T', ' ').slice(0, 19);
export const str = (v: unknown) => (typeof v === 'string' ? v.trim() : v === undefined || v === null ? '' : String(v));
