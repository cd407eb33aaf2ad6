// The REST server's model family: the platform and user model lists, saving and
// deleting a user model, and an OpenAI-compatible chat-completions endpoint for
// the add-model dialog's connection test. The switch "model.save_fail" makes
// saves fail; "model.no_list" makes the list fail. Saved API keys are kept only
// in `modelData(state).keys`, which tests read to see what reached the server.
import { fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expiredLogin } from './rest.ts';
import type { StandinState } from './state.ts';

export interface StoredModel {
  id: number;
  name: string;
  base_url: string;
  tools: number;
  img: number;
  think: number;
  proto: number;
  in_tokens: string;
  out_tokens: string;
}

interface ModelData {
  custom: StoredModel[];
  keys: Map<number, string>;
  nextId: number;
}

export const PLATFORM_MODELS = [
  { id: 101, name: '快速', icon: 'rocket' },
  { id: 102, name: '均衡', icon: 'check' },
  { id: 103, name: '极致', icon: 'diamond' },
];
/** The key the connection-test endpoint accepts. */
export const GOOD_TEST_KEY = 'sk-standin-good';

const data = new WeakMap<StandinState, ModelData>();
const fresh = (): ModelData => ({ custom: [], keys: new Map(), nextId: 500 });

export function modelData(state: StandinState): ModelData {
  let d = data.get(state);
  if (!d) {
    d = fresh();
    data.set(state, d);
    state.onReset.push(() => data.set(state, fresh()));
  }
  return d;
}

const flag = (v: unknown) => (v === 1 || v === '1' || v === true ? 1 : 0);
const body = (req: Req) => (req.body && typeof req.body === 'object' ? (req.body as Record<string, unknown>) : {});

export function modelRoutes(state: StandinState) {
  const authed = (h: (req: Req) => Reply): Handler => (req) => {
    const expired = state.switches['auth.expired'];
    return expired || !state.userByToken(req.token) ? expiredLogin(expired) : h(req);
  };
  const d = () => modelData(state);
  const table: Record<string, Handler> = {
    'GET /api/agent/model/lst': authed(() => {
      if (state.switches['model.no_list']) return fail(500, 'model list down');
      return ok({ platform: PLATFORM_MODELS, custom: d().custom.map(({ base_url: _b, ...m }) => m) });
    }),
    'POST /api/agent/model/custom_save': authed((req) => {
      if (state.switches['model.save_fail']) return fail(500, '保存失败');
      const b = body(req);
      const name = String(b.name ?? '').trim();
      if (!name || !String(b.base_url ?? '').trim()) return fail(400, 'name and base_url are required');
      const m: StoredModel = {
        id: d().nextId++, name, base_url: String(b.base_url), tools: flag(b.tools), img: flag(b.img), think: flag(b.think),
        proto: flag(b.proto), in_tokens: String(b.in_tokens ?? ''), out_tokens: String(b.out_tokens ?? ''),
      };
      d().custom = [...d().custom.filter((x) => x.name !== name), m];
      d().keys.set(m.id, String(b.api_key ?? ''));
      return ok({ id: m.id });
    }),
    'POST /api/agent/model/custom_delete': authed((req) => {
      const id = Number(body(req).id);
      if (!d().custom.some((m) => m.id === id)) return fail(404, '模型不存在');
      d().custom = d().custom.filter((m) => m.id !== id);
      d().keys.delete(id);
      return ok({ id });
    }),
    // Stands for a provider's endpoint: no login token, only the bearer key.
    'POST /v1/chat/completions': (req) => {
      const auth = String(req.headers.authorization ?? '');
      if (auth !== `Bearer ${GOOD_TEST_KEY}`) return { status: 401, json: { error: { message: 'invalid api key' } } };
      return { json: { id: 'cmpl-1', choices: [{ index: 0, message: { role: 'assistant', content: 'pong' } }] } };
    },
  };
  return (req: Req): Handler | null => table[`${req.method} ${req.path}`] ?? null;
}
