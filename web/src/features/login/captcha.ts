// The pure part of the slider captcha: the point encryption the server checks
// and the geometry of the puzzle as it is shown.
//
// The key is the per-challenge `secretKey` text the server hands out with each
// challenge (GET /api/ajcaptcha); the page keeps no key of its own.
import AES from 'crypto-js/aes';
import Utf8 from 'crypto-js/enc-utf8';
import ECB from 'crypto-js/mode-ecb';
import Pkcs7 from 'crypto-js/pad-pkcs7';

/** Base64 of AES-ECB/PKCS7 over the UTF-8 bytes of `text`, keyed by the UTF-8 bytes of `key`. */
export function encryptCaptchaPoint(text: string, key: string): string {
  return AES.encrypt(Utf8.parse(text), Utf8.parse(key), { mode: ECB, padding: Pkcs7 }).toString();
}

/** Width of the puzzle piece and of its slot, in pixels of a 310-pixel-wide picture. */
const PIECE_OF_310 = 47;

export interface CaptchaGeometry {
  /** Shown width of the background, CSS pixels. */
  width: number;
  /** Natural pixels per shown pixel: offsets are multiplied by it before they are sent. */
  scale: number;
  shownHeight: number;
  pieceWidth: number;
  /** The greatest slide offset, CSS pixels. */
  maxOffset: number;
}

/** From the background picture's client width and natural size (0 when unknown). */
export function captchaGeometry(clientWidth: number, naturalWidth: number, naturalHeight: number): CaptchaGeometry {
  const w = clientWidth > 0 ? clientWidth : 300;
  const n = naturalWidth > 0 ? naturalWidth : w;
  const h = naturalHeight > 0 ? naturalHeight : Math.round(w / 2);
  const pieceWidth = (w * PIECE_OF_310) / 310;
  return { width: w, scale: n / w, shownHeight: (w * h) / n, pieceWidth, maxOffset: w - pieceWidth - 2 };
}

export function clampOffset(offset: number, g: CaptchaGeometry): number {
  if (!Number.isFinite(offset)) return 0;
  return Math.min(Math.max(offset, 0), Math.max(g.maxOffset, 0));
}

/** The point text the server expects: {"x":<natural pixels>,"y":5} without spaces. */
export function pointText(offset: number, g: CaptchaGeometry): string {
  return JSON.stringify({ x: Math.round(offset * g.scale), y: 5 });
}

/** The verification handed to the caller after a pass: token, "---", point, encrypted. */
export function captchaVerification(token: string, point: string, secretKey: string): string {
  return encryptCaptchaPoint(`${token}---${point}`, secretKey);
}

/** A picture field of the challenge as an image source (bare base64 is a PNG). */
export function imageSource(v: unknown): string {
  if (typeof v !== 'string' || v === '') return '';
  return v.startsWith('data:') ? v : `data:image/png;base64,${v}`;
}
