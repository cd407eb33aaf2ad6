// Serves the built pages (web/dist) on loopback with the shell's history
// fallback: the path itself, else path + ".html", else path + "/index.html",
// else "/index.html".
import { createServer, type Server } from 'node:http';
import { existsSync, readFileSync, statSync } from 'node:fs';
import type { AddressInfo } from 'node:net';
import path from 'node:path';

const TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.jpg': 'image/jpeg', '.woff2': 'font/woff2', '.woff': 'font/woff',
  '.ttf': 'font/ttf', '.json': 'application/json',
};

export function resolveEntry(root: string, urlPath: string): string {
  const clean = path.posix.normalize(decodeURIComponent(urlPath)).replace(/^(\.\.[/\\])+/, '');
  const isFile = (p: string) => existsSync(p) && statSync(p).isFile();
  for (const candidate of [clean, `${clean}.html`, `${clean.replace(/\/$/, '')}/index.html`]) {
    const full = path.join(root, candidate);
    if (full.startsWith(root) && isFile(full)) return full;
  }
  return path.join(root, 'index.html');
}

export async function serveDist(root: string): Promise<{ origin: string; server: Server; close(): Promise<void> }> {
  if (!existsSync(path.join(root, 'index.html'))) throw new Error(`${root}/index.html is missing: run npm run build in web/`);
  const server = createServer((req, res) => {
    const url = new URL(req.url ?? '/', 'http://x');
    const file = resolveEntry(root, url.pathname);
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream' });
    res.end(readFileSync(file));
  });
  await new Promise<void>((r) => server.listen(0, '127.0.0.1', () => r()));
  const { port } = server.address() as AddressInfo;
  return {
    origin: `http://127.0.0.1:${port}`,
    server,
    close: () => new Promise<void>((r) => { server.closeAllConnections(); server.close(() => r()); }),
  };
}
