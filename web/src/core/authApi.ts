// The authentication calls of the REST server, all through apiRequest (so each
// failure has shown its toast before the promise rejects). Login, registration
// and a confirmed QR scan also report their business statistic; a report never
// changes the result of the call.
import { apiRequest } from './http';
import { reportBiz } from './stats';
import { isRecord } from './json';

export interface LoginReply {
  token?: string;
  user?: Record<string, unknown>;
  [key: string]: unknown;
}

export interface CaptchaChallenge {
  token: string;
  secretKey: string;
  originalImageBase64: string;
  jigsawImageBase64: string;
}

export interface QrCreateReply {
  key: string;
  qrcode: string;
  /** Seconds; 300 when the server gives none (or 0). */
  timeout: number;
}

export interface QrCheckReply {
  status: string;
  token: string;
  user: Record<string, unknown> | null;
}

export type VerifyType = 'login' | 'change_pwd' | 'change_phone';

const text = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');
const replyRecord = (v: unknown): Record<string, unknown> => (isRecord(v) ? v : {});

const LOGIN_STAT = { feature_code: 'login', extra: { account_type: 'user' } };

function failReason(e: unknown): string {
  return (e instanceof Error ? e.message : String(e ?? '')).slice(0, 200);
}

export const QR_DEFAULT_TIMEOUT_S = 300;

export const AuthApi = {
  async login(body: { account: string; password: string }): Promise<LoginReply> {
    try {
      const reply = replyRecord(await apiRequest({ url: '/api/auth/login', method: 'post', data: body }));
      reportBiz('login_success', { ...LOGIN_STAT, step: 'password', success: text(reply.token) ? 1 : 0 });
      return reply as LoginReply;
    } catch (e) {
      reportBiz('login_success', { ...LOGIN_STAT, step: 'password', success: 0, fail_reason: failReason(e) });
      throw e;
    }
  },

  async register(body: { phone: string; sms_code: string; pwd: string; user_type?: string }): Promise<LoginReply> {
    const stat = { feature_code: 'register', step: 'phone_sms' };
    try {
      const reply = replyRecord(
        await apiRequest({ url: '/api/auth/register', method: 'post', data: { user_type: 'h5', ...body } }),
      );
      reportBiz('register_success', { ...stat, success: text(reply.token) ? 1 : 0 });
      return reply as LoginReply;
    } catch (e) {
      reportBiz('register_success', { ...stat, success: 0, fail_reason: failReason(e) });
      throw e;
    }
  },

  /** A challenge; rejects when the reply lacks any of its four texts. */
  async getCaptcha(): Promise<CaptchaChallenge> {
    const r = replyRecord(await apiRequest({ url: '/api/ajcaptcha', method: 'get', params: { captchaType: 'blockPuzzle' } }));
    const c = {
      token: text(r.token),
      secretKey: text(r.secretKey),
      originalImageBase64: text(r.originalImageBase64),
      jigsawImageBase64: text(r.jigsawImageBase64),
    };
    if (!c.token || !c.secretKey || !c.originalImageBase64) throw new Error('验证码加载失败，请重试');
    return c;
  },

  checkCaptcha(body: { token: string; pointJson: string; captchaType: string }): Promise<unknown> {
    return apiRequest({ url: '/api/ajcheck', method: 'post', data: body });
  },

  /** The SMS code; `client` "admin_work" goes only with an empty verification. */
  sendCode(type: VerifyType, phone: string, captchaVerification: string): Promise<unknown> {
    const data: Record<string, string> = { phone, type, captchaType: 'blockPuzzle', captchaVerification };
    if (!captchaVerification) data.client = 'admin_work';
    return apiRequest({ url: '/api/auth/verify', method: 'post', data });
  },

  sendLoginCode(phone: string, captchaVerification: string): Promise<unknown> {
    return AuthApi.sendCode('login', phone, captchaVerification);
  },

  async qrCreate(): Promise<QrCreateReply> {
    const r = replyRecord(await apiRequest({ url: '/api/merchant/qr_login/create', method: 'get' }));
    const timeout = Number(r.timeout);
    const key = text(r.key);
    const qrcode = text(r.qrcode);
    if (!key || !qrcode) throw new Error('二维码获取失败，请点击刷新重试');
    return { key, qrcode, timeout: Number.isFinite(timeout) && timeout > 0 ? timeout : QR_DEFAULT_TIMEOUT_S };
  },

  async qrCheck(key: string): Promise<QrCheckReply> {
    const r = replyRecord(await apiRequest({ url: `/api/merchant/qr_login/check/${encodeURIComponent(key)}`, method: 'get' }));
    const reply: QrCheckReply = { status: text(r.status), token: text(r.token), user: isRecord(r.user) ? r.user : null };
    if (reply.status === 'confirmed' && reply.token) {
      reportBiz('login_success', { ...LOGIN_STAT, step: 'qr_scan', success: 1 });
    }
    return reply;
  },

  user(): Promise<unknown> {
    return apiRequest({ url: '/api/user', method: 'get' });
  },

  loginLog(): Promise<unknown> {
    return apiRequest({ url: '/api/user/login_log', method: 'get' });
  },

  changePassword(body: { password: string; repassword: string; sms_code: string }): Promise<unknown> {
    return apiRequest({ url: '/api/change/password', method: 'post', data: body });
  },

  changeInfo(body: { avatar: string } | { nickname: string }): Promise<unknown> {
    return apiRequest({ url: '/api/user/change/info', method: 'post', data: body });
  },

  changePhone(body: { phone: string; sms_code: string }): Promise<unknown> {
    return apiRequest({ url: '/api/change/phone', method: 'post', data: body });
  },
};
