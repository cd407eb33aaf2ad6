// Data the stand-in keeps per store for one state: made on first use and
// dropped when the state is reset, so every family's seed data comes back.
import { BadRequest, ok, type Handler, type Reply, type Req } from './http.ts';
import type { FixtureUser } from './types.ts';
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

/** The store of a /api/workbench/ or /mer/ call: its `mer_id` query parameter. */
export function queryStore(req: Req): number {
  const id = Number(req.query.mer_id);
  if (!Number.isInteger(id) || id <= 0) throw new BadRequest(400, 'mer_id is required in the query');
  return id;
}

export type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;

/** One endpoint of a family: the tail's pattern after the prefix, and what it does with the store's data. */
export interface StoreRoute<D, A extends unknown[]> {
  method: string;
  pattern: RegExp;
  run(req: Req, d: D, ...args: A): Reply;
}

/**
 * The router of a family under a path prefix ("/api/workbench/", "/mer/"): the
 * first route whose method and pattern match runs with the calling store's data
 * (seeded on first use) and the arguments `args` reads from its match; other
 * paths answer null.
 */
export function storeFamily<D, A extends unknown[]>(prefix: string, routes: readonly StoreRoute<D, A>[], seed: (merId: number) => D, args: (m: RegExpExecArray) => A) {
  const storesOf = perStoreTable<D>();
  return (state: StandinState, authed: Authed, req: Req): Handler | null => {
    if (!req.path.startsWith(prefix)) return null;
    const tail = req.path.slice(prefix.length);
    for (const r of routes) {
      const m = r.method === req.method ? r.pattern.exec(tail) : null;
      if (!m) continue;
      return authed((q) => {
        const merId = queryStore(q);
        const all = storesOf(state);
        let d = all.get(merId);
        if (!d) all.set(merId, (d = seed(merId)));
        return r.run(q, d, ...args(m));
      });
    }
    return null;
  };
}

/** A family under /api/workbench/. */
export const workbenchFamily = <D, A extends unknown[]>(routes: readonly StoreRoute<D, A>[], seed: (merId: number) => D, args: (m: RegExpExecArray) => A) =>
  storeFamily('/api/workbench/', routes, seed, args);

/** The id in a route's first group, 0 without one. */
export const idArg = (m: RegExpExecArray): [number] => [Number(m[1] ?? 0)];
