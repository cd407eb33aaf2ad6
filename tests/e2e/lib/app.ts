// The real-app rig: runs the built program in a fresh folder of its own (so its
// "data/setting.json", web storage and logs land there), with Qt WebEngine's
// remote debugging on a free loopback port, and drives its pages over CDP with
// puppeteer-core 14 (Qt WebEngine 6.4 is Chromium 102). The caller provides the
// display (run.sh does); each program gets a private D-Bus session with an
// unlocked keyring of its own unless the caller passes DBUS_SESSION_BUS_ADDRESS.
import { spawn, type ChildProcess } from 'node:child_process';
import { chmodSync, copyFileSync, createWriteStream, existsSync, linkSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer, { type Browser, type Page } from 'puppeteer-core';
import { privateKeyring, type PrivateKeyring } from './keyring.ts';
import { APP_BINARY } from './paths.ts';
import { waitFor } from './wait.ts';

export const APP_ORIGIN = 'hv://app';

export function appBinaryPresent(): boolean {
  return existsSync(APP_BINARY);
}

function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address() as { port: number };
      s.close(() => resolve(port));
    });
  });
}

// A process as /proc shows it: its parent, its start time (so that a reused id is
// never taken for it) and whether it is only a zombie.
function procStat(pid: number): { ppid: number; start: string; zombie: boolean } | null {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return { ppid: Number(f[1]), start: f[19], zombie: f[0] === 'Z' };
  } catch {
    return null;
  }
}

// Every process below `root` (Qt WebEngine's zygotes and renderers), read before
// the program ends (then init adopts them and they end a moment later).
function descendants(root: number): Array<{ pid: number; start: string }> {
  if (!existsSync('/proc')) return [];
  const kids = new Map<number, Array<{ pid: number; start: string }>>();
  for (const e of readdirSync('/proc')) {
    if (!/^\d+$/.test(e)) continue;
    const st = procStat(Number(e));
    if (!st) continue;
    if (!kids.has(st.ppid)) kids.set(st.ppid, []);
    kids.get(st.ppid)!.push({ pid: Number(e), start: st.start });
  }
  const out: Array<{ pid: number; start: string }> = [];
  const todo = [root];
  while (todo.length) for (const k of kids.get(todo.pop()!) ?? []) out.push(k), todo.push(k.pid);
  return out;
}

const alive = (p: { pid: number; start: string }) => {
  const st = procStat(p.pid);
  return !!st && !st.zombie && st.start === p.start;
};

export interface AppInstance {
  /** The folder the program runs from; "data/setting.json" lives below it. */
  dir: string;
  pid: number;
  browser: Browser;
  /** The main window's page. */
  main: Page;
  /** The page of the window whose address starts with hv://app and matches `match`. */
  page(match: (url: string) => boolean, timeoutMs?: number): Promise<Page>;
  /** The parsed "data/setting.json", or null while there is none. */
  readSettings(): Record<string, unknown> | null;
  /** Reloads the main page and waits for its bridge again. */
  reloadMain(): Promise<Page>;
  /** The program's exit code once it has ended by itself or by close() (128 for a signal), else null. */
  exitCode(): number | null;
  /** What the program wrote so far (standard output and error). */
  output(): string;
  /** Starts the same program file again, in the same folder with the same environment,
   *  and waits for that start to end: its exit code and what it wrote. */
  startAgain(timeoutMs?: number): Promise<{ code: number | null; output: string }>;
  /** Ends the program; `keepDir` leaves its folder for a later `launchApp({ dir })`. */
  close(options?: { keepDir?: boolean }): Promise<void>;
}

async function waitForBridge(page: Page, timeoutMs = 20000): Promise<void> {
  await page.waitForFunction('window.__HV_IPC__ && typeof window.__HV_IPC__.invoke === "function"', { timeout: timeoutMs });
  await page.evaluate('window.__HV_IPC__.ready');
}

/**
 * `dir` runs the program from a folder an earlier instance used (closed with
 * `keepDir`), so it finds its "data/setting.json" and web storage again; the
 * caller then owns the folder.
 */
