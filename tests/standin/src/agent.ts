// The agent server: the streamed chat ("data:" frames separated by blank lines),
// the one-shot chat, draft confirmation and exported files. Replies are JSON with
// `status` 200 (or `ok` false on failure); an unknown login is HTTP 401.
import { setTimeout as sleep } from 'node:timers/promises';
import { CHAT_SCRIPTS, EXPORT_FILES } from './fixtures.ts';
import { BadRequest, type Handler, type Req } from './http.ts';
import type { StandinState } from './state.ts';
import type { ChatFrame } from './types.ts';

function frameText(f: ChatFrame): string {
  return 'raw' in f ? f.raw : `data: ${JSON.stringify(f)}\n\n`;
}

function chatBody(req: Req): Record<string, unknown> {
  const b = req.body as Record<string, unknown> | undefined;
  if (!req.contentType?.startsWith('application/json') || !b || typeof b !== 'object') {
    throw new BadRequest(415, 'expected a JSON ChatRequest');
  }
  if (!Array.isArray(b.messages) || typeof b.stream !== 'boolean') throw new BadRequest(400, 'messages and stream are required');
  return b;
}

export function agentRoutes(state: StandinState) {
  const needsLogin = (h: Handler): Handler => (req) =>
    state.switches['auth.expired'] || !state.userByToken(req.token)
      ? { status: 401, json: { status: 401, message: 'unauthorized' } }
      : h(req);

  const table: Record<string, Handler> = {
    'POST /v1/chat': needsLogin((req) => {
      const b = chatBody(req);
      const script = CHAT_SCRIPTS[String(state.switches['chat.script'] ?? 'hello')] ?? CHAT_SCRIPTS.hello;
      if (!b.stream) {
        const done = script.find((f) => !('raw' in f) && f.type === 'done') as { reply?: string } | undefined;
        const error = script.find((f) => !('raw' in f) && f.type === 'error') as { message?: string } | undefined;
        return { json: { status: 200, reply: done?.reply ?? '', error: error?.message ?? '' } };
      }
      const pause = Number(state.switches['chat.frame_delay_ms'] ?? 0);
      return {
        type: 'text/event-stream; charset=utf-8',
        stream: async (res) => {
          for (const f of script) {
            if (res.destroyed) return;
            res.write(frameText(f));
            if (pause > 0) await sleep(pause);
          }
        },
      };
    }),
    'POST /v1/draft/confirm': needsLogin((req) => {
      const b = req.body as Record<string, unknown> | undefined;
      if (!b || typeof b.draft_id !== 'string' || typeof b.signature !== 'string' || typeof b.type !== 'string') {
        return { status: 200, json: { status: 400, ok: false, message: 'draft_id, signature and type are required texts' } };
      }
      return { json: { status: 200, ok: true, data: { draft_id: b.draft_id, order_id: 'SO-1' } } };
    }),
  };

  return (req: Req): Handler | null => {
    const file = /^\/v1\/export\/(?:file|preview)\/([^/]+)$/.exec(req.path);
    if (req.method === 'GET' && file) {
      const f = EXPORT_FILES[decodeURIComponent(file[1])];
      return needsLogin(() => (f ? { text: f.body, type: f.type } : { status: 404, json: { status: 404, message: 'no such file' } }));
    }
    return table[`${req.method} ${req.path}`] ?? null;
  };
}
