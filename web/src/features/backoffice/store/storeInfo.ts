// The pure side of 店铺信息: the store-info reply read into form values (with the
// position fallback), the two submit bodies, the opening switch's margin rule,
// the commission text, delivery ways, the time picker's composition and the
// geocoder's reply. The page, the JSONP request and the map are elsewhere.
import { isRecord } from '../../../core/json';

type Rec = Record<string, unknown>;

export const DELIVERY_WAYS: ReadonlyArray<{ value: string; label: string }> = [
  { value: '1', label: '到店自提' },
  { value: '2', label: '快递配送' },
  { value: '3', label: '同城配送' },
];

export const NO_POSITION = '请通过查找位置获取经纬度后再进行提交';

/** The editable part of the page. Positions are texts, as the inputs hold them. */
export interface StoreForm {
  mer_banner: string;
  mer_avatar: string;
  mini_banner: string;
  mer_info: string;
  mer_keyword: string;
  mer_address: string;
  mer_certificate: string[];
  delivery_way: string[];
  /** [opening, closing] as "HH:MM", empty text when unset. */
  mer_take_time: [string, string];
  lat: string;
  lng: string;
}

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v).trim());

/** Delivery ways from a list or a comma-joined text, as texts, without repeats. */
export function deliveryWays(v: unknown): string[] {
  const parts = Array.isArray(v) ? v.map(text) : typeof v === 'string' || typeof v === 'number' ? String(v).split(',').map(text) : [];
  return [...new Set(parts.filter((p) => p !== ''))];
}

const pictures = (v: unknown): string[] =>
  (Array.isArray(v) ? v.map(text) : typeof v === 'string' ? v.split(',').map(text) : []).filter((p) => p !== '');

const present = (v: unknown) => v !== undefined && v !== null && text(v) !== '';

/** The stored position: `mer_take_location` when it has two elements, else `lat` and `long`. */
export function positionOf(info: Rec): { lat: string; lng: string } {
  const loc = info.mer_take_location;
  if (Array.isArray(loc) && loc.length === 2 && present(loc[0]) && present(loc[1])) return { lat: text(loc[0]), lng: text(loc[1]) };
  if (present(info.lat) && present(info.long)) return { lat: text(info.lat), lng: text(info.long) };
  return { lat: '', lng: '' };
}

export function formFromInfo(info: Rec): StoreForm {
  const time = Array.isArray(info.mer_take_time) ? info.mer_take_time : [];
  return {
    mer_banner: text(info.mer_banner),
    mer_avatar: text(info.mer_avatar),
    mini_banner: text(info.mini_banner),
    mer_info: text(info.mer_info),
    mer_keyword: text(info.mer_keyword),
    mer_address: text(info.mer_address),
    mer_certificate: pictures(info.mer_certificate),
    delivery_way: deliveryWays(info.delivery_way),
    mer_take_time: [text(time[0]), text(time[1])],
    ...positionOf(info),
  };
}

/** "lat,lng", or empty without a position. */
export const positionText = (f: Pick<StoreForm, 'lat' | 'lng'>) => (f.lat && f.lng ? `${f.lat},${f.lng}` : '');

export type Outcome<T> = { ok: true; value: T } | { ok: false; error: string };

/** The 店铺信息 tab's post, or the error when there is no position to send. */
export function storeInfoBody(f: StoreForm, merState: unknown): Outcome<Rec> {
  if (!f.lat || !f.lng || !Number.isFinite(Number(f.lat)) || !Number.isFinite(Number(f.lng))) return { ok: false, error: NO_POSITION };
  return {
    ok: true,
    value: {
      mer_banner: f.mer_banner,
      mer_avatar: f.mer_avatar,
      mini_banner: f.mini_banner,
      mer_info: f.mer_info,
      mer_keyword: f.mer_keyword,
      mer_address: f.mer_address,
      mer_certificate: f.mer_certificate,
      delivery_way: f.delivery_way,
      mer_take_time: f.mer_take_time,
      lat: f.lat,
      log: f.lng,
      mer_take_location: [f.lat, f.lng],
      mer_state: merState,
      type: 2,
    },
  };
}

/** The 基本信息 tab's post. */
export const openStateBody = (open: boolean) => ({ mer_state: open ? 1 : 0, type: 1 });

export const isOpen = (info: Rec) => Number(info.mer_state) === 1;

/** The margin as the page shows it: nothing when the store has none (0), unpaid when 1, else paid. */
export function marginOf(info: Rec): { shown: boolean; unpaid: boolean; amount: string } {
  const m = Number(info.is_margin ?? 0);
  return { shown: m !== 0, unpaid: m === 1, amount: text(info.margin) || '0' };
}

/** The opening switch is locked while the margin is unpaid and the store is closed. */
export const openSwitchLocked = (info: Rec) => marginOf(info).unpaid && !isOpen(info);

/** "店铺手续费": the store's own rate, else the category's rate × 100, else 0, with two decimals and "%". */
export function commissionText(info: Rec): string {
  const own = Number(info.commission_rate);
  const cat = isRecord(info.merchantCategory) ? Number(info.merchantCategory.commission_rate) * 100 : NaN;
  const rate = own > 0 ? own : cat > 0 ? cat : 0;
  return `${rate.toFixed(2)}%`;
}

const two = (n: number) => String(n).padStart(2, '0');
export const HOURS = Array.from({ length: 24 }, (_, i) => two(i));
export const MINUTES = Array.from({ length: 60 }, (_, i) => two(i));

const partsOf = (t: string): [string, string] => {
  const m = /^(\d{1,2}):(\d{1,2})/.exec(t);
  return m ? [two(Number(m[1])), two(Number(m[2]))] : ['', ''];
};

/** The time after choosing an hour: the minute kept, or "00". */
export const withHour = (current: string, hour: string) => `${hour}:${partsOf(current)[1] || '00'}`;
/** The time after choosing a minute: the hour kept, or "00". */
export const withMinute = (current: string, minute: string) => `${partsOf(current)[0] || '00'}:${minute}`;
export const timeParts = partsOf;

/** A clicked map position, rounded to six decimals, as texts. */
export const roundedPosition = (lat: number, lng: number) => ({ lat: String(Number(lat.toFixed(6))), lng: String(Number(lng.toFixed(6))) });

/** The geocoder's reply: `status` 0 with `result.location` is a position; anything else its message. */
export function readGeocode(reply: unknown): Outcome<{ lat: string; lng: string }> {
  const r = isRecord(reply) ? reply : {};
  const loc = isRecord(r.result) && isRecord(r.result.location) ? r.result.location : null;
  const fine = (v: unknown) => present(v) && Number.isFinite(Number(v));
  if ((r.status === 0 || r.status === '0') && loc && fine(loc.lat) && fine(loc.lng)) {
    return { ok: true, value: { lat: text(loc.lat), lng: text(loc.lng) } };
  }
  return { ok: false, error: text(r.message) || '请输入更详细的地址' };
}
