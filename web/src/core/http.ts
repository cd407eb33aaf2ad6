// The pages' one HTTP client, `apiClient` (base URL php_base, 15000 ms), and
// one request function, `apiRequest`. Every page relies on what it does:
//   - requests to the configured servers carry `X-Token: Bearer <token>` (never
//     a request to another origin); URLs with "/mer/" or "/workbench/" get the
//     current store as `mer_id` unless the caller gave one;
//   - replies are unwrapped from {status,msg,data} (200) and {code,message,data}
//     (20000); any other body is handed back unchanged;
//   - a failure shows one error toast and rejects with an Error carrying the
//     server's message or a transport description and `shown: true`, so callers
//     catch only to restore their own state and never toast the same text again
//     (`wasShown`); a page with its own failure text takes the toast over
//     (core/toast.ts, `failureToast`): one error toast "<its text>：<reason>";
//   - an expired login, in any of its forms, shows one toast for the whole
//     redirect and forces the logout (login/forcedOut.ts).
// The judging of replies is in login/replies.ts.
import axios, { type AxiosError, type AxiosRequestConfig, type AxiosResponse, type InternalAxiosRequestConfig } from 'axios';
import { failureMessage, isAuthFailure, judgeEnvelope, describeNetworkError, successMessage } from './replies';
import { handleExpiredLogin, showErrorToast } from './forcedOut';
import { isServerUrl, phpBase } from './serverBases';
import { getSessionToken } from './session';
import { markLoginExpiry, markShown } from './shownError';
import { storedStoreId } from './stores/storedStore';

export { wasShown } from './shownError';

export { isAuthFailure, describeNetworkError } from './replies';
export { forceLogout, isForcedOut, showErrorToast } from './forcedOut';

export const REQUEST_TIMEOUT_MS = 15000;
const LOGIN_EXPIRED = '登录已过期';

export const apiClient = axios.create({ timeout: REQUEST_TIMEOUT_MS });

const ABSOLUTE = /^(?:[a-z][a-z\d+.-]*:)?\/\//i;

/** The address a request goes to: a full URL unchanged, anything else joined to php_base. */
export function requestUrl(url: string | undefined): string {
  const u = url ?? '';
  if (ABSOLUTE.test(u)) return u;
  return phpBase() + (u.startsWith('/') || u === '' ? u : `/${u}`);
}

/** The current store id of the pages (0 when none is chosen). */
export function prepareRequest(config: InternalAxiosRequestConfig): InternalAxiosRequestConfig {
  config.baseURL = phpBase();
  const url = requestUrl(config.url);
  const token = getSessionToken();
  if (token && isServerUrl(url)) config.headers.set('X-Token', `Bearer ${token}`);
  else config.headers.delete('X-Token');
  const path = config.url ?? '';
  if (path.includes('/mer/') || path.includes('/workbench/')) {
    const id = storedStoreId();
    const params = (config.params ?? {}) as Record<string, unknown>;
    if (id !== 0 && (params.mer_id === undefined || params.mer_id === null)) config.params = { ...params, mer_id: id };
  }
  return config;
}

/** A request config flag: settle to the data and the success envelope's text (a `WithMessage`). */
export interface MessageConfig { hvKeepMessage?: boolean }

/** What a request with `hvKeepMessage` settles to. */
export interface WithMessage<T> {
  data: T;
  /** The server's text of the success, empty when it gave none. */
  message: string;
}

/** Success path: the unwrapped body, or a rejection after the toast or the forced logout. */
export function settleReply(reply: AxiosResponse): unknown {
  const judged = judgeEnvelope(reply.data);
  const keep = !!(reply.config as MessageConfig | undefined)?.hvKeepMessage;
  if (!judged) return keep ? { data: reply.data, message: '' } : reply.data;
  if (judged.ok) return keep ? { data: judged.value, message: successMessage(reply.data) } : judged.value;
  if (judged.auth) {
    handleExpiredLogin();
    throw markLoginExpiry(new Error(judged.message || LOGIN_EXPIRED));
  }
  const toast = showErrorToast(judged.message || '请求失败');
  throw markShown(new Error(judged.message || 'Error'), toast);
}

/** Failure path: HTTP errors, timeouts, no reply. */
export function settleFailure(error: unknown): never {
  // A request its caller cancelled is nobody's failure: no toast.
  if (axios.isCancel(error)) throw error;
  const body = (error as AxiosError | undefined)?.response?.data;
  const status = (error as AxiosError | undefined)?.response?.status ?? 0;
  const m = failureMessage(body);
  if (status === 401 || isAuthFailure(body) || isAuthFailure({ message: m })) {
    handleExpiredLogin();
    throw markLoginExpiry(new Error(m || LOGIN_EXPIRED));
  }
  if (m) throw markShown(new Error(m), showErrorToast(m));
  const toast = showErrorToast(describeNetworkError(error));
  throw markShown(error instanceof Error ? error : new Error(describeNetworkError(error)), toast);
}

apiClient.interceptors.request.use(prepareRequest);
// The reply interceptor hands back the unwrapped body in place of the response.
apiClient.interceptors.response.use(settleReply as unknown as (r: AxiosResponse) => AxiosResponse, settleFailure);

/** config: url, method, params (query), data (JSON, FormData or form text), timeout (ms). */
export function apiRequest<T = unknown>(config: AxiosRequestConfig): Promise<T> {
  return apiClient.request(config) as unknown as Promise<T>;
}

