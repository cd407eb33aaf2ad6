// The rail's count of intents waiting for confirmation, beside "kb_quickorder":
// read at once and every 20000 ms while someone is logged in; a failed read
// keeps the last count. Only the main application polls, not tool windows.
import { AuthStore } from '../../core/authStore';
import { getSessionToken } from '../../core/session';
import { setRailBadge } from '../../core/workbench/badges';
import { VisionAgentApi } from './visionApi';

export const WAITING_POLL_MS = 20000;
export const QUICKORDER_CODE = 'kb_quickorder';

let timer: ReturnType<typeof setInterval> | null = null;
let polledFor = '';
let generation = 0;

/** Reads the waiting count now; the page calls it after each confirmation or ignore. */
export async function refreshWaitingCount(): Promise<void> {
  const mine = generation;
  try {
    const { total } = await VisionAgentApi.extracts({ page: 1, limit: 1, label: 'order,wholesale', status: 1 });
    // A logout (or a new login) since the read began makes its answer stale.
    if (mine === generation) setRailBadge(QUICKORDER_CODE, Math.max(0, total));
  } catch {
    /* keeps the last count */
  }
}

function follow(token: string): void {
  if (token === polledFor) return;
  polledFor = token;
  generation += 1;
  if (timer) clearInterval(timer);
  timer = null;
  setRailBadge(QUICKORDER_CODE, null);
  if (!token) return;
  void refreshWaitingCount();
  timer = setInterval(() => void refreshWaitingCount(), WAITING_POLL_MS);
}

let unsubscribe: (() => void) | null = null;

// Polls only once the user record is in: a token restored at start may be expired,
// and the boot's own user request is the one that finds out (and logs out once).
function loggedInToken(s: { token: string; info: unknown }): string {
  return s.info ? s.token || getSessionToken() : '';
}

/** Starts following the login; returns the stop (tests). */
export function startWaitingCount(): () => void {
  if (!unsubscribe) {
    follow(loggedInToken(AuthStore.getState()));
    unsubscribe = AuthStore.subscribe((s) => follow(loggedInToken(s)));
  }
  return () => {
    unsubscribe?.();
    unsubscribe = null;
    follow('');
  };
}
