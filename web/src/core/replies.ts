// How the pages judge what the REST server (or anything reached through
// apiClient) answers: the two reply envelopes, the many forms of an expired
// login, the message of a failed HTTP exchange and the text shown for a
// transport failure. Pure functions of the reply; the toasts and the forced
// logout that follow are the HTTP client's (../http.ts).
//
// Replies may have any shape (text, an HTML error page, an array, missing or
// mistyped fields): every function here answers with a value, never throws.

export type Judged =
  | { ok: true; value: unknown }
  /** `message` is the server's text, empty when it gave none; `auth` marks an expired login. */
  | { ok: false; message: string; auth: boolean };

const EXPIRED_PHRASES = ['unauthorized', 'token expired', 'token 已过期', '请先登录', '登录已过期', '登录失效', '重新登录'];
const EXPIRED_CODES = new Set([401, 410000]);

const isRecord = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null;
const present = (v: unknown) => v !== undefined && v !== null;

/** A field as message text: strings as they are, numbers as digits, anything else empty. */
function asText(v: unknown): string {
  if (typeof v === 'string') return v;
  if (typeof v === 'number' && Number.isFinite(v)) return String(v);
  return '';
}

/** The first field among `keys` that is present, as text. */
function firstPresent(o: Record<string, unknown>, keys: string[]): unknown {
  for (const k of keys) if (present(o[k])) return o[k];
  return undefined;
}

/** The first field among `keys` whose text is not empty. */
function firstText(o: Record<string, unknown>, keys: string[]): string {
  for (const k of keys) {
    const t = asText(o[k]);
    if (t !== '') return t;
  }
  return '';
}

/** Whether `value` (a reply body, an error, a message text) says the login has expired. */
export function isAuthFailure(value: unknown): boolean {
  if (!present(value)) return false;
  if (isRecord(value)) {
    const response = isRecord(value.response) ? value.response : {};
    const code = present(value.status) ? value.status : present(value.code) ? value.code : response.status;
    if (EXPIRED_CODES.has(Number(code))) return true;
  }
  const raw = typeof value === 'string' ? value : isRecord(value) ? asText(firstPresent(value, ['msg', 'message', 'detail', 'error', 'reason'])) : '';
  const text = raw.trim().toLowerCase();
  if (text === '') return false;
  return EXPIRED_PHRASES.some((p) => text.includes(p));
}

/**
 * Judges a 2xx body. {status, msg, data} succeeds with 200, {code, message, data}
 * with 20000; a numeric `status` wins over `code`. Null means "not an envelope":
 * the body is passed through unchanged.
 */
export function judgeEnvelope(body: unknown): Judged | null {
  if (!isRecord(body) || Array.isArray(body)) return null;
  let success: boolean;
  let message: string;
  if (typeof body.status === 'number') {
    success = body.status === 200;
    message = success ? '' : firstText(body, ['msg', 'message']);
  } else if (typeof body.code === 'number') {
    success = body.code === 20000;
    message = success ? '' : firstText(body, ['message', 'msg']);
  } else {
    return null;
  }
  if (success) return { ok: true, value: body.data !== undefined ? body.data : body };
  return { ok: false, message, auth: isAuthFailure(body) };
}

/** The text a successful envelope carries (`msg` or `message`), empty when none. */
export function successMessage(body: unknown): string {
  return isRecord(body) && !Array.isArray(body) ? firstText(body, ['msg', 'message']) : '';
}

// Text bodies longer than this, or that look like markup, are pages rather than
// messages: their status decides the text the user sees.
const MAX_TEXT_MESSAGE = 200;
const MARKUP = /^\s*<|<(?:html|body|head|!doctype)\b/i;

/** The message M of a failed HTTP exchange: a short plain-text body, else its msg/message/detail. */
export function failureMessage(body: unknown): string {
  if (typeof body === 'string') {
    const t = body.trim();
    return t !== '' && t.length <= MAX_TEXT_MESSAGE && !MARKUP.test(t) ? t : '';
  }
  if (!isRecord(body)) return '';
  return asText(firstPresent(body, ['msg', 'message', 'detail'])).trim();
}

/** The status of a failed exchange, from an axios error or anything shaped like one. */
export function httpStatusOf(error: unknown): number {
  if (!isRecord(error)) return 0;
  const response = isRecord(error.response) ? error.response : null;
  const s = Number(response?.status ?? 0);
  return Number.isFinite(s) ? s : 0;
}

/** The text shown when a request failed without a message of the server's. */
export function describeNetworkError(error: unknown): string {
  const e = isRecord(error) ? error : {};
  const message = typeof error === 'string' ? error : asText(e.message);
  if (e.code === 'ECONNABORTED' || message.toLowerCase().includes('timeout')) return '请求超时，服务器响应过慢，请稍后重试';
  if (message === 'Network Error') return '网络连接失败，请检查网络或稍后重试';
  const status = httpStatusOf(error);
  if (status === 404) return '接口不存在（404）';
  if (status === 500) return '服务器内部错误（500），请稍后重试';
  if (status === 502 || status === 503) return '服务暂时不可用，请稍后重试';
  if (status >= 400) return `请求失败（${status}）`;
  return '网络异常，请稍后重试';
}
