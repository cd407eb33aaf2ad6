// The REST server's login family: password login, the slider captcha, SMS codes,
// registration and the QR login. The captcha is checked for real: the point the
// page sends is decrypted with the challenge's key (AES-ECB/PKCS7, the UTF-8
// bytes of `secretKey`), parsed and compared with the slot, and the SMS code is
// only sent against a verification that decrypts to "<token>---<point>" of a
// challenge that passed.
import { createDecipheriv, randomBytes } from 'node:crypto';
import { SMS_CODE, TINY_PNG_B64, USERS } from './fixtures.ts';
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { encodePng, type Rgba } from './png.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';

/** Natural size of the captcha background; the page shows it 310 wide, so offsets double. */
export const CAPTCHA_WIDTH = 620;
export const CAPTCHA_HEIGHT = 310;
export const CAPTCHA_PIECE = 94;
/** How far (natural pixels) the sent x may be from the slot. */
export const CAPTCHA_TOLERANCE = 6;
const DEFAULT_SLOT_X = 300;
const PASS_FOR_MS = 5 * 60 * 1000;

interface Challenge { secretKey: string; slotX: number; passedPoint: string | null }

/** The family's memory; emptied with the rest of the stand-in's state. */
export class AuthFamily {
  readonly challenges = new Map<string, Challenge>();
  /** The code sent last to each phone. */
  readonly smsSent = new Map<string, string>();
  /** When each phone last got a code against a passed captcha (ms). */
  readonly captchaPassedAt = new Map<string, number>();
  seq = 0;

  reset(): void {
    this.challenges.clear();
    this.smsSent.clear();
    this.captchaPassedAt.clear();
    this.seq = 0;
  }
}

const families = new WeakMap<StandinState, AuthFamily>();

export function authFamily(state: StandinState): AuthFamily {
  let f = families.get(state);
  if (!f) {
    f = new AuthFamily();
    families.set(state, f);
    state.onReset.push(() => f!.reset());
  }
  return f;
}

/** AES-ECB/PKCS7 decryption of Base64 text under the UTF-8 bytes of `key`; null when it does not decrypt. */
export function decryptPoint(b64: string, key: string): string | null {
  const k = Buffer.from(key, 'utf8');
  if (![16, 24, 32].includes(k.length)) return null;
  try {
    const d = createDecipheriv(`aes-${k.length * 8}-ecb`, k, null);
    return Buffer.concat([d.update(Buffer.from(b64, 'base64')), d.final()]).toString('utf8');
  } catch {
    return null;
  }
}

const KEY_CHARS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';
function secretKey(): string {
  return [...randomBytes(16)].map((b) => KEY_CHARS[b % KEY_CHARS.length]).join('');
}

function puzzle(slotX: number): { background: string; piece: string } {
  const inSlot = (x: number, y: number) => x >= slotX && x < slotX + CAPTCHA_PIECE && y >= 108 && y < 202;
  const ground = (x: number, y: number): Rgba => [60 + ((x * 3) % 120), 110 + ((y * 2) % 90), 170, 255];
  const background = encodePng(CAPTCHA_WIDTH, CAPTCHA_HEIGHT, (x, y) => (inSlot(x, y) ? [30, 30, 30, 200] : ground(x, y)));
  const piece = encodePng(CAPTCHA_PIECE, CAPTCHA_HEIGHT, (x, y) =>
    inSlot(slotX + x, y) ? ground(slotX + x, y) : [0, 0, 0, 0]);
  return { background: background.toString('base64'), piece: piece.toString('base64') };
}

function jsonBody(req: Req): Record<string, unknown> {
  if (!req.contentType?.startsWith('application/json') || typeof req.body !== 'object' || req.body === null) {
    throw new BadRequest(415, 'expected a JSON object body');
  }
  return req.body as Record<string, unknown>;
}

const PHONE = /^1[3-9]\d{9}$/;
const VERIFY_TYPES = new Set(['login', 'change_pwd', 'change_phone']);

