// The sidebar card's address: `mer_id`, `uid` (numbers, 0 when absent) and an
// optional `token`. The token authorises this window's requests only: it is
// kept in page memory and never written to the stored credential, since an
// address must not replace the desktop user's login; it is also taken out of
// the address so it does not linger in history.

export interface SidebarParams {
  merId: number;
  uid: number;
  token: string;
}

const whole = (v: string | null) => {
  const n = Number(v);
  return Number.isFinite(n) && n > 0 ? Math.floor(n) : 0;
};

export function readSidebarParams(search: string): SidebarParams {
  const q = new URLSearchParams(search);
  return { merId: whole(q.get('mer_id')), uid: whole(q.get('uid')), token: q.get('token') ?? '' };
}

/** The address without its token, for history.replaceState; null when it has none. */
export function withoutToken(href: string): string | null {
  const u = new URL(href);
  if (!u.searchParams.has('token')) return null;
  u.searchParams.delete('token');
  return u.pathname + (u.search ? u.search : '') + u.hash;
}