export async function launchApp(options: { env?: Record<string, string>; dir?: string } = {}): Promise<AppInstance> {
  if (!appBinaryPresent()) throw new Error(`no program at ${APP_BINARY} (set HV_APP_BINARY)`);
  if (!process.env.DISPLAY) throw new Error('DISPLAY is not set: run under Xvfb (tests/e2e/run.sh does)');
  const dir = options.dir ?? mkdtempSync(path.join(os.tmpdir(), 'hv-app-'));
  const keepOnFailure = !!options.dir || !!process.env.HV_E2E_KEEP;
  const bin = path.join(dir, path.basename(APP_BINARY));
  if (!existsSync(bin)) {
    try {
      linkSync(APP_BINARY, bin);
    } catch {
      copyFileSync(APP_BINARY, bin);
      chmodSync(bin, 0o755);
    }
  }
  const home = path.join(dir, 'home');
  for (const sub of ['.local/share', '.config', '.cache', 'Documents']) mkdirSync(path.join(home, sub), { recursive: true });
  const port = await freePort();
  // Unless the caller brings a bus, each program gets a keyring of its own.
  let keyring: PrivateKeyring | null = null;
  try {
    if (!options.env?.DBUS_SESSION_BUS_ADDRESS) keyring = await privateKeyring();
  } catch (e) {
    if (!keepOnFailure) rmSync(dir, { recursive: true, force: true });
    throw e;
  }
  const env = {
    ...process.env,
    HOME: home,
    XDG_DATA_HOME: path.join(home, '.local/share'),
    XDG_CONFIG_HOME: path.join(home, '.config'),
    XDG_CACHE_HOME: path.join(home, '.cache'),
    QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}`,
    ...(keyring ? { DBUS_SESSION_BUS_ADDRESS: keyring.address } : {}),
    ...options.env,
  };
  const out = createWriteStream(path.join(dir, 'app.log'));
  const child: ChildProcess = spawn(bin, [], { cwd: dir, env, stdio: ['ignore', 'pipe', 'pipe'] });
  child.stdout?.pipe(out);
  child.stderr?.pipe(out);
  let exited: number | null = null;
  child.once('exit', (code, signal) => (exited = code ?? (signal ? 128 : 0)));
  const log = () => (existsSync(path.join(dir, 'app.log')) ? readFileSync(path.join(dir, 'app.log'), 'utf8').slice(-2000) : '');

  const stop = async () => {
    if (exited === null && child.pid) {
      const family = descendants(child.pid);
      child.kill('SIGTERM');
      await waitFor('the program to end', () => exited !== null, 5000).catch(() => child.kill('SIGKILL'));
      // Its helpers end by themselves once it is gone; those that do not, by id.
      const left = () => family.filter(alive);
      await waitFor('the program\'s helpers to end', () => left().length === 0, 5000).catch(() => {
        for (const p of left()) {
          try {
            process.kill(p.pid, 'SIGKILL');
          } catch {
            /* ended in between */
          }
        }
      });
    }
    out.end();
    await keyring?.close();
  };

  try {
    const browserURL = `http://127.0.0.1:${port}`;
    await waitFor('remote debugging', async () => {
      if (exited !== null) throw new Error(`program ended with ${exited}: ${log()}`);
      return (await fetch(`${browserURL}/json/version`)).ok;
    }, 30000, 100);
    const browser = await puppeteer.connect({ browserURL, defaultViewport: null });
    const page = async (match: (url: string) => boolean, timeoutMs = 45000): Promise<Page> => {
      const target = await browser.waitForTarget((t) => t.type() === 'page' && t.url().startsWith(APP_ORIGIN) && match(t.url()), { timeout: timeoutMs });
      const p = await target.page();
      if (!p) throw new Error(`no page for ${target.url()}`);
      await waitForBridge(p);
      return p;
    };
    const main = await page((u) => !/[?&]win=/.test(u));
    const instance: AppInstance = {
      dir,
      pid: child.pid!,
      browser,
      main,
      page,
      readSettings() {
        const f = path.join(dir, 'data', 'setting.json');
        if (!existsSync(f)) return null;
        try {
          return JSON.parse(readFileSync(f, 'utf8'));
        } catch {
          return null;
        }
      },
      async reloadMain() {
        await instance.main.reload({ waitUntil: 'domcontentloaded' });
        await waitForBridge(instance.main);
        return instance.main;
      },
      exitCode: () => exited,
      output: () => (existsSync(path.join(dir, 'app.log')) ? readFileSync(path.join(dir, 'app.log'), 'utf8') : ''),
      startAgain: (timeoutMs = 20000) => new Promise((resolve, reject) => {
        const again = spawn(bin, [], { cwd: dir, env, stdio: ['ignore', 'pipe', 'pipe'] });
        let text = '';
        again.stdout?.on('data', (d) => (text += d));
        again.stderr?.on('data', (d) => (text += d));
        const timer = setTimeout(() => {
          again.kill('SIGKILL');
          reject(new Error(`the second start did not end within ${timeoutMs} ms: ${text.slice(-2000)}`));
        }, timeoutMs);
        again.once('close', (code) => {
          clearTimeout(timer);
          resolve({ code, output: text });
        });
      }),
      async close(closeOptions = {}) {
        browser.disconnect();
        await stop();
        if (!process.env.HV_E2E_KEEP && !closeOptions.keepDir) rmSync(dir, { recursive: true, force: true });
      },
    };
    return instance;
  } catch (e) {
    await stop();
    const tail = log();
    if (!keepOnFailure) rmSync(dir, { recursive: true, force: true });
    throw new Error(`${(e as Error).message}\n--- program output ---\n${tail}`);
  }
}

