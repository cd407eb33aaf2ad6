// The agent server: the streamed chat ("data:" frames separated by blank lines),
// the one-shot chat, draft confirmation and exported files. Replies are JSON with
// `status` 200 (or `ok` false on failure); an unknown login is HTTP 401.
//
// Switches of the streamed chat (besides "chat.script" and "chat.frame_delay_ms"):
//   "chat.split": how each frame is cut into writes: "line" (in the middle of its
//       data line), "utf8" (inside its first multi-byte character), "bytes" (one
//       byte per write); unset: one write per frame;
//   "chat.crlf": true — line ends are sent as CR LF;
//   "chat.stall_after": N — after N frames nothing more is sent and the stream
//       stays open until the client closes it;
//   "chat.drop_done": true — the script's `done` frame is left out.
// Every streamed reply is recorded in `chatStreams(state)` with the frames sent
// and whether the client closed the connection before the stream ended.
import { setTimeout as sleep } from 'node:timers/promises';
import type { ServerResponse } from 'node:http';
import { MORE_CHAT_SCRIPTS } from './chatScripts.ts';
import { CHAT_SCRIPTS, EXPORT_FILES } from './fixtures.ts';
import { BadRequest, type Handler, type Req } from './http.ts';
import type { StandinState } from './state.ts';
import { visionAgentRoutes } from './visionAgent.ts';
import { kbAgentRoutes } from './kbAgent.ts';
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

export interface ChatStreamRecord {
  seq: number;
  body: Record<string, unknown>;
  framesSent: number;
  /** The client closed the connection before the stream ended. */
  closedByClient: boolean;
  ended: boolean;
}

const streams = new WeakMap<StandinState, ChatStreamRecord[]>();

/** The streamed chat replies served so far (oldest first). */
export function chatStreams(state: StandinState): ChatStreamRecord[] {
  let list = streams.get(state);
  if (!list) streams.set(state, (list = []));
  return list;
}

/** The writes of one frame under the "chat.split" switch. */
export function framePieces(text: string, split: unknown): Buffer[] {
  const bytes = Buffer.from(text, 'utf8');
  if (split === 'bytes') return [...bytes].map((b) => Buffer.from([b]));
  if (split === 'line') {
    const nl = text.indexOf('\n');
    const cut = Buffer.byteLength(text.slice(0, Math.max(1, Math.floor((nl < 0 ? text.length : nl) / 2))), 'utf8');
    return [bytes.subarray(0, cut), bytes.subarray(cut)];
  }
  if (split === 'utf8') {
    const at = bytes.findIndex((b) => b >= 0xc0);
    if (at >= 0) return [bytes.subarray(0, at + 1), bytes.subarray(at + 1)];
    return [bytes];
  }
  return [bytes];
}

function closed(res: ServerResponse): Promise<void> {
  return new Promise((resolve) => (res.destroyed ? resolve() : res.once('close', () => resolve())));
}

export function agentRoutes(state: StandinState) {
  const needsLogin = (h: Handler): Handler => (req) =>
    state.switches['auth.expired'] || !state.userByToken(req.token)
      ? { status: 401, json: { status: 401, message: 'unauthorized' } }
      : h(req);

  const table: Record<string, Handler> = {
    'POST /v1/chat': needsLogin((req) => {
      const b = chatBody(req);
      const name = String(state.switches['chat.script'] ?? 'hello');
      const script = CHAT_SCRIPTS[name] ?? MORE_CHAT_SCRIPTS[name] ?? CHAT_SCRIPTS.hello;
      if (!b.stream) {
        const done = script.find((f) => !('raw' in f) && f.type === 'done') as { reply?: string } | undefined;
        const error = script.find((f) => !('raw' in f) && f.type === 'error') as { message?: string } | undefined;
        return { json: { status: 200, reply: done?.reply ?? '', error: error?.message ?? '' } };
      }
      const sw = state.switches;
      const pause = Number(sw['chat.frame_delay_ms'] ?? 0);
      const stallAfter = sw['chat.stall_after'] === undefined ? Infinity : Number(sw['chat.stall_after']);
      const frames = sw['chat.drop_done'] ? script.filter((f) => 'raw' in f || f.type !== 'done') : script;
      const list = chatStreams(state);
      const record: ChatStreamRecord = { seq: list.length + 1, body: b, framesSent: 0, closedByClient: false, ended: false };
      list.push(record);
      return {
        type: 'text/event-stream; charset=utf-8',
        stream: async (res) => {
          res.once('close', () => {
            if (!record.ended) record.closedByClient = true;
          });
          for (const f of frames) {
            if (record.framesSent >= stallAfter) {
              await closed(res);
              return;
            }
            if (res.destroyed) return;
            let text = frameText(f);
            if (sw['chat.crlf']) text = text.replace(/\r?\n/g, '\r\n');
            const pieces = framePieces(text, sw['chat.split']);
            for (let i = 0; i < pieces.length; i++) {
              if (res.destroyed) return;
              res.write(pieces[i]);
              // Apart in time, so the reader meets the pieces as separate chunks.
              if (i < pieces.length - 1) await sleep(pieces.length > 8 ? 1 : 15);
            }
            record.framesSent++;
            if (pause > 0) await sleep(pause);
          }
          record.ended = true;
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
      // Export links are fetched by the shell's downloader, which sends no login header.
      return () => (f ? { text: f.body, type: f.type } : { status: 404, json: { status: 404, message: 'no such file' } });
    }
    return table[`${req.method} ${req.path}`] ?? visionAgentRoutes(state)(req) ?? kbAgentRoutes(state)(req);
  };
}
