// The local diagnostic log: one line per notable event ("app.start",
// "task.create", "settings.notify", ...). In the desktop shell the line goes to
// the application log (its console and rotated log file) at level info; in a
// browser, or when the shell's log facility cannot be reached, into a ring of
// at most 200 lines in local storage. Writing never fails the caller.
import { resolveAppDirectory, writeAppLog } from '../desktop/bridge';
import { LocalStore } from './localStore';

// Stored through LocalStore, which puts its prefix before this key once more.
export const LOG_RING_KEY = 'hv_work_log_ring';
export const LOG_RING_MAX = 200;

const pad = (n: number, w = 2) => String(n).padStart(w, '0');

/** "[2024-05-01 09:03:07.045] [INFO] event · detail" in local time. */
export function formatLogLine(event: string, detail: string | undefined, at: Date = new Date()): string {
  const stamp =
    `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())} ` +
    `${pad(at.getHours())}:${pad(at.getMinutes())}:${pad(at.getSeconds())}.${pad(at.getMilliseconds(), 3)}`;
  const tail = detail !== undefined && detail !== '' ? ` · ${detail}` : '';
  return `[${stamp}] [INFO] ${event}${tail}`;
}

export function readLogRing(): string[] {
  try {
    const v = LocalStore.getJSON<unknown>(LOG_RING_KEY);
    return Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : [];
  } catch {
    return [];
  }
}

export function clearLogRing(): void {
  LocalStore.setJSON(LOG_RING_KEY, []);
}

function appendToRing(line: string): void {
  try {
    const ring = readLogRing();
    ring.push(line);
    while (ring.length > LOG_RING_MAX) ring.shift();
    LocalStore.setJSON(LOG_RING_KEY, ring);
  } catch {
    /* the log never fails the caller */
  }
}

/** Writes one line; resolves once it is written (callers need not wait). */
export async function diagLog(event: string, detail?: string): Promise<void> {
  let line: string;
  try {
    line = formatLogLine(String(event), detail === undefined ? undefined : String(detail));
  } catch {
    return;
  }
  const written = await writeAppLog('info', line).catch(() => false);
  if (!written) appendToRing(line);
}

/** The application's log folder, null outside the desktop or on failure. */
export function getLogDir(): Promise<string | null> {
  return resolveAppDirectory('appLog').catch(() => null);
}
