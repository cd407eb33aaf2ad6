// Data the stand-in keeps per store for one state: made on first use and
// dropped when the state is reset, so every family's seed data comes back.
import { ok, type Reply, type Req } from './http.ts';
import type { StandinState } from './state.ts';

/** A per-state table of per-store data; each family makes its own. */
export function perStoreTable<T>(): (state: StandinState) => Map<number, T> {
  const tables = new WeakMap<StandinState, Map<number, T>>();
  return (state) => {
    let m = tables.get(state);
    if (!m) {
      const made = new Map<number, T>();
      m = made;
      tables.set(state, made);
      const reset = state.reset.bind(state);
      state.reset = () => {
        reset();
        made.clear();
      };
    }
    return m;
  };
}

/** The time as the REST server writes it: "YYYY-MM-DD hh:mm:ss" (UTC). */
export const now = () => new Date().toISOString().replace('T', ' ').slice(0, 19);

/** One page of rows by the `page` and `limit` query (15 when missing), as {list, count}. */
export function paged<T>(req: Req, rows: T[]): Reply {
  const page = Math.max(1, Number(req.query.page) || 1);
  const limit = Math.max(1, Number(req.query.limit) || 15);
  return ok({ list: rows.slice((page - 1) * limit, page * limit), count: rows.length });
}
