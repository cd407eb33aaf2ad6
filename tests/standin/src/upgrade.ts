// The REST server's upgrade family and the installer fixture.
//
//   GET /api/workbench/upgrade/info  the newest release {version, pub_date, notes,
//       download_url, force_update, channel}; the switch "upgrade.info" (an object)
//       replaces the default, which offers no version;
//   GET /download/<name>             the installer fixture, streamed in pieces
//       without a Content-Length; while the switch "upgrade.hold" is true, the
//       rest of the file waits after the first piece.
//
// `startInstallerServer` serves the same fixture on a port of its own with a
// Content-Length and a release gate, for flows that watch the percentage move;
// names that do not end in ".sh" answer 404 there.
// The fixture is a shell script that writes one line, "started <pid>", to the
// file named by $HV_INSTALLER_MARKER and exits; padding comments make it span
// several download chunks.
import { createServer, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { ok, type Handler, type Req } from './http.ts';
import type { StandinState } from './state.ts';

export const INSTALLER_PAD_BYTES = 200000;

export function installerFixture(): Buffer {
  const head = [
    '#!/bin/sh',
    '# Stand-in installer: leaves a mark that it ran, then ends.',
    '[ -n "$HV_INSTALLER_MARKER" ] && echo "started $$" > "$HV_INSTALLER_MARKER"',
    'exit 0',
    '',
  ].join('\n');
  const line = `# ${'-'.repeat(77)}\n`;
  return Buffer.from(head + line.repeat(Math.ceil(INSTALLER_PAD_BYTES / line.length)));
}

const PIECE = 32768;

async function until(cond: () => boolean, res: ServerResponse): Promise<void> {
  while (!cond() && !res.destroyed) await new Promise((r) => setTimeout(r, 20));
}

/** Writes `body` in pieces; after the first piece, waits while `held()` is true. */
async function sendPieces(res: ServerResponse, body: Buffer, held: () => boolean): Promise<void> {
  for (let at = 0; at < body.length && !res.destroyed; at += PIECE) {
    if (at > 0) await until(() => !held(), res);
    res.write(body.subarray(at, at + PIECE));
    await new Promise((r) => setImmediate(r));
  }
}

export function upgradeRoutes(state: StandinState) {
  const table: Record<string, Handler> = {
    'GET /api/workbench/upgrade/info': () => {
      const info = state.switches['upgrade.info'];
      return ok(typeof info === 'object' && info !== null
        ? info
        : { version: '', pub_date: '', notes: '', download_url: '', force_update: 0, channel: 'stable' });
    },
  };
  return (req: Req): Handler | null => {
    const h = table[`${req.method} ${req.path}`];
    if (h) return h;
    if (req.method === 'GET' && /^\/download\/[^/]+$/.test(req.path)) {
      return () => ({
        type: 'application/octet-stream',
        stream: (res) => sendPieces(res, installerFixture(), () => state.switches['upgrade.hold'] === true),
      });
    }
    return null;
  };
}

export interface InstallerServer {
  /** The fixture's address, ending in "/<name>". */
  url(name: string): string;
  /** Requests served so far (path and status). */
  requests: Array<{ path: string; status: number }>;
  /** Lets a held download go on. */
  release(): void;
  close(): Promise<void>;
}

/** Serves the fixture with its Content-Length; with `hold`, the rest waits after the first piece until `release()`. */
export async function startInstallerServer(options: { hold?: boolean } = {}): Promise<InstallerServer> {
  let held = !!options.hold;
  const requests: InstallerServer['requests'] = [];
  const body = installerFixture();
  const server = createServer((req, res) => {
    if (req.method !== 'GET' || !(req.url ?? '').endsWith('.sh')) {
      const status = req.method !== 'GET' ? 405 : 404;
      requests.push({ path: req.url ?? '', status });
      res.writeHead(status, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    requests.push({ path: req.url ?? '', status: 200 });
    res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': String(body.length) });
    void sendPieces(res, body, () => held).then(() => res.end());
  });
  await new Promise<void>((r) => server.listen(0, '127.0.0.1', () => r()));
  const { port } = server.address() as AddressInfo;
  return {
    url: (name) => `http://127.0.0.1:${port}/${name}`,
    requests,
    release: () => void (held = false),
    close: () => new Promise<void>((r) => {
      server.closeAllConnections();
      server.close(() => r());
    }),
  };
}
