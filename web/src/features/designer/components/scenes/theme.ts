// The store's theme colours, which the scene previews fall back to, and the map
// key of the scan-to-rent map. Both are read once and shared: the colours per
// store for the life of the page (simultaneous reads share one request), the key
// once per page life. A failed read gives nothing and shows no error.
import { apiRequest, requestUrl } from '../../../../core/http';
import { isRecord } from '../../../../core/json';
import { storedStoreId } from '../../../../core/stores/storedStore';
import { SiteStore } from '../../../../core/stores/siteStore';
import { loadMapScript, type TMapApi } from '../../../../core/mapScript';

export interface ThemeColours {
  theme: string;
  assist: string;
  priceColor: string;
  minorColor: string;
  bntColor: string;
  gradient: string;
}

/** The colours of a theme text of "--view-name: value;" pairs; none without a theme entry. */
export function parseTheme(text: unknown): ThemeColours | null {
  if (typeof text !== 'string') return null;
  const v: Record<string, string> = {};
  for (const part of text.split(';')) {
    if (!part.includes('--')) continue;
    const i = part.indexOf(':');
    if (i < 0) continue;
    const name = part.slice(0, i).trim().replace(/^--view-/, '');
    v[name] = part.slice(i + 1).trim();
  }
  const theme = v.theme;
  if (!theme) return null;
  return {
    theme,
    assist: v.assist || v.gradient || theme,
    priceColor: v.priceColor || theme,
    minorColor: v.minorColor || '',
    bntColor: v.bntColor || '#282828',
    gradient: v.gradient || theme,
  };
}

export function themeStoreId(): number {
  const stored = storedStoreId();
  if (stored) return stored;
  const s = SiteStore.getState();
  return Number(s.sites[s.current]?.mer_id) || 0;
}

const themes = new Map<number, Promise<ThemeColours | null>>();

export function storeTheme(storeId = themeStoreId()): Promise<ThemeColours | null> {
  let p = themes.get(storeId);
  if (!p) {
    p = apiRequest<unknown>({ url: `/api/admin/customer/${storeId}/diy/change_color`, method: 'get' }).then(
      (r) => parseTheme(isRecord(r) && isRecord(r.data) ? r.data.theme : isRecord(r) ? r.theme : undefined),
      () => null,
    );
    themes.set(storeId, p);
  }
  return p;
}

let key: Promise<string> | null = null;

/** The map key from a plain read (no login header, no reply envelope handling); empty on any failure. */
export function mapKey(fetchFn: typeof fetch = fetch): Promise<string> {
  key ??= fetchFn(requestUrl('/api/intention/map_key'))
    .then((r) => r.json() as Promise<unknown>)
    .then((b) => {
      const k = isRecord(b) && isRecord(b.data) ? b.data.key : undefined;
      return typeof k === 'string' ? k : '';
    })
    .catch(() => '');
  return key;
}

/** The map API for the preview maps; fails with the text the merchant would be told. */
export async function loadSceneMap(load: (key: string) => Promise<TMapApi> = loadMapScript): Promise<TMapApi> {
  const k = await mapKey();
  if (!k) throw new Error('地图密钥未配置');
  try {
    const api = await load(k);
    if (!api?.Map) throw new Error('no map object');
    return api;
  } catch {
    throw new Error('地图SDK加载失败');
  }
}

/** For tests: forget what was read. */
export function forgetThemeReads() {
  themes.clear();
  key = null;
}
