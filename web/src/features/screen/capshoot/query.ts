// What the long-screenshot window reads from its address: the initial region
// (physical screen pixels) and simple mode.
export interface Region { x: number; y: number; w: number; h: number }

/** All four of x, y, w, h finite and above 0, else none (so x or y 0 is not taken). */
export function regionFromQuery(search: string): Region | null {
  const q = new URLSearchParams(search);
  const v = ['x', 'y', 'w', 'h'].map((k) => (q.has(k) ? Number(q.get(k)) : NaN));
  if (v.some((n) => !Number.isFinite(n) || n <= 0)) return null;
  return { x: v[0], y: v[1], w: v[2], h: v[3] };
}

export function isSimpleMode(search: string): boolean {
  return new URLSearchParams(search).get('mode') === 'simple';
}
