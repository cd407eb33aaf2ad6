// The agent families of the REST server: the customer-service agents and the
// vision monitoring agents share their calls' shape; and the pick sources.
import { apiRequest } from '../../../core/http';
import { KbApi } from '../kbApi';
import { listOf, num, str } from '../kbModel';
import type { PickSources } from './agentModel';

type Json = Record<string, unknown>;

export interface AgentCalls<A> {
  list(): Promise<A[]>;
  save(body: Json): Promise<void>;
  remove(id: number): Promise<void>;
  setStatus(id: number, status: number): Promise<void>;
  top(id: number): Promise<void>;
}

export function agentCalls<A>(paths: { list: string; save: string; remove: string; status: string; top: string }, parse: (r: Json) => A): AgentCalls<A> {
  const post = (url: string, data: Json) => apiRequest<unknown>({ url, method: 'POST', data }).then(() => undefined);
  return {
    async list() { return listOf(await apiRequest<unknown>({ url: paths.list, method: 'GET' })).map(parse); },
    save: (body) => post(paths.save, body),
    remove: (id) => post(paths.remove, { id }),
    setStatus: (id, status) => post(paths.status, { id, status }),
    top: (id) => post(paths.top, { id }),
  };
}

/** Documents of every space and the rules, for the pick dialogs; failures give empty lists. */
export async function loadPickSources(): Promise<PickSources> {
  const spaces = await KbApi.spaces().catch(() => []);
  const docLists = await Promise.all(spaces.map((s) => KbApi.docs(s.id).catch(() => [])));
  const rules = await KbApi.rules({ limit: 999 }).catch(() => []);
  return {
    docs: docLists.flat().map((d) => ({ id: d.id, name: d.name, chunks: d.chunks, status: d.status, update: d.update })),
    rules: rules.map((r) => ({ id: r.id, name: r.question })),
  };
}

export const numList = (v: unknown): number[] => (Array.isArray(v) ? v.map((x) => num(x)).filter((x) => x > 0) : []);
export { num, str };
