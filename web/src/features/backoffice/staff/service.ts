// Rules of the customer-service accounts: what a row may do, the desk's
// address, and the account dialog's checks and body. Passwords only pass
// through here on their way into the body; nothing keeps them.
import type { Row } from '../../../list/definePage';

type Rec = Record<string, unknown>;
const rec = (v: unknown): Rec | null => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : null);
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

/** The account's customer, when it has one that was not closed. */
export const liveCustomer = (row: Row): Rec | null => {
  const u = rec(row.user);
  return u && !u.cancel_time ? u : null;
};
export const canEnterDesk = (row: Row) => Number(row.is_open) === 1 && !!row.status && !!liveCustomer(row);

export const DESK_FAILED = '进入工作台失败';

/**
 * The desk's address: the REST server's base, the server's `url` and the login
 * token. Only a path of this server is accepted (one leading "/"), so a `url`
 * such as "@evil/x" or ".evil.com/x" cannot move the host and take the token with it.
 */
export function deskAddress(base: string, url: unknown, token: unknown): string | null {
  const path = text(url);
  if (!/^\/(?![/\\])/.test(path) || /[\s\\]/.test(path)) return null;
  const root = base.replace(/\/+$/, '');
  let made: URL;
  let origin: string;
  try {
    origin = new URL(root).origin;
    made = new URL(`${root}${path}`);
  } catch {
    return null;
  }
  if (made.origin !== origin) return null;
  return `${root}${path}${path.includes('?') ? '&' : '?'}token=${encodeURIComponent(text(token))}`;
}

export interface AccountDraft {
  customer: { uid: unknown; avatar: string; nickname: string } | null;
  nickname: string;
  account: string;
  pwd: string;
  confirm: string;
  phone: string;
  avatar: string;
  isOpen: boolean;
}

/** The first refusal of the account dialog, in the order the form asks. */
export function accountRefusal(d: AccountDraft, adding: boolean): string | null {
  if (!d.customer) return '请选择客服用户';
  if (!d.nickname.trim()) return '请输入客服名称';
  if (!d.account.trim()) return '请输入客服账号';
  if (adding && !d.pwd) return '请输入登录密码';
  if (d.pwd && d.confirm !== d.pwd) return '两次输入的密码不一致';
  return null;
}

export function accountBody(d: AccountDraft): Rec {
  const src = d.customer?.avatar || d.avatar;
  return {
    uid: { id: d.customer?.uid, src }, nickname: d.nickname.trim(), account: d.account.trim(), pwd: d.pwd, confirm_pwd: d.confirm,
    is_open: d.isOpen ? 1 : 0, status: 1, customer: 0, is_verify: 0, is_goods: 0, notify: 0, avatar: d.avatar || d.customer?.avatar || '', phone: d.phone.trim(), sort: 0,
  };
}

/** The dialog's start: an edited account's facts, or an empty one. */
export function draftOf(row: Row | null): AccountDraft {
  const u = row ? rec(row.user) : null;
  return {
    customer: row && u ? { uid: row.uid, avatar: text(u.avatar), nickname: text(u.nickname) } : null,
    nickname: text(row?.nickname), account: text(row?.account), pwd: '', confirm: '', phone: text(row?.phone), avatar: text(row?.avatar),
    isOpen: row ? Number(row.is_open) === 1 : true,
  };
}

/** A chat line's text: "[code]" for an emoji, "[图片]" for a picture, else the message. */
export function chatText(m: Rec): string {
  const t = Number(m.msn_type);
  if (t === 2) return `[${text(m.msn)}]`;
  if (t === 3) return '[图片]';
  return text(m.msn_info ?? m.msn);
}

export function chatSender(m: Rec): string {
  if (Number(m.send_type) === 0) return text(rec(m.user)?.nickname) || '用户';
  return text(rec(m.service)?.nickname) || '客服';
}
