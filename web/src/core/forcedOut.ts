// The error toast of failed requests and the forced logout of an expired login.
// Both live for one page load: the forced-out flag, once set, stays set until the
// page navigates away (forceLogout ends the page by going to "/login"), and the
// toast memory only suppresses a repeat of the same text within 500 ms.
//
// The session flag "hv_auth_force_logout" carries the logout over the reload:
// the next boot drops the token even when deleting the credential had not
// finished (session.ts, restoreSessionToken).
import { message } from 'antd';
import { credentialDelete } from '../desktop/bridge';
import { clearSessionToken, dropWindowToken, FORCE_LOGOUT_FLAG, isWindowToken } from './session';
import type { ShownToast } from './shownError';

export const EXPIRED_TOAST = '登录已过期，正在跳转登录页…';
const REPEAT_WINDOW_MS = 500;

let forcedOut = false;
let lastToast: { text: string; at: number; shown: ShownToast | null } | null = null;

/** Where a forced logout goes; replaced in unit tests (jsdom cannot navigate). */
export const loginRedirect = {
  go(): void {
    try {
      window.location.replace('/login');
    } catch {
      window.location.href = '/login';
    }
  },
};

/** True once a forced logout began on this page. */
export function isForcedOut(): boolean {
  return forcedOut;
}

/**
 * Shows an error toast, unless forced out or the same text was shown less than
 * 500 ms ago. Returns the toast shown (its text and its close), or null.
 */
export function showErrorToast(text: string): ShownToast | null {
  if (forcedOut) return null;
  const now = Date.now();
  // A repeat is the toast already on screen: a page taking it over closes that one.
  if (lastToast && lastToast.text === text && now - lastToast.at < REPEAT_WINDOW_MS) return lastToast.shown;
  lastToast = { text, at: now, shown: null };
  try {
    const close = message.error(text) as unknown;
    lastToast.shown = { text, close: () => (typeof close === 'function' ? (close as () => void)() : undefined) };
  } catch {
    /* a toast never fails a request's handling */
  }
  return lastToast.shown;
}

/** Ends the login for good: only the first call of a page's life acts. */
export async function forceLogout(): Promise<void> {
  if (forcedOut) return;
  forcedOut = true;
  // An expired token that an address handed to this window ends only its use
  // here: the desktop user's stored login is not theirs to end.
  if (isWindowToken()) {
    dropWindowToken();
    return;
  }
  try {
    window.sessionStorage.setItem(FORCE_LOGOUT_FLAG, '1');
  } catch {
    /* storage unavailable: the credential deletion below still runs */
  }
  clearSessionToken();
  await credentialDelete('auth_token').catch(() => undefined);
  loginRedirect.go();
}

/** One toast for the whole redirect, then the forced logout; nothing once forced out. */
export function handleExpiredLogin(): void {
  if (forcedOut) return;
  showErrorToast(EXPIRED_TOAST);
  void forceLogout();
}

/** Back to a fresh page's state (unit tests only). */
export function resetForcedOutForTests(): void {
  forcedOut = false;
  lastToast = null;
}
