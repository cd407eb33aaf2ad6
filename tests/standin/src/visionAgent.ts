// The agent server's vision family: extracts read from chats, their summary,
// edits, confirmation (store 0 ignores), drafts made from them and the draft
// confirmation that may turn a draft into an order at once. Strict about types:
// a wrong body is answered {status 400, ok false, message}.
// Switch "vision.draft_confirm": "fail" — every draft confirmation is refused
// for want of stock; "fail_once" — the next one is, then the switch clears;
// "no_order" — the draft is accepted but not turned into an order.
import type { Handler, Req, Reply } from './http.ts';
import type { StandinState } from './state.ts';
import { extractItems, extractObject, isWaiting, visionData, type VisionExtract } from './visionState.ts';
import { workFixture } from './workbenchFixtures.ts';

const good = (data: unknown): Reply => ({ json: { status: 200, ok: true, data } });
const refuse = (message: string): Reply => ({ json: { status: 400, ok: false, message } });

const body = (req: Req): Record<string, unknown> | null =>
  req.contentType?.startsWith('application/json') && req.body && typeof req.body === 'object' && !Array.isArray(req.body)
    ? (req.body as Record<string, unknown>)
    : null;

const positiveInt = (v: string | undefined, fallback: number): number | null => {
  if (v === undefined) return fallback;
  return /^[1-9]\d*$/.test(v) ? Number(v) : null;
};

export function visionAgentRoutes(state: StandinState) {
  const user = (req: Req) => (state.switches['auth.expired'] ? null : state.userByToken(req.token));
  const storesOf = (uid: number) => {
    const w = workFixture(uid);
    return new Set([...w.own, ...w.partners].map((s) => s.mer_id));
  };

  const list: Handler = (req) => {
    const page = positiveInt(req.query.page, 1);
    const limit = positiveInt(req.query.limit, 20);
    if (page === null || limit === null) return refuse('page and limit are positive integers');
    const labels = req.query.label ? req.query.label.split(',') : null;
    const status = req.query.status === undefined ? null : Number(req.query.status);
    const rows = visionData(state).extracts.filter((x) => (!labels || labels.includes(x.label)) && (status === null || x.status === status));
    return good({ items: rows.slice((page - 1) * limit, page * limit), total: rows.length });
  };

  const summary: Handler = () => {
    const all = visionData(state).extracts;
    const byLabel: Record<string, number> = {};
    for (const x of all) byLabel[x.label] = (byLabel[x.label] ?? 0) + 1;
    return good({ total: all.length, by_label: byLabel, to_confirm: all.filter(isWaiting).length, failed: 1, pending: 2 });
  };

  const one = (req: Req, id: number, action: string): Reply => {
    const d = visionData(state);
    const x = d.extracts.find((e) => e.id === id);
    if (!x) return { status: 404, json: { status: 404, ok: false, message: 'no such extract' } };
    const b = body(req);
    if (!b) return refuse('expected a JSON object body');
    if (action === '' && req.method === 'PATCH') {
      if (!b.extract || typeof b.extract !== 'object' || Array.isArray(b.extract)) return refuse('extract must be an object');
      x.extract = { ...extractObject(x), ...(b.extract as Record<string, unknown>) };
      return good({ extract: x.extract });
    }
    if (req.method !== 'POST' || action === '') return { status: 405, json: { status: 405, ok: false, message: 'method not allowed' } };
    const mer = b.target_mer_id;
    if (typeof mer !== 'number' || !Number.isInteger(mer) || mer < 0) return refuse('target_mer_id must be a store id');
    if (mer !== 0 && !storesOf(user(req)!.record.uid).has(mer)) return refuse('not your store');
    switch (action) {
      case '/confirm':
        if (typeof b.warehouse !== 'boolean') return refuse('warehouse must be a boolean');
        if (!isWaiting(x)) return refuse('该意向已处理');
        x.status = 2;
        x.confirmed_for = mer;
        return good({ id: x.id });
      case '/make_draft':
        return makeDraft(x, mer);
      default:
        return confirmDraft(x, mer, b);
    }
  };

  const makeDraft = (x: VisionExtract, mer: number): Reply => {
    if (mer === 0) return refuse('target_mer_id must be a store id');
    if (!isWaiting(x)) return refuse('该意向已处理');
    const d = visionData(state);
    const fields = extractObject(x);
    const items = extractItems(x);
    const draftId = ++d.nextDraft;
    const signature = `sig-${draftId}-${x.id}`;
    d.drafts.push({
      draft_id: draftId, mer_id: mer, extract_id: x.id, signature, order_sn: `YX${draftId}`, order_id: 0, convert_status: 0,
      convert_time: 0, create_time: Math.floor(Date.now() / 1000), customer_name: String(fields.customer ?? x.nick ?? ''),
      item_count: items.length, total_estimate: items.reduce((s, i) => s + Number(i.qty) * Number(i.price), 0), remark: String(fields.remark ?? ''),
    });
    return good({ draft_id: draftId, signature });
  };

  const confirmDraft = (x: VisionExtract, mer: number, b: Record<string, unknown>): Reply => {
    const d = visionData(state);
    const draft = d.drafts.find((r) => r.draft_id === b.draft_id);
    if (!draft || draft.extract_id !== x.id || draft.mer_id !== mer) return refuse('no such draft for this extract and store');
    if (draft.signature !== b.signature) return refuse('bad signature');
    if (draft.convert_status !== 0) return refuse('该意向单已处理');
    const mode = state.switches['vision.draft_confirm'];
    if (mode === 'fail_once') delete state.switches['vision.draft_confirm'];
    if (mode === 'fail' || mode === 'fail_once') return refuse('库存不足：杭州总仓 可用库存不足');
    x.status = 2;
    x.confirmed_for = mer;
    if (mode === 'no_order') return good({ order_id: 0, msg: '仓库未开通自动转单' });
    draft.order_id = ++d.nextOrder;
    draft.convert_status = 1;
    draft.convert_time = Math.floor(Date.now() / 1000);
    return good({ order_id: draft.order_id, msg: 'ok' });
  };

  return (req: Req): Handler | null => {
    if (!req.path.startsWith('/v1/vision/extracts')) return null;
    const guarded = (h: Handler): Handler => (r) => (user(r) ? h(r) : { status: 401, json: { status: 401, ok: false, message: 'unauthorized' } });
    if (req.path === '/v1/vision/extracts' && req.method === 'GET') return guarded(list);
    if (req.path === '/v1/vision/extracts/summary' && req.method === 'GET') return guarded(summary);
    const m = /^\/v1\/vision\/extracts\/(\d+)(\/confirm|\/make_draft|\/draft_confirm)?$/.exec(req.path);
    if (!m) return null;
    return guarded((r) => one(r, Number(m[1]), m[2] ?? ''));
  };
}
