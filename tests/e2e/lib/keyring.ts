// A private session bus with an unlocked gnome-keyring on it, for one program: the
// credential store is then the program's own, and flows running side by side never
// see each other's login tokens. Both processes are ended by PID on close.
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { waitFor } from './wait.ts';

export interface PrivateKeyring { address: string; close(): Promise<void> }

/** A session bus with an unlocked gnome-keyring on it, both ended by PID on close. */
export async function privateKeyring(): Promise<PrivateKeyring> {
  const home = mkdtempSync(path.join(os.tmpdir(), 'hv-login-keyring-'));
  const children: ChildProcess[] = [];
  const close = async () => {
    for (const c of children.reverse()) {
      if (c.exitCode !== null || c.signalCode !== null) continue;
      const gone = new Promise((r) => c.once('exit', r));
      c.kill('SIGTERM');
      const late = setTimeout(() => c.kill('SIGKILL'), 5000);
      await gone;
      clearTimeout(late);
    }
    rmSync(home, { recursive: true, force: true });
  };
  try {
    const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], { stdio: ['ignore', 'pipe', 'ignore'] });
    children.push(bus);
    let out = '';
    bus.stdout!.on('data', (d) => (out += String(d)));
    const address = await waitFor('the private bus address', () => (out.includes('\n') ? out.split('\n')[0].trim() : ''), 10000);
    // Its own data folder too: a keyring file left there by another daemon would
    // have another password, stay locked, and make every credential call wait. And
    // its own runtime folder: daemons started side by side would otherwise share
    // one control socket there, and one of them never comes up on its bus.
    const runtime = path.join(home, 'run');
    mkdirSync(runtime, { mode: 0o700 });
    const env = { ...process.env, HOME: home, XDG_DATA_HOME: path.join(home, 'share'), XDG_RUNTIME_DIR: runtime, DBUS_SESSION_BUS_ADDRESS: address };
    const keyring = spawn('gnome-keyring-daemon', ['--foreground', '--unlock', '--components=secrets'], { env, stdio: ['pipe', 'ignore', 'ignore'] });
    children.push(keyring);
    keyring.stdin!.end('hv-login');
    await waitFor('the Secret Service on the private bus', () => new Promise<boolean>((resolve) => {
      const probe = spawn('dbus-send', ['--session', '--print-reply', '--dest=org.freedesktop.DBus', '/', 'org.freedesktop.DBus.NameHasOwner', 'string:org.freedesktop.secrets'], { env, stdio: ['ignore', 'pipe', 'ignore'] });
      let reply = '';
      probe.stdout!.on('data', (d) => (reply += String(d)));
      probe.once('exit', () => resolve(reply.includes('boolean true')));
    }), 10000, 100);
    return { address, close };
  } catch (e) {
    await close();
    throw e;
  }
}
