// Request plumbing of the stand-in: CORS for the app's origin, strict body
// decoding by content type, JSON replies, and the request log.
import type { IncomingMessage, ServerResponse } from 'node:http';
import type { LoggedRequest } from './types.ts';

/** Origins the pages run on: the app's own scheme, and loopback pages of the browser-mode rig. */
export function allowedOrigin(origin: string | undefined): boolean {
  if (!origin) return false;
  return origin === 'hv://app' || /^http:\/\/(?:127\.0\.0\.1|localhost):\d+$/.test(origin);
}

export class BadRequest extends Error {
  constructor(readonly status: number, message: string) {
    super(message);
  }
}

export interface Req {
  method: string;
  path: string;
  query: Record<string, string>;
  headers: IncomingMessage['headers'];
  token: string | null;
  /** Parsed by content type: JSON, form fields, text; undefined for no body. */
  body: unknown;
  contentType: string | null;
}

export type Reply =
  | { status?: number; json: unknown; headers?: Record<string, string> }
  | { status?: number; text: string; type: string; headers?: Record<string, string> }
  | { stream: (res: ServerResponse) => Promise<void>; type: string };

/** Form fields by name; a "name[]" field keeps every value it was sent, in order. */
export function formFields(q: URLSearchParams): Record<string, string | string[]> {
  const out: Record<string, string | string[]> = {};
  for (const [k, v] of q) {
    if (k.endsWith('[]')) out[k] = [...((out[k] as string[] | undefined) ?? []), v];
    else out[k] = v;
  }
  return out;
}

async function readRaw(req: IncomingMessage): Promise<Buffer> {
  const chunks: Buffer[] = [];
  for await (const c of req) chunks.push(c as Buffer);
  return Buffer.concat(chunks);
}

/** `value` is the text of a field part (no file name); a file's bytes are not kept, except a CSV file's text (`text`). */
export interface MultipartPart { name: string; filename: string | null; type: string | null; size: number; value?: string; text?: string }

/** The parts of a multipart body by their headers (names, file names, types, sizes); a file's bytes are not kept. */
function multipartParts(raw: Buffer, contentType: string): MultipartPart[] {
  const boundary = /boundary=(?:"([^"]+)"|([^;]+))/i.exec(contentType);
  if (!boundary) throw new BadRequest(400, 'multipart body without a boundary');
  const text = raw.toString('latin1');
  return text.split(`--${boundary[1] ?? boundary[2]}`).slice(1, -1).map((chunk) => {
    const end = chunk.indexOf('\r\n\r\n');
    const head = end < 0 ? chunk : chunk.slice(0, end);
    const disp = /content-disposition:[^\r\n]*/i.exec(head)?.[0] ?? '';
    const type = /content-type:\s*([^\r\n]+)/i.exec(head)?.[1]?.trim() ?? null;
    const filename = /filename="([^"]*)"/i.exec(disp)?.[1];
    const size = end < 0 ? 0 : Math.max(0, chunk.length - end - 6);
    return {
      name: /\bname="([^"]*)"/i.exec(disp)?.[1] ?? '',
      filename: filename === undefined ? null : Buffer.from(filename, 'latin1').toString('utf8'),
      type,
      size: end < 0 ? 0 : Math.max(0, chunk.length - end - 6),
      ...(filename === undefined && end >= 0 ? { value: Buffer.from(chunk.slice(end + 4, -2), 'latin1').toString('utf8') } : {}),
      ...(filename !== undefined && end >= 0 && /\.csv$/i.test(filename) ? { text: Buffer.from(chunk.slice(end + 4, -2), 'latin1').toString('utf8') } : {}),
    };
  });
}

function parseBody(raw: Buffer, contentType: string | null): unknown {
  if (raw.length === 0) return undefined;
  const type = (contentType ?? '').split(';')[0].trim().toLowerCase();
  const text = raw.toString('utf8');
  if (type === 'application/json') {
    try {
      return JSON.parse(text);
    } catch {
      throw new BadRequest(400, 'body is not valid JSON');
    }
  }
  if (type === 'application/x-www-form-urlencoded') return formFields(new URLSearchParams(text));
  if (type.startsWith('text/')) return text;
  if (type === 'multipart/form-data') return { multipart: raw.length, parts: multipartParts(raw, contentType ?? '') };
  throw new BadRequest(415, `unsupported content type "${contentType ?? ''}"`);
}

