// A user's picture, or a coloured initial when there is none or it fails to load.
import { useEffect, useState } from 'react';

export const AVATAR_COLOURS: Array<[string, string]> = [
  ['#e6f9f6', '#0f9a83'],
  ['#e8f0fe', '#2f6fd0'],
  ['#fdeef0', '#c9475c'],
  ['#fdf3e3', '#b87514'],
  ['#f0ecfd', '#6b4fd0'],
  ['#e9f6ea', '#2f8f45'],
];

/** Index into AVATAR_COLOURS: h = (h × 31 + code unit) mod 9973 over the name, then mod 6. */
export function avatarColourIndex(name: string): number {
  let h = 0;
  for (let i = 0; i < name.length; i++) h = (h * 31 + name.charCodeAt(i)) % 9973;
  return h % AVATAR_COLOURS.length;
}

/** The badge's initial: the first character of the trimmed name ("我" without one). */
export function avatarInitial(name: string): string {
  const first = Array.from(name.trim())[0];
  if (!first) return '我';
  return /^[a-z]$/.test(first) ? first.toUpperCase() : first;
}

export interface UserAvatarProps {
  src?: string | null;
  name?: string | null;
  size?: number;
  radius?: number;
  className?: string;
}

export function UserAvatar({ src, name, size = 28, radius, className }: UserAvatarProps) {
  const url = (src ?? '').trim();
  const [failed, setFailed] = useState<string | null>(null);
  useEffect(() => setFailed(null), [url]);
  const r = radius ?? size / 2;
  const box = { width: size, height: size, borderRadius: r, flex: 'none' as const };
  if (url && failed !== url) {
    return (
      <img className={`ua${className ? ` ${className}` : ''}`} src={url} alt={name ?? ''} style={{ ...box, objectFit: 'cover' }}
        onError={() => setFailed(url)} />
    );
  }
  const label = name ?? '';
  const [bg, fg] = AVATAR_COLOURS[avatarColourIndex(label)];
  return (
    <span className={`ua ua-def${className ? ` ${className}` : ''}`} title={label} aria-label={label || '用户头像'} role="img"
      style={{ ...box, background: bg, color: fg, display: 'inline-flex', alignItems: 'center', justifyContent: 'center',
        fontSize: Math.round(size * 0.45), fontWeight: 600 }}>
      {avatarInitial(label)}
    </span>
  );
}
