// The REST server's vision family: the raw-message summary and list, pushing a
// raw message into extraction or ignoring it, the actions rules bind to, the
// monitoring agents, and a store's order drafts (records, conversion into an
// order, cancellation). A store that is not the user's is refused; draft
// bodies must be JSON with a numeric draft_id; other posts are JSON too.
// Switch "vision.ignore_fail": a message number whose ignore is refused;
// "vision.to_extract": "refuse" — every 加单 answers {ok: false}.
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import { kbBook } from './kb.ts';
import { expiredLogin } from './rest.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { visionData, type MonitorAgent, type VisionDraft } from './visionState.ts';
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

export const VISION_ACTIONS = [
  { code: 'open_order', name: '开单', icon: '🧾' }, { code: 'link_store', name: '关联店', icon: '🏪' }, { code: 'stocktake', name: '盘库', icon: '📦' },
  { code: 'ship', name: '发物流', icon: '🚚' }, { code: 'auto_reply', name: '自动回复', icon: '💬' },
];

const int = (v: unknown, name: string): number => {
  if (typeof v !== 'number' || !Number.isInteger(v)) throw new BadRequest(400, `${name} must be an integer`);
  return v;
};
const intList = (v: unknown, name: string): number[] => {
  if (!Array.isArray(v) || v.some((x) => typeof x !== 'number' || !Number.isInteger(x))) throw new BadRequest(400, `${name} must be a list of integers`);
  return v as number[];
};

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
    'GET /api/agent/vision/agent_lst': authed((_r, u) => {
      const rules = kbBook(state, u.record.uid).rules;
      const stores = workFixture(u.record.uid).own;
      const list = [...v().agents].sort((a, b) => b.sort - a.sort || a.id - b.id).map(({ rule_ids, ...a }) => ({
        ...a,
        rules: rule_ids.map((id) => {
          const r = rules.find((x) => x.id === id);
          return {
            qa_id: id, qa_question: r?.question ?? '', action_name: VISION_ACTIONS.find((x) => x.code === r?.action_code)?.name ?? '',
            mer_id: r?.mer_id ?? 0, mer_name: stores.find((x) => x.mer_id === r?.mer_id)?.mer_name ?? '',
          };
        }),
      }));
      return ok({ list, count: list.length });
    }),
    'GET /api/agent/vision/action_lst': authed(() => ok({ list: VISION_ACTIONS })),
    'POST /api/agent/vision/to_extract': authed((req) => {
      const m = message(req);
      const d = v();
      if (state.switches['vision.to_extract'] === 'refuse' || m.process_status !== 0 || d.extracts.some((x) => x.msg_id === m.id)) {
        return ok({ ok: false, message: '该消息已处理' });
      }
      m.process_status = 1;
      const id = Math.max(0, ...d.extracts.map((x) => x.id)) + 1;
      d.extracts.push({
        id, msg_id: m.id, label: 'order', extract_status: 1, status: 1, confidence: 0.5, nick: m.nick, conv_name: m.conv_name, conv_type: 'wechat',
        content: m.content, msg_time: String(m.msg_time), created_at: m.created_at, extract: { customer: m.nick, items: [] },
      });
      return ok({ ok: true, extract_id: id });
    }),
    'POST /api/agent/vision/ignore': authed((req) => {
      const m = message(req);
      if (state.switches['vision.ignore_fail'] === m.message_no) return fail(400, '消息已被锁定，无法忽略');
      m.process_status = 2;
      return ok({});
    }),
    'POST /api/agent/vision/agent_save': authed((req) => {
      const b = expectBody(req, 'json');
      if (typeof b.name !== 'string' || !b.name.trim()) throw new BadRequest(400, '请填写智能体名称');
      if (typeof b.system_prompt !== 'string') throw new BadRequest(400, 'system_prompt must be a text');
      const needReply = int(b.need_reply, 'need_reply');
      const kbIds = intList(b.kb_ids, 'kb_ids');
      if (needReply !== 1 && kbIds.length) throw new BadRequest(400, 'kb_ids must be empty without need_reply');
      const fields = { name: b.name, system_prompt: b.system_prompt, rule_ids: intList(b.rules, 'rules'), status: int(b.status, 'status'), need_reply: needReply, kb_ids: kbIds };
      if (!fields.rule_ids.length) throw new BadRequest(400, '请至少选择一条规则');
      if (b.id !== undefined) {
        const a = agent(b.id);
        Object.assign(a, fields);
        return ok({ id: a.id });
      }
      const a: MonitorAgent = { id: Math.max(0, ...v().agents.map((x) => x.id)) + 1, sort: 0, ...fields };
      v().agents.push(a);
      return ok({ id: a.id });
    }),
    'POST /api/agent/vision/agent_delete': authed((req) => {
      const a = agent(expectBody(req, 'json').id);
      v().agents = v().agents.filter((x) => x !== a);
      return ok({});
    }),
    'POST /api/agent/vision/agent_status': authed((req) => {
      const b = expectBody(req, 'json');
      const s = int(b.status, 'status');
      if (s !== 0 && s !== 1) throw new BadRequest(400, 'status is 0 or 1');
      agent(b.id).status = s;
      return ok({});
    }),
    'POST /api/agent/vision/agent_top': authed((req) => {
      const a = agent(expectBody(req, 'json').id);
      a.sort = Math.max(0, ...v().agents.map((x) => x.sort)) + 1;
      return ok({});
    }),
  };

  function message(req: Req) {
    const b = expectBody(req, 'json');
    if (typeof b.message_no !== 'string' || !b.message_no) throw new BadRequest(400, 'message_no must be a text');
    const m = v().messages.find((x) => x.message_no === b.message_no);
    if (!m) throw new BadRequest(404, '消息不存在');
    return m;
  }
  function agent(id: unknown) {
    const a = v().agents.find((x) => x.id === int(id, 'id'));
    if (!a) throw new BadRequest(404, '智能体不存在');
    return a;
  }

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
