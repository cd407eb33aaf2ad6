// The customer-service agents of the REST server (/api/agent/cs/): one agent per
// store of the user, with its prompt, documents and rules. Bodies are JSON with
// integer ids and lists of integers; a second agent for a store is refused.
//
// Seed data: alice's store 101 has an agent with a prompt, document 11 and rule
// 31. POST /__standin/reset restores it.
import { BadRequest, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { workFixture } from './workbenchFixtures.ts';
import { perStore } from './storeData.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;

export interface CsAgent {
  id: number; mer_id: number; name: string; system_prompt: string; kb_ids: number[]; rule_ids: number[]; status: number; sort: number;
}
interface CsBook { agents: CsAgent[]; next: number }

const seed = (uid: number): CsBook => (uid === 1001
  ? { agents: [{ id: 1, mer_id: 101, name: '旗舰店客服', system_prompt: '你是衡岫旗舰店的在线客服，语气亲切。', kb_ids: [11], rule_ids: [31], status: 1, sort: 0 }], next: 10 }
  : { agents: [], next: 10 });

/** Per user: made from the seed on first use, dropped on reset. */
export const csBook = perStore<CsBook>(seed);

const int = (v: unknown, name: string): number => {
  if (typeof v !== 'number' || !Number.isInteger(v)) throw new BadRequest(400, `${name} must be an integer`);
  return v;
};
const ids = (v: unknown, name: string): number[] => {
  if (!Array.isArray(v) || v.some((x) => typeof x !== 'number' || !Number.isInteger(x))) throw new BadRequest(400, `${name} must be a list of integers`);
  return v as number[];
};

export function csRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  if (!req.path.startsWith('/api/agent/cs/')) return null;
  const action = req.path.slice('/api/agent/cs/'.length);
  return authed((r, u) => {
    const b = csBook(state, u.record.uid);
    const stores = workFixture(u.record.uid).own;
    if (r.method === 'GET' && action === 'lst') {
      const list = [...b.agents].sort((x, y) => y.sort - x.sort || x.id - y.id)
        .map((a) => ({ ...a, mer_name: stores.find((s) => s.mer_id === a.mer_id)?.mer_name ?? '' }));
      return ok({ list, count: list.length });
    }
    if (r.method !== 'POST') throw new BadRequest(405, 'method not allowed');
    const body = expectBody(r, 'json');
    const find = () => {
      const a = b.agents.find((x) => x.id === int(body.id, 'id'));
      if (!a) throw new BadRequest(404, '智能体不存在');
      return a;
    };
    if (action === 'save_agent') {
      const mer = int(body.mer_id, 'mer_id');
      if (!stores.some((s) => s.mer_id === mer)) throw new BadRequest(400, '请选择店铺');
      const status = int(body.status, 'status');
      if (typeof body.system_prompt !== 'string') throw new BadRequest(400, 'system_prompt must be a text');
      const fields = { mer_id: mer, system_prompt: body.system_prompt, kb_ids: ids(body.kb_ids, 'kb_ids'), rule_ids: ids(body.rule_ids, 'rule_ids'), status };
      const editing = body.id === undefined ? null : find();
      if (b.agents.some((a) => a.mer_id === mer && a !== editing)) throw new BadRequest(400, '该店铺已配置智能体');
      if (editing) { Object.assign(editing, fields); return ok({ id: editing.id }); }
      const a: CsAgent = { id: ++b.next, name: '', sort: 0, ...fields };
      b.agents.push(a);
      return ok({ id: a.id });
    }
    if (action === 'delete') { const a = find(); b.agents = b.agents.filter((x) => x !== a); return ok({}); }
    if (action === 'status') {
      const a = find();
      const s = int(body.status, 'status');
      if (s !== 0 && s !== 1) throw new BadRequest(400, 'status is 0 or 1');
      a.status = s;
      return ok({});
    }
    if (action === 'top') { const a = find(); a.sort = Math.max(0, ...b.agents.map((x) => x.sort)) + 1; return ok({}); }
    throw new BadRequest(404, 'no such endpoint');
  });
}
