// The appearance of this computer (theme, density, brand colour): stored through
// LocalStore and applied to the document at boot and on every change. Every
// window shares one storage, so a change made in one window reaches the others
// through the storage event and they apply it too.
import { LOCAL_PREFIX, LocalStore } from './localStore';

export type Theme = 'light' | 'dark' | 'auto';

export interface Appearance {
  theme: Theme;
  compact: boolean;
  brand: string | null;
}

export const APPEARANCE_KEY = 'hv_work.appearance';
export const DEFAULT_APPEARANCE: Appearance = { theme: 'light', compact: false, brand: null };

const DARK_QUERY = '(prefers-color-scheme: dark)';
const BRAND_VARS = ['--b', '--bd', '--bl', '--b-glow'] as const;

/** A stored value read leniently: anything unknown falls back to the default. */
export function readAppearance(raw: unknown = LocalStore.getJSON(APPEARANCE_KEY)): Appearance {
  const r = (typeof raw === 'object' && raw !== null ? raw : {}) as Record<string, unknown>;
  const theme: Theme = r.theme === 'dark' || r.theme === 'auto' ? r.theme : 'light';
  const brand = typeof r.brand === 'string' && parseHex(r.brand) ? r.brand : null;
  return { theme, compact: r.compact === true, brand };
}

/** [r, g, b] of "#rgb" or "#rrggbb", else null. */
export function parseHex(colour: string): [number, number, number] | null {
  let h = colour.trim().replace(/^#/, '');
  if (/^[0-9a-f]{3}$/i.test(h)) h = h.split('').map((c) => c + c).join('');
  if (!/^[0-9a-f]{6}$/i.test(h)) return null;
  const n = parseInt(h, 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

const clamp = (v: number) => Math.min(255, Math.max(0, Math.round(v)));
const hex2 = (v: number) => clamp(v).toString(16).padStart(2, '0');

/** `colour` moved `amount` (0..1) of the way towards `target`, per channel, as "#rrggbb". */
export function mixColour(colour: string, target: string, amount: number): string {
  const a = parseHex(colour);
  const b = parseHex(target);
  if (!a || !b) return colour;
  return `#${a.map((c, i) => hex2(c + (b[i] - c) * amount)).join('')}`;
}

/** `colour` at the given opacity, as an rgba() text. */
export function withAlpha(colour: string, alpha: number): string {
  const a = parseHex(colour);
  return a ? `rgba(${a[0]}, ${a[1]}, ${a[2]}, ${alpha})` : colour;
}

/** The four brand variables for a theme, or null without a brand. */
export function brandVariables(brand: string | null, dark: boolean): Record<(typeof BRAND_VARS)[number], string> | null {
  if (!brand || !parseHex(brand)) return null;
  return {
    '--b': brand,
    '--bd': mixColour(brand, '#000000', 0.12),
    '--bl': dark ? withAlpha(brand, 0.16) : mixColour(brand, '#ffffff', 0.86),
    '--b-glow': withAlpha(brand, 0.45),
  };
}

function darkQuery(): MediaQueryList | null {
  try {
    return typeof window.matchMedia === 'function' ? window.matchMedia(DARK_QUERY) : null;
  } catch {
    return null;
  }
}

let stopFollowing: (() => void) | null = null;

function setTheme(root: HTMLElement, a: Appearance, systemDark: boolean): void {
  const dark = a.theme === 'dark' || (a.theme === 'auto' && systemDark);
  root.setAttribute('data-theme', dark ? 'dark' : 'light');
  const vars = brandVariables(a.brand, dark);
  for (const v of BRAND_VARS) {
    if (vars) root.style.setProperty(v, vars[v]);
    else root.style.removeProperty(v);
  }
}

/** Puts the appearance on the document; with "auto" it follows the system's switches until the next apply. */
export function applyAppearance(a: Appearance, root: HTMLElement = document.documentElement): void {
  stopFollowing?.();
  stopFollowing = null;
  const mq = darkQuery();
  root.setAttribute('data-density', a.compact ? 'compact' : 'comfort');
  setTheme(root, a, mq?.matches ?? false);
  if (a.theme === 'auto' && mq) {
    const onChange = (e: MediaQueryListEvent) => setTheme(root, a, e.matches);
    mq.addEventListener('change', onChange);
    stopFollowing = () => mq.removeEventListener('change', onChange);
  }
}

/** Stores the whole appearance and applies it here; the other windows follow through storage. */
export function saveAppearance(a: Appearance): void {
  LocalStore.setJSON(APPEARANCE_KEY, a);
  applyAppearance(a);
}

let watching = false;

/** Boot step: applies what is stored and follows changes made in the other windows. */
export function applyStoredAppearance(): void {
  applyAppearance(readAppearance());
  if (watching || typeof window === 'undefined') return;
  watching = true;
  window.addEventListener('storage', (e) => {
    // null key: the storage was cleared (the local-data wipe) and the default applies.
    if (e.key === null || e.key === LOCAL_PREFIX + APPEARANCE_KEY) applyAppearance(readAppearance());
  });
}
