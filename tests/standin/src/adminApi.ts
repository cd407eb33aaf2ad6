// AdminApi plumbing of the stand-in: paths /api/admin/<family>/<mer_id>/<tail>,
// the store inside the path (a mer_id query parameter there is refused, since
// the pages must not send the store twice), one route table per family.
import { BadRequest, type Handler, type Req, type Reply } from './http.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';

export type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;

export interface AdminRoute<D> {
  method: string;
  /** The tail after the store id, e.g. /^lst$/; the first group is the id. */
  pattern: RegExp;
  run(req: Req, data: D, id: number, m: RegExpExecArray): Reply;
}

/** The handler of a call to one of these families, or null. */
export function adminRoute<D>(
  families: Record<string, AdminRoute<D>[]>, data: (state: StandinState, merId: number) => D,
  state: StandinState, authed: Authed, req: Req,
): Handler | null {
  const m = /^\/api\/admin\/([a-z_]+)\/([^/]+)\/?(.*)$/.exec(req.path);
  if (!m || !families[m[1]]) return null;
  for (const r of families[m[1]]) {
    const hit = r.method === req.method ? r.pattern.exec(m[3]) : null;
    if (!hit) continue;
    return authed((q) => {
      const merId = Number(m[2]);
      if (!Number.isInteger(merId) || merId <= 0) throw new BadRequest(400, 'the store id belongs in the path');
      if ('mer_id' in q.query) throw new BadRequest(400, 'AdminApi calls carry the store in the path only');
      return r.run(q, data(state, merId), Number(hit[1] ?? 0), hit);
    });
  }
  return null;
}
