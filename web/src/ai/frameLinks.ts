// The frame services the chat uses: the forced logout of the HTTP client and the
// business statistics. They are looked up by name on the frame's modules so the
// chat keeps working while those modules grow; until the frame offers them, the
// logout falls back to dropping the token and going to the login page, and the
// statistic is not sent.
import * as http from '../frame/http';
import * as stats from '../frame/stats';
import { clearSessionToken } from '../frame/session';

type Fn = (...args: never[]) => unknown;
const pick = <T extends Fn>(mod: unknown, name: string): T | undefined => {
  const f = (mod as Record<string, unknown>)[name];
  return typeof f === 'function' ? (f as T) : undefined;
};

let loggingOut = false;

export async function forceLogout(): Promise<void> {
  const own = pick<() => Promise<void>>(http, 'forceLogout');
  if (own) return own();
  if (loggingOut) return;
  loggingOut = true;
  try {
    window.sessionStorage.setItem('hv_auth_force_logout', '1');
  } catch {
    /* storage unavailable */
  }
  clearSessionToken();
  try {
    window.location.replace('/login');
  } catch {
    window.location.href = '/login';
  }
}

export type BizOptions = Record<string, unknown>;

export function reportBiz(event: string, options: BizOptions): void {
  try {
    pick<(e: string, o: BizOptions) => void>(stats, 'reportBiz')?.(event, options);
  } catch {
    /* reports never fail a caller */
  }
}