export function authRoutes(state: StandinState) {
  const family = authFamily(state);
  const users = (): FixtureUser[] => [...new Set([...USERS, ...state.tokens.values()])];
  const issue = (u: FixtureUser) => ok({ token: u.token, user: u.record });

  /** The challenge whose key turns `verification` into "<token>---<passed point>", consumed. */
  const takeVerification = (verification: string): boolean => {
    for (const [token, c] of family.challenges) {
      if (c.passedPoint === null) continue;
      if (decryptPoint(verification, c.secretKey) === `${token}---${c.passedPoint}`) {
        family.challenges.delete(token);
        return true;
      }
    }
    return false;
  };

  const table: Record<string, Handler> = {
    'POST /api/auth/login': (req) => {
      const { account, password } = jsonBody(req);
      const u = users().find((x) => x.record.account === account || x.record.phone === account);
      if (!u || u.password !== password) return fail(400, '账号或密码错误');
      return issue(u);
    },
    'GET /api/ajcaptcha': (req) => {
      if (req.query.captchaType !== 'blockPuzzle') return fail(400, 'captchaType must be blockPuzzle');
      const token = `cap-${++family.seq}`;
      const wanted = Number(state.switches['captcha.x'] ?? DEFAULT_SLOT_X);
      const slotX = Number.isFinite(wanted) ? Math.min(Math.max(Math.round(wanted), 0), CAPTCHA_WIDTH - CAPTCHA_PIECE) : DEFAULT_SLOT_X;
      const c: Challenge = { secretKey: secretKey(), slotX, passedPoint: null };
      family.challenges.set(token, c);
      const pics = puzzle(slotX);
      return ok({ token, secretKey: c.secretKey, originalImageBase64: pics.background, jigsawImageBase64: pics.piece });
    },
    'POST /api/ajcheck': (req) => {
      const b = jsonBody(req);
      const c = typeof b.token === 'string' ? family.challenges.get(b.token) : undefined;
      if (!c || b.captchaType !== 'blockPuzzle' || typeof b.pointJson !== 'string') return fail(400, '验证失败');
      const text = decryptPoint(b.pointJson, c.secretKey);
      let point: { x?: unknown; y?: unknown } | null = null;
      try {
        point = text === null ? null : (JSON.parse(text) as { x?: unknown; y?: unknown });
      } catch {
        point = null;
      }
      const near = point !== null && typeof point.x === 'number' && typeof point.y === 'number' && Math.abs(point.x - c.slotX) <= CAPTCHA_TOLERANCE;
      if (!near) {
        family.challenges.delete(b.token as string); // one try per challenge
        return fail(400, '验证失败');
      }
      c.passedPoint = text;
      return ok({ result: true });
    },
    'POST /api/auth/verify': (req) => {
      const b = jsonBody(req);
      const phone = String(b.phone ?? '');
      if (!PHONE.test(phone)) return fail(400, '手机号格式错误');
      if (!VERIFY_TYPES.has(String(b.type)) || b.captchaType !== 'blockPuzzle') return fail(400, '参数错误');
      const verification = typeof b.captchaVerification === 'string' ? b.captchaVerification : '';
      if (verification) {
        if (b.client !== undefined || !takeVerification(verification)) return fail(400, '请先完成安全验证');
        family.captchaPassedAt.set(phone, Date.now());
      } else {
        // The page skips the captcha for a phone that passed it less than 5 minutes ago.
        const at = family.captchaPassedAt.get(phone) ?? 0;
        if (b.client !== 'admin_work' || Date.now() - at >= PASS_FOR_MS) return fail(400, '请先完成安全验证');
      }
      family.smsSent.set(phone, String(state.switches['sms.code'] ?? SMS_CODE));
      return ok(null, '验证码已发送');
    },
    'POST /api/auth/register': (req) => {
      const b = jsonBody(req);
      const phone = String(b.phone ?? '');
      if (!PHONE.test(phone)) return fail(400, '手机号格式错误');
      const sent = family.smsSent.get(phone);
      if (!sent || b.sms_code !== sent) return fail(400, '短信验证码错误');
      if (typeof b.pwd !== 'string' || b.pwd.length < 6) return fail(400, '密码至少 6 位');
      family.smsSent.delete(phone);
      const known = users().find((x) => x.record.phone === phone);
      if (known) return issue(known);
      const u: FixtureUser = {
        record: { uid: 5000 + state.tokens.size, account: phone, nickname: '', name: phone, real_name: '', phone, avatar: '' },
        password: b.pwd,
        token: `standin-token-${phone}`,
      };
      state.tokens.set(u.token, u);
      return issue(u);
    },
    'GET /api/merchant/qr_login/create': () =>
      ok({ key: `qr-${++state.qrCounter}`, qrcode: `data:image/png;base64,${TINY_PNG_B64}`, timeout: Number(state.switches['qr.timeout'] ?? 300) }),
  };

  return (req: Req): Handler | null => {
    const qr = /^\/api\/merchant\/qr_login\/check\/([^/]+)$/.exec(req.path);
    if (req.method === 'GET' && qr) {
      return (): Reply => {
        const s = String(state.switches['qr.state'] ?? 'waiting');
        return ok(s === 'confirmed' ? { status: s, token: USERS[0].token, user: USERS[0].record } : { status: s });
      };
    }
    return table[`${req.method} ${req.path}`] ?? null;
  };
}
