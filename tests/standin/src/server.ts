// Starts the stand-in for the maker's servers on loopback: the REST server, the
// agent server and the push socket, each on its own port, plus a control API
// under "/__standin/" on the REST port that tests drive:
//   GET    /__standin/log[?server=rest&path=/api/user]  the request log (oldest first)
//   DELETE /__standin/log                               clears it
//   GET    /__standin/scenario                          the switches in force
//   POST   /__standin/scenario {name: value, ...}       sets switches (null removes one)
//   POST   /__standin/reset                             switches, log and tokens back to the start
//   POST   /__standin/push {uid, data}                  one push frame to that user's sockets
//   GET    /__standin/push/:uid                         how many sockets that user has open
//   POST   /__standin/service/customer {uid, mer_id, cust_uid, msn}  a customer's chat message, stored and pushed
// It is test and local-run infrastructure, not product.
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { setTimeout as sleep } from 'node:timers/promises';
import { agentRoutes } from './agent.ts';
import { listener, RequestLog, type Handler, type Req } from './http.ts';
import { PushSocket } from './push.ts';
import { customerMessage } from './service.ts';
import { restRoutes } from './rest.ts';
import { StandinState } from './state.ts';

export interface StandinPorts { rest: number; agent: number; ws: number }
export interface StandinOptions { host?: string; ports?: Partial<StandinPorts> }

export interface Standin {
  ports: StandinPorts;
  /** The server bases in the form the pages use. */
  bases: { php_base: string; agent_base: string; ws_base: string };
  state: StandinState;
  log: RequestLog;
  push: PushSocket;
  close(): Promise<void>;
}

/** The default ports, which the local profile of the pages points at. */
export const DEFAULT_PORTS: StandinPorts = { rest: 18380, agent: 18328, ws: 18327 };

function withSwitches(state: StandinState, route: (req: Req) => Handler | null) {
  return (req: Req): Handler | null => {
    const h = route(req);
    if (!h) return null;
    const key = `${req.method} ${req.path}`;
    return async (r) => {
      const delay = Number(state.switches[`delay:${key}`] ?? 0);
      if (delay > 0) await sleep(delay);
      const status = Number(state.switches[`fail:${key}`] ?? 0);
      if (status) return { status, json: { status, msg: `stand-in failure ${status}` } };
      return h(r);
    };
  };
}

function listen(server: Server, host: string, port: number): Promise<number> {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve((server.address() as AddressInfo).port));
  });
}

export async function startStandin(options: StandinOptions = {}): Promise<Standin> {
  const host = options.host ?? '127.0.0.1';
  const want = { ...DEFAULT_PORTS, ...options.ports };
  const state = new StandinState();
  const log = new RequestLog();

  const wsServer = createServer((_req, res) => res.writeHead(426).end('websocket only'));
  const push = new PushSocket(wsServer, log);

  const rest = withSwitches(state, restRoutes(state));
  const control = (req: Req): Handler | null => {
    if (!req.path.startsWith('/__standin/')) return rest(req);
    const key = `${req.method} ${req.path}`;
    const pushCount = /^\/__standin\/push\/([^/]+)$/.exec(req.path);
    if (req.method === 'GET' && pushCount) return () => ({ json: { connected: push.connected(decodeURIComponent(pushCount[1])) } });
    switch (key) {
      case 'GET /__standin/log':
        return (r) => ({
          json: log.entries.filter(
            (e) => (!r.query.server || e.server === r.query.server) && (!r.query.path || e.path === r.query.path),
          ),
        });
      case 'DELETE /__standin/log':
        return () => {
          log.clear();
          return { json: { ok: true } };
        };
      case 'GET /__standin/scenario':
        return () => ({ json: state.switches });
      case 'POST /__standin/scenario':
        return (r) => {
          for (const [k, v] of Object.entries((r.body ?? {}) as Record<string, unknown>)) {
            if (v === null) delete state.switches[k];
            else state.switches[k] = v;
          }
          return { json: state.switches };
        };
      case 'POST /__standin/reset':
        return () => {
          state.reset();
          log.clear();
          return { json: { ok: true } };
        };
      case 'POST /__standin/service/customer':
        return (r) => {
          const { uid, message } = customerMessage(state, (r.body ?? {}) as Record<string, unknown>);
          return { json: { message, delivered: push.push(String(uid), message) } };
        };
      case 'POST /__standin/push':
        return (r) => {
          const b = (r.body ?? {}) as { uid?: unknown; data?: unknown };
          return { json: { delivered: push.push(String(b.uid ?? ''), b.data ?? null) } };
        };
      default:
        return null;
    }
  };

  const restServer = createServer(listener('rest', log, control));
  const agentServer = createServer(listener('agent', log, withSwitches(state, agentRoutes(state))));
  const servers = [restServer, agentServer, wsServer];
  try {
    const ports: StandinPorts = {
      rest: await listen(restServer, host, want.rest),
      agent: await listen(agentServer, host, want.agent),
      ws: await listen(wsServer, host, want.ws),
    };
    return {
      ports,
      bases: {
        php_base: `http://${host}:${ports.rest}`,
        agent_base: `http://${host}:${ports.agent}`,
        ws_base: `ws://${host}:${ports.ws}`,
      },
      state,
      log,
      push,
      async close() {
        push.close();
        await Promise.all(
          servers.map((s) => new Promise<void>((r) => (s.listening ? s.close(() => r()) : r()))),
        );
        for (const s of servers) s.closeAllConnections?.();
      },
    };
  } catch (e) {
    push.close();
    for (const s of servers) if (s.listening) s.close();
    throw e;
  }
}
