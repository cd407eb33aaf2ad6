// The map provider's address lookup over JSONP (the provider sends no CORS
// headers). Each lookup gets a fresh random global callback, "hv_geo_" plus
// base-36 characters, and removes it and its script when it settles, whatever
// the outcome. Reading the reply is storeInfo.ts's `readGeocode`.
import { readGeocode, type Outcome } from './storeInfo';

export const GEOCODER_URL = 'https://apis.map.qq.com/ws/geocoder/v1/';
export const GEOCODE_TIMEOUT_MS = 15000;
const NETWORK_ERROR = '网络错误';

export interface GeocodeDeps {
  doc: Document;
  win: Window & Record<string, unknown>;
  random(): number;
  timeoutMs: number;
}

const defaults = (): GeocodeDeps => ({ doc: document, win: window as unknown as GeocodeDeps['win'], random: Math.random, timeoutMs: GEOCODE_TIMEOUT_MS });

/** A callback name no global holds yet. */
export function callbackName(win: Record<string, unknown>, random: () => number): string {
  for (;;) {
    const name = `hv_geo_${random().toString(36).slice(2, 12) || '0'}`;
    if (!(name in win)) return name;
  }
}

/** The lookup address: the query parameters encoded, the address among them. */
export function geocodeUrl(address: string, key: string, callback: string): string {
  const q = new URLSearchParams({ address, key, output: 'jsonp', callback });
  return `${GEOCODER_URL}?${q.toString()}`;
}

/** The position of an address, or the failure's text (the reply's message, or "网络错误"). */
export function geocode(address: string, key: string, given: Partial<GeocodeDeps> = {}): Promise<Outcome<{ lat: string; lng: string }>> {
  const { doc, win, random, timeoutMs } = { ...defaults(), ...given };
  const name = callbackName(win, random);
  const script = doc.createElement('script');
  return new Promise((resolve) => {
    const settle = (o: Outcome<{ lat: string; lng: string }>) => {
      clearTimeout(timer);
      delete win[name];
      script.onerror = null;
      script.remove();
      resolve(o);
    };
    win[name] = (reply: unknown) => settle(readGeocode(reply));
    script.onerror = () => settle({ ok: false, error: NETWORK_ERROR });
    const timer = setTimeout(() => settle({ ok: false, error: NETWORK_ERROR }), timeoutMs);
    script.src = geocodeUrl(address, key, name);
    doc.head.appendChild(script);
  });
}