/** The token of "X-Token: Bearer <token>", or null. */
export function bearer(headers: IncomingMessage['headers']): string | null {
  const h = headers['x-token'];
  const v = Array.isArray(h) ? h[0] : h;
  const m = v ? /^Bearer (.+)$/.exec(v) : null;
  return m ? m[1] : null;
}

export class RequestLog {
  private seq = 0;
  readonly entries: LoggedRequest[] = [];
  add(e: Omit<LoggedRequest, 'seq'>): void {
    this.entries.push({ seq: ++this.seq, ...e });
  }
  clear(): void {
    this.entries.length = 0;
  }
}

export type Handler = (req: Req) => Reply | Promise<Reply>;

function corsHeaders(req: IncomingMessage): Record<string, string> {
  const origin = req.headers.origin;
  if (!allowedOrigin(origin)) return {};
  const h: Record<string, string> = {
    'Access-Control-Allow-Origin': origin!,
    Vary: 'Origin',
    'Access-Control-Allow-Methods': 'GET, POST, PUT, PATCH, DELETE, OPTIONS',
    'Access-Control-Allow-Headers': String(req.headers['access-control-request-headers'] ?? 'Content-Type, X-Token'),
    'Access-Control-Max-Age': '600',
  };
  // Chromium asks before a page reaches a loopback server from another address space.
  if (req.headers['access-control-request-private-network'] === 'true') h['Access-Control-Allow-Private-Network'] = 'true';
  return h;
}

/** A request listener that routes to `route`, logs every request and answers CORS. */
export function listener(server: LoggedRequest['server'], log: RequestLog, route: (req: Req) => Handler | null) {
  return async (req: IncomingMessage, res: ServerResponse) => {
    const url = new URL(req.url ?? '/', 'http://standin');
    const cors = corsHeaders(req);
    const base = {
      server, method: req.method ?? 'GET', path: url.pathname, query: Object.fromEntries(url.searchParams),
      origin: (req.headers.origin as string | undefined) ?? null, token: bearer(req.headers),
      contentType: (req.headers['content-type'] as string | undefined) ?? null,
    };
    if (req.method === 'OPTIONS') {
      res.writeHead(cors['Access-Control-Allow-Origin'] ? 204 : 403, cors).end();
      return;
    }
    let status = 200;
    let body: unknown;
    try {
      body = parseBody(await readRaw(req), base.contentType);
      const handler = route({ ...base, headers: req.headers, body });
      const reply: Reply = handler
        ? await handler({ ...base, headers: req.headers, body })
        : { status: 404, json: { status: 404, msg: `no such endpoint ${base.method} ${base.path}` } };
      if ('stream' in reply) {
        res.writeHead(200, { ...cors, 'Content-Type': reply.type, 'Cache-Control': 'no-cache' });
        await reply.stream(res);
        res.end();
      } else if ('json' in reply) {
        status = reply.status ?? 200;
        res.writeHead(status, { ...cors, 'Content-Type': 'application/json; charset=utf-8', ...reply.headers });
        res.end(JSON.stringify(reply.json));
      } else {
        status = reply.status ?? 200;
        res.writeHead(status, { ...cors, 'Content-Type': reply.type, ...reply.headers });
        res.end(reply.text);
      }
    } catch (e) {
      status = e instanceof BadRequest ? e.status : 500;
      if (!res.headersSent) res.writeHead(status, { ...cors, 'Content-Type': 'application/json; charset=utf-8' });
      res.end(JSON.stringify({ status, msg: e instanceof Error ? e.message : String(e) }));
    } finally {
      log.add({ ...base, body, status });
    }
  };
}

export const ok = <T>(data: T, msg = 'success'): Reply => ({ json: { status: 200, msg, data } });
export const fail = (status: number, msg: string): Reply => ({ json: { status, msg } });
