// ErpApi: the ERP's calls under /api/work/erp/ over the pages' one request
// function (token, envelopes, error toasts). A GET sends its parameters as the
// query; a POST of a plain object is form-encoded with objects and lists as JSON
// text and null or missing values as "" (the ERP server reads every field it
// names); form data, URL parameters and blobs go as they are. Replies are read
// tolerantly: many come as the object itself or inside `data`.
import { apiRequest } from '../../core/http';
import { isRecord } from '../../core/json';
import { failureToast } from '../../core/toast';
import { unwrap } from '../read';

export { num, str, unwrap } from '../read';

type Rec = Record<string, unknown>;

export const ERP_BASE = '/api/work/erp/';

export function erpEncode(body: Rec): URLSearchParams {
  const out = new URLSearchParams();
  for (const [name, v] of Object.entries(body)) {
    out.append(name, v === null || v === undefined ? '' : typeof v === 'object' ? JSON.stringify(v) : String(v));
  }
  return out;
}

type Request = (config: { url: string; method: 'get' | 'post'; params?: Rec; data?: unknown }) => Promise<unknown>;
let send: Request = (c) => apiRequest(c);

/** Tests answer the ERP's calls through their own request function. */
export function setErpRequest(r: Request | null): void {
  send = r ?? ((c) => apiRequest(c));
}

const url = (path: string) => ERP_BASE + path.replace(/^\/+/, '');

export const ErpApi = {
  get(path: string, params?: Rec): Promise<unknown> {
    return send({ url: url(path), method: 'get', params });
  },
  post(path: string, body?: Rec | FormData | URLSearchParams | Blob): Promise<unknown> {
    if (body === undefined || body instanceof FormData || body instanceof URLSearchParams || body instanceof Blob) {
      return send({ url: url(path), method: 'post', data: body });
    }
    // URL parameters go as application/x-www-form-urlencoded.
    return send({ url: url(path), method: 'post', data: erpEncode(body) });
  },
};

/** A list reply: a list, or the list under `list` (of the reply or its `data`), or under `data`. */
export function listOf(reply: unknown, key = 'list'): Rec[] {
  const pick = (v: unknown): Rec[] | null => (Array.isArray(v) ? v.filter(isRecord) : null);
  if (Array.isArray(reply)) return pick(reply)!;
  if (!isRecord(reply)) return [];
  return pick(reply[key]) ?? pick(reply.data) ?? pick(unwrap(reply)[key]) ?? [];
}

/** The message of a failure: the server's text (an Error's message), else the fallback. */
export function messageOf(e: unknown, fallback: string): string {
  return e instanceof Error && e.message && e.message !== 'Error' ? e.message : fallback;
}

/**
 * The page's error notice for a failure: its own text with the server's reason,
 * in place of the request wrapper's toast (core/toast.ts); null when nothing more
 * is to be said (an expired login). Every page says its own text, so `_fixed`
 * no longer changes anything.
 */
export function failureNotice(e: unknown, fallback: string, _fixed = false): string | null {
  return failureToast(e, fallback);
}
