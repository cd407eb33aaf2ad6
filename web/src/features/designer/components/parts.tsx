// Small pieces the previews share: a picture or its placeholder, indicator dots
// and the footer icons.
import type { CSSProperties } from 'react';
import { diyPicture } from '../../../assets';

/** A chosen picture, or the placeholder box with a picture sketch in its middle. */
export function Pic({ url, radius, style }: { url?: unknown; radius?: string; style?: CSSProperties }) {
  const u = typeof url === 'string' ? url : '';
  if (u) return <img src={diyPicture(u)} alt="" style={{ display: 'block', width: '100%', objectFit: 'cover', borderRadius: radius, ...style }} />;
  return (
    <div className="dz-ph" style={{ background: '#f3f9ff', borderRadius: radius, display: 'flex', alignItems: 'center', justifyContent: 'center', minHeight: 60, overflow: 'hidden', ...style }}>
      <svg width="65" height="50" viewBox="0 0 65 50" style={{ maxWidth: '80%', maxHeight: '80%' }} aria-hidden="true">
        <rect x="1" y="1" width="63" height="48" rx="4" fill="none" stroke="#c5d9f0" strokeWidth="2" />
        <circle cx="20" cy="17" r="5" fill="#c5d9f0" />
        <path d="M6 44 L24 26 L34 36 L44 24 L60 44 Z" fill="#c5d9f0" />
      </svg>
    </div>
  );
}

/** Indicator dots of style 0 to 3 (none for fewer than two pictures); the first takes the active colour. */
export function Dots({ count, style, align, active, normal }: { count: number; style: number; align: number; active: string; normal: string }) {
  if (count < 2) return null;
  const justify = ['flex-start', 'center', 'flex-end'][align] ?? 'center';
  if (style === 2) {
    return (
      <div className="dz-dots" style={{ position: 'absolute', left: 0, right: 0, bottom: 26, display: 'flex', justifyContent: justify, padding: '0 10px' }}>
        <div style={{ width: 10 * count, height: 3, background: normal, position: 'relative' }}>
          <div style={{ position: 'absolute', left: 0, top: 0, width: 10, height: 3, background: active }} />
        </div>
      </div>
    );
  }
  const dot = (i: number): CSSProperties => {
    if (style === 1) return { width: i === 0 ? 9 : 5, height: 5, borderRadius: 4, marginRight: 4 };
    if (style === 3) return { width: 10, height: 3, marginRight: 5 };
    return { width: 6, height: 6, borderRadius: '50%', marginRight: 8 };
  };
  return (
    <div className="dz-dots" style={{ position: 'absolute', left: 0, right: 0, bottom: 8, display: 'flex', justifyContent: justify, padding: '0 10px' }}>
      {Array.from({ length: count }, (_, i) => <span key={i} style={{ ...dot(i), background: i === 0 ? active : normal }} />)}
    </div>
  );
}

export const Stars = () => <span style={{ color: '#FFB400', fontSize: 12 }}>★★★★★</span>;

const ICON_PATHS: Record<string, string> = {
  home: 'M4 11 L12 4 L20 11 V20 H4 Z',
  cate: 'M4 4 H10 V10 H4 Z M14 4 H20 V10 H14 Z M4 14 H10 V20 H4 Z M14 14 H20 V20 H14 Z',
  good: 'M5 8 H19 L18 20 H6 Z M9 8 V6 A3 3 0 0 1 15 6 V8',
  coupon: 'M3 7 H21 V10 A2 2 0 0 0 21 14 V17 H3 V14 A2 2 0 0 0 3 10 Z',
  life: 'M12 4 A8 8 0 1 0 12.01 4 M8 12 H16',
  my: 'M12 12 A4 4 0 1 0 12.01 12 M4 21 A8 6 0 0 1 20 21',
  cart: 'M3 4 H6 L8 16 H18 L20 7 H7 M9 20 A1 1 0 1 0 9.01 20 M17 20 A1 1 0 1 0 17.01 20',
  vip: 'M4 8 L8 12 L12 5 L16 12 L20 8 L18 19 H6 Z',
  person: 'M12 11 A4 4 0 1 0 12.01 11 M5 21 A7 5 0 0 1 19 21',
};

/** A line icon by its name key; a circle for names without one. */
export function LineIcon({ icon, colour }: { icon: string; colour: string }) {
  const d = ICON_PATHS[icon];
  return (
    <svg width="22" height="22" viewBox="0 0 24 24" fill="none" stroke={colour} strokeWidth="1.6" aria-hidden="true">
      {d ? <path d={d} /> : <circle cx="12" cy="12" r="8" />}
    </svg>
  );
}

/** A stored picture address as a CSS url() value, with the characters that could end it removed. */
export const cssUrl = (u: string) => `url("${diyPicture(u).replace(/["\\\n\r]/g, '')}")`;
