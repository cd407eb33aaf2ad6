// The authentication store of the pages (zustand). Its public shape is stable;
// other stores and pages may rely on it:
//
//   token: string            the login token the pages see ('' when logged out);
//                            kept equal to the page-memory token of session.ts
//                            by every action below
//   info: UserInfo | null    the user record (uid, account, nickname, name,
//                            real_name, phone, avatar, ...)
//   setToken(token)          setSessionToken(token), then `token`
//   setInfo(info)            sets `info`
//   login(account, pwd)      password login; resolves with the token; rejects
//                            with the server's message (toast already shown) or
//                            "登录失败：后端未返回 token"
//   fetchInfo()              GET /api/user into `info` (failures ignored)
//   hydrate()                boot step: takes the page-memory token, then the record
//   logout()                 drops the token and the stored user record
//
// Work that must run after each successful login of any kind (for example a
// notice store that starts over) registers with `onLogin(fn)`.
import { create } from 'zustand';
import { AuthApi } from './authApi';
import { apiRequest } from './http';
import { clearSessionToken, getSessionToken, setSessionToken } from './session';
import { setAccount } from './settings';
import { isRecord } from './json';

export interface UserInfo {
  uid?: number | string;
  account?: string;
  nickname?: string;
  name?: string;
  real_name?: string;
  phone?: string;
  avatar?: string;
  [key: string]: unknown;
}

export interface AuthState {
  token: string;
  info: UserInfo | null;
  setToken(token: string): void;
  setInfo(info: UserInfo | null): void;
  login(account: string, password: string): Promise<string>;
  fetchInfo(): Promise<void>;
  hydrate(): Promise<void>;
  logout(): Promise<void>;
}

export const NO_TOKEN_MESSAGE = '登录失败：后端未返回 token';

const loginHooks = new Set<() => void>();

/** Registers work to run after every successful login; returns its removal. */
export function onLogin(fn: () => void): () => void {
  loginHooks.add(fn);
  return () => loginHooks.delete(fn);
}

/** Runs the login hooks; one failing hook never stops the login or the others. */
export function runLoginHooks(): void {
  for (const fn of [...loginHooks]) {
    try {
      fn();
    } catch (e) {
      console.warn('[auth] login hook failed:', e);
    }
  }
}


/** A user record from a login, registration or QR reply, with the fields the pages read. */
export function userRecord(user: unknown, nameFallback = ''): UserInfo {
  const u = isRecord(user) ? user : {};
  const str = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');
  const account = str(u.account);
  return {
    ...u,
    uid: typeof u.uid === 'number' || typeof u.uid === 'string' ? u.uid : undefined,
    account,
    name: str(u.nickname) || account || nameFallback,
    avatar: str(u.avatar),
  };
}

export const AuthStore = create<AuthState>((set, get) => ({
  token: getSessionToken(),
  info: null,
  setToken(token) {
    setSessionToken(token);
    set({ token: getSessionToken() });
  },
  setInfo(info) {
    set({ info });
  },
  async login(account, password) {
    const reply = await AuthApi.login({ account, password });
    const token = typeof reply.token === 'string' ? reply.token : '';
    if (!token) throw new Error(NO_TOKEN_MESSAGE);
    get().setToken(token);
    if (isRecord(reply.user)) get().setInfo(reply.user as UserInfo);
    runLoginHooks();
    return token;
  },
  async fetchInfo() {
    if (!get().token) return;
    try {
      const reply = await apiRequest<unknown>({ url: '/api/user', method: 'get' });
      const record = isRecord(reply) && 'data' in reply ? reply.data : reply;
      if (isRecord(record) && (record.uid !== undefined || record.account !== undefined)) set({ info: record as UserInfo });
    } catch {
      /* the record stays null */
    }
  },
  async hydrate() {
    const token = getSessionToken();
    if (!token) {
      set({ token: '', info: null });
      return;
    }
    set({ token, info: null });
    await get().fetchInfo();
  },
  async logout() {
    clearSessionToken();
    await setAccount({ user_info: null }).catch(() => undefined);
    set({ token: '', info: null });
  },
}));