/** Calls a shell command from page script, as the pages do. */
export const ipc = <T = unknown>(page: Page, cmd: string, args: object = {}) =>
  page.evaluate(`window.__HV_IPC__.invoke(${JSON.stringify(cmd)}, ${JSON.stringify(args)})`) as Promise<T>;

/** Points the program's pages at a stand-in (the raw local-storage override of
 *  lib/standin.ts) and, with `token`, stores it as the login token, as a user who
 *  logged in earlier has it. Takes effect at the pages' next boot. */
export async function useStandin(page: Page, override: [string, string], token?: string): Promise<void> {
  const [k, v] = override;
  await page.evaluate(`localStorage.setItem(${JSON.stringify(k)}, ${JSON.stringify(v)})`);
  if (token !== undefined) await ipc(page, 'credential_set', { key: 'auth_token', value: token });
}

/** The trimmed texts of every element matching `sel`, in document order. */
export const texts = (page: Page, sel: string) => page.$$eval(sel, (els) => els.map((e) => (e.textContent ?? '').trim()));

/**
 * Resolves once no dialog of the UI kit is still zooming in. A click during the
 * zoom is aimed at where the element will be, and can land on the mask, which
 * closes the dialog.
 */
export const dialogSettled = (page: Page) => waitFor('the dialog in place', async () => (await page.$('.ant-modal[class*="zoom"]')) === null);

/**
 * Types `text` over what the `nth` element `sel` finds holds, and waits until it
 * reads back. The element is found anew each try (a render may replace it), the
 * click must leave the focus on it, and its value is selected before typing, so
 * that a try that lost its element or its selection types again over what it
 * left instead of adding to it.
 */
export const typeOver = (page: Page, sel: string, text: string, nth = 0) => waitFor(`${sel} [${nth}] to read "${text}"`, async () => {
  const h = (await page.$$(sel))[nth];
  if (!h) throw new Error('no such element');
  await h.click();
  if (!(await h.evaluate((e) => e.isConnected && e === document.activeElement))) {
    throw new Error(`the click left the focus on ${await page.evaluate(() => document.activeElement?.outerHTML.slice(0, 120))}`);
  }
  await h.evaluate((e) => (e as HTMLInputElement).select());
  await page.keyboard.type(text);
  const value = await page.$$eval(sel, (els, n) => (els[n as number] as HTMLInputElement | undefined)?.value, nth);
  if (value !== text) throw new Error(`it reads "${value}"`);
  return true;
});

/** The routed application at "/", once the bridge is there and `ready` shows. */
export async function openWorkbench(app: AppInstance, ready = '.workbench'): Promise<Page> {
  await app.main.goto('hv://app/', { waitUntil: 'domcontentloaded' });
  await app.main.waitForFunction('window.__HV_IPC__ && typeof window.__HV_IPC__.invoke === "function"', { timeout: 20000 });
  await app.main.waitForSelector(ready, { timeout: 20000 });
  return app.main;
}
