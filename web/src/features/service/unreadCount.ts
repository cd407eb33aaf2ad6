// The rail's unread count beside "kb_service": at once and every 15000 ms while
// someone is logged in, ensure then the chats (100); a failed read keeps the last.
import { getSessionToken } from '../../core/session';
import { AuthStore } from '../../core/authStore';
import { setRailBadge } from '../../core/workbench/badges';
import { ServiceApi } from './serviceApi';
import { unreadTotal } from './serviceModel';

export const SERVICE_CODE = 'kb_service';
export const UNREAD_POLL_MS = 15000;

let timer: ReturnType<typeof setInterval> | null = null;
let followed = '';
let generation = 0;

export async function refreshUnread(): Promise<void> {
  const mine = generation;
  try {
    await ServiceApi.ensure();
    const chats = await ServiceApi.chats(100);
    if (mine === generation) setRailBadge(SERVICE_CODE, unreadTotal(chats));
  } catch {
    /* keeps the last count */
  }
}

function follow(token: string): void {
  if (token === followed) return;
  followed = token;
  generation += 1;
  if (timer) clearInterval(timer);
  timer = null;
  setRailBadge(SERVICE_CODE, null);
  if (!token) return;
  void refreshUnread();
  timer = setInterval(() => void refreshUnread(), UNREAD_POLL_MS);
}

let unsubscribe: (() => void) | null = null;
const loggedIn = (s: { token: string; info: unknown }) => (s.info ? s.token || getSessionToken() : '');

export function startUnreadCount(): () => void {
  if (!unsubscribe) {
    follow(loggedIn(AuthStore.getState()));
    unsubscribe = AuthStore.subscribe((s) => follow(loggedIn(s)));
  }
  return () => { unsubscribe?.(); unsubscribe = null; follow(''); };
}
