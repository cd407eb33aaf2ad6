// The push socket: a page opens it with "?uid=<user id>" and only receives
// frames {type: "subscribe_push", data: <chat message>}; it sends nothing.
import type { Server } from 'node:http';
import { WebSocketServer, type WebSocket } from 'ws';
import { allowedOrigin, type RequestLog } from './http.ts';

export class PushSocket {
  private readonly wss: WebSocketServer;
  private readonly byUid = new Map<string, Set<WebSocket>>();

  constructor(server: Server, log: RequestLog) {
    this.wss = new WebSocketServer({
      server,
      verifyClient: ({ origin, req }: { origin: string; req: { url?: string } }) => {
        const uid = new URL(req.url ?? '/', 'ws://standin').searchParams.get('uid');
        return Boolean(uid) && (origin === undefined || origin === '' || allowedOrigin(origin));
      },
    });
    this.wss.on('connection', (ws, req) => {
      const url = new URL(req.url ?? '/', 'ws://standin');
      const uid = url.searchParams.get('uid')!;
      log.add({
        server: 'push', method: 'WS', path: url.pathname, query: Object.fromEntries(url.searchParams),
        origin: req.headers.origin ?? null, token: null, contentType: null, body: undefined, status: 101,
      });
      if (!this.byUid.has(uid)) this.byUid.set(uid, new Set());
      this.byUid.get(uid)!.add(ws);
      ws.on('close', () => this.byUid.get(uid)?.delete(ws));
    });
  }

  /** Sends one chat message to every socket of `uid`; answers how many got it. */
  push(uid: string, data: unknown): number {
    const frame = JSON.stringify({ type: 'subscribe_push', data });
    let n = 0;
    for (const ws of this.byUid.get(uid) ?? []) {
      ws.send(frame);
      n++;
    }
    return n;
  }

  connected(uid: string): number {
    return this.byUid.get(uid)?.size ?? 0;
  }

  close(): void {
    for (const ws of this.wss.clients) ws.terminate();
    this.wss.close();
  }
}
