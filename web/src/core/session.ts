// The login token kept for the page: one page-memory text, its lasting copy in
// the credential "auth_token" (the Secret Service in the desktop shell, a map in
// page memory in a plain browser), and the older local-storage home
// "merchantToken" that is moved out at boot. Writes of the credential are not
// awaited, and their failures are ignored: the page-memory token is always set.
import { credentialDelete, credentialGet, credentialSet } from '../desktop/bridge';
import { LocalStore, RawStore } from './localStore';

const LEGACY_TOKEN = 'merchantToken';
/** Session-storage flag set by a forced logout and consumed by the next boot. */
export const FORCE_LOGOUT_FLAG = 'hv_auth_force_logout';

let sessionToken = '';
/** True while the token is one handed to this window only. */
let windowOnly = false;

function removeLegacyKeys(): void {
  RawStore.remove(LEGACY_TOKEN);
  LocalStore.remove(LEGACY_TOKEN);
}

export function getSessionToken(): string {
  return sessionToken;
}

export function setSessionToken(token?: string | null): void {
  sessionToken = token ?? '';
  windowOnly = false;
  removeLegacyKeys();
  void credentialSet('auth_token', sessionToken).catch(() => undefined);
}

/**
 * A token for this window's requests only (one handed over in an address): it
 * is never written to the credential, so the desktop login stays as it is.
 */
export function setWindowToken(token: string): void {
  sessionToken = token;
  windowOnly = true;
}

export const isWindowToken = (): boolean => windowOnly;

/** Forgets a window-only token; the stored login is left as it is. */
export function dropWindowToken(): void {
  sessionToken = '';
  windowOnly = false;
}

export function clearSessionToken(): void {
  sessionToken = '';
  removeLegacyKeys();
  void credentialDelete('auth_token').catch(() => undefined);
}

/** Boot step: the forced-logout flag, then the credential, then the legacy key. */
export async function restoreSessionToken(): Promise<void> {
  let forced: string | null = null;
  try {
    forced = window.sessionStorage.getItem(FORCE_LOGOUT_FLAG);
    window.sessionStorage.removeItem(FORCE_LOGOUT_FLAG);
  } catch {
    /* storage unavailable */
  }
  if (forced === '1') {
    sessionToken = '';
    await credentialDelete('auth_token').catch(() => undefined);
    removeLegacyKeys();
    return;
  }
  let token = (await credentialGet('auth_token').catch(() => null)) ?? '';
  if (!token) {
    const legacy = LocalStore.get(LEGACY_TOKEN) || RawStore.get(LEGACY_TOKEN) || '';
    if (legacy) {
      token = legacy;
      await credentialSet('auth_token', token).catch(() => undefined);
    }
  }
  sessionToken = token;
  removeLegacyKeys();
}
