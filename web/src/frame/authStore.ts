// The authentication store of the pages: the token they see and the user record.
import { create } from 'zustand';
import { apiRequest } from './http';
import { clearSessionToken, getSessionToken, setSessionToken } from './session';
import { setAccount } from './settings';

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

interface AuthState {
  token: string;
  info: UserInfo | null;
  setToken(token: string): void;
  setInfo(info: UserInfo | null): void;
  fetchInfo(): Promise<void>;
  hydrate(): Promise<void>;
  logout(): Promise<void>;
}

export const AuthStore = create<AuthState>((set, get) => ({
  token: getSessionToken(),
  info: null,
  setToken(token) {
    setSessionToken(token);
    set({ token });
  },
  setInfo(info) {
    set({ info });
  },
  async fetchInfo() {
    if (!get().token) return;
    try {
      const reply = await apiRequest<Record<string, unknown>>({ url: '/api/user', method: 'get' });
      const record = (reply && typeof reply === 'object' && 'data' in reply ? reply.data : reply) as UserInfo | null;
      if (record && (record.uid !== undefined || record.account !== undefined)) set({ info: record });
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
