// The REST server's vision family: the raw-message summary and list, the
// monitoring agents, and a store's order drafts (records, conversion into an
// order, cancellation). A store that is not the user's is refused; draft
// bodies must be JSON with a numeric draft_id.
import { fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expiredLogin } from './rest.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { visionData, type VisionDraft } from './visionState.ts';
import { workFixture } from './workbenchFixtures.ts';

const pageOf = <T>(req: Req, rows: T[], limitDefault: number) => {
  const page = Math.max(1, Number(req.query.page ?? 1) || 1);
  const limit = Math.max(1, Number(req.query.limit ?? limitDefault) || limitDefault);
  return { count: rows.length, list: rows.slice((page - 1) * limit, page * limit) };
};

function draftId(req: Req): number | null {
  if (!req.contentType?.startsWith('application/json')) return null;
  const b = req.body as Record<string, unknown> | undefined;
  return b && typeof b.draft_id === 'number' && Number.isInteger(b.draft_id) ? b.draft_id : null;
}

export function visionRestRoutes(state: StandinState) {
  const authed = (h: (req: Req, u: FixtureUser) => Reply): Handler => (req) => {
    const expired = state.switches['auth.expired'];
    const u = state.userByToken(req.token);
    return expired || !u ? expiredLogin(expired) : h(req, u);
  };
  const v = () => visionData(state);

  const table: Record<string, Handler> = {
    'GET /api/agent/vision/summary': authed(() => {
      const m = v().messages;
      return ok({ total: m.length, today: m.length, convs: new Set(m.map((x) => x.conv_name)).size });
    }),
    'GET /api/agent/vision/lst': authed((req) => {
      const k = req.query.keyword ?? '';
      const rows = v().messages.filter((m) => !k || m.conv_name.includes(k) || m.content.includes(k) || m.nick.includes(k));
      return ok(pageOf(req, rows, 20));
    }),
    'GET /api/agent/vision/agent_lst': authed(() => ok({ list: v().agents, count: v().agents.length })),
  };

  const drafts = (req: Req, u: FixtureUser, mer: number, action: string): Reply => {
    const w = workFixture(u.record.uid);
    if (![...w.own, ...w.partners].some((s) => s.mer_id === mer)) return fail(403, '无权访问该店铺');
    const mine = v().drafts.filter((r) => r.mer_id === mer);
    const record = ({ signature: _s, extract_id: _e, mer_id: _m, ...rest }: VisionDraft) => rest;
    if (req.method === 'GET' && (action === 'draft_record' || action === 'draft_lst')) {
      const status = req.query.convert_status;
      const k = (req.query.keyword ?? '').toLowerCase();
      const rows = mine
        .filter((r) => (action === 'draft_lst' ? r.convert_status === 0 : status === undefined || r.convert_status === Number(status)))
        .filter((r) => !k || [r.order_sn, r.customer_name, r.remark].some((f) => f.toLowerCase().includes(k)))
        .sort((a, b) => b.create_time - a.create_time || b.draft_id - a.draft_id)
        .map(record);
      return ok(pageOf(req, rows, 50));
    }
    if (req.method !== 'POST') return fail(405, 'method not allowed');
    const id = draftId(req);
    if (id === null) return fail(400, 'draft_id must be a number in a JSON body');
    const d = mine.find((r) => r.draft_id === id);
    if (!d) return fail(404, '意向单不存在');
    if (action === 'convert') {
      if (d.convert_status !== 0) return fail(400, '该意向单已处理');
      d.order_id = ++v().nextOrder;
      d.convert_status = 1;
      d.convert_time = Math.floor(Date.now() / 1000);
      return ok({ order_id: d.order_id });
    }
    if (action === 'draft_cancel_record') {
      if (d.convert_status === 1) return fail(400, '已转单的意向单不能作废');
      d.convert_status = 2;
      return ok({ draft_id: d.draft_id });
    }
    return fail(404, 'no such endpoint');
  };

  return (req: Req): Handler | null => {
    const own = table[`${req.method} ${req.path}`];
    if (own) return own;
    const m = /^\/api\/agent\/(\d+)\/order\/(draft_record|draft_lst|convert|draft_cancel_record)$/.exec(req.path);
    return m ? authed((r, u) => drafts(r, u, Number(m[1]), m[2])) : null;
  };
}
