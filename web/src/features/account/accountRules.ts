// The rules of 账号与安全 as plain functions: names, the masked phone, the
// avatar's checks and the nickname's outcome.
import type { UserInfo } from '../../core/authStore';

export const AVATAR_MAX_BYTES = 5 * 1024 * 1024;
export const NICKNAME_MAX = 20;
export const NO_NAME = '未设置';
export const PHONE_RULE = /^1\d{10}$/;

const str = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');

export function displayName(u: UserInfo | null | undefined): string {
  return str(u?.real_name) || str(u?.nickname) || str(u?.name) || NO_NAME;
}

export function maskPhone(phone: string): string {
  return phone.length >= 7 ? `${phone.slice(0, 3)}****${phone.slice(-4)}` : phone;
}

/** Why this avatar file is refused, or null: checked before any request. */
export function avatarRefusal(file: Pick<File, 'type' | 'size'>): string | null {
  if (!file.type.startsWith('image/')) return '请选择图片文件';
  if (file.size > AVATAR_MAX_BYTES) return '头像图片不能超过 5MB';
  return null;
}

export type NicknameOutcome = { kind: 'cancel' } | { kind: 'refuse'; text: string } | { kind: 'save'; name: string };

export function nicknameOutcome(typed: string, current: string): NicknameOutcome {
  const name = typed.trim();
  if (!name || name === current) return { kind: 'cancel' };
  if ([...name].length > NICKNAME_MAX) return { kind: 'refuse', text: '昵称不超过 20 字' };
  return { kind: 'save', name };
}

/** A login time in seconds as local date and time. */
export function localTime(seconds: unknown): string {
  const n = Number(seconds);
  if (!Number.isFinite(n) || n <= 0) return '';
  const d = new Date(n * 1000);
  const p = (v: number) => String(v).padStart(2, '0');
  return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())} ${p(d.getHours())}:${p(d.getMinutes())}:${p(d.getSeconds())}`;
}
