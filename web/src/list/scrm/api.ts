// ScrmApi: the SCRM pages' calls over the pages' one request function (token,
// envelopes, error toasts). GET parameters go as the query, POST bodies as JSON
// unless the call names a form (the label endpoints). Tests answer through their
// own request function.
import { apiRequest } from '../../core/http';
import { failureToast } from '../../core/toast';

type Rec = Record<string, unknown>;
export type ScrmRequest = (config: { url: string; method: 'get' | 'post' | 'delete'; params?: Rec; data?: unknown }) => Promise<unknown>;

let send: ScrmRequest = (c) => apiRequest(c);

export function setScrmRequest(r: ScrmRequest | null): void {
  send = r ?? ((c) => apiRequest(c));
}

/** Each non-null field as a form field, objects as JSON text. */
export function formOf(body: Rec): URLSearchParams {
  const out = new URLSearchParams();
  for (const [k, v] of Object.entries(body)) {
    if (v === null || v === undefined) continue;
    out.append(k, typeof v === 'object' ? JSON.stringify(v) : String(v));
  }
  return out;
}

/** Query parameters without the empty ones (the servers refuse an empty filter). */
export function queryOf(params: Rec = {}): Rec {
  return Object.fromEntries(Object.entries(params).filter(([, v]) => v !== '' && v !== null && v !== undefined));
}

export const ScrmApi = {
  get: (url: string, params?: Rec) => send({ url, method: 'get', params: queryOf(params) }),
  post: (url: string, body: Rec = {}) => send({ url, method: 'post', data: body }),
  postForm: (url: string, body: Rec) => send({ url, method: 'post', data: formOf(body) }),
  del: (url: string) => send({ url, method: 'delete' }),
};

/** The error notice of a failure: the page's text with the server's reason, in place of the request wrapper's toast; null after an expired login. */
export function failureOf(e: unknown, fallback: string): string | null {
  return failureToast(e, fallback);
}
