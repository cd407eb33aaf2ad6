// The back office's request families over the pages' one request function.
// `WorkbenchApi` paths live under /api/workbench/, `PromoterApi` under /mer/ (both
// carry the store as the query parameter mer_id); `AdminApi` paths put the store
// inside the path: /api/admin/<family>/<mer_id><tail>. Bodies are JSON, the
// store-settings form (`formEncode`), the flat form or multipart.
import { apiRequest, type MessageConfig } from '../../core/http';
import { formEncode, formEncodeFlat } from './encode';
import { storeId } from './store';

export type Encoding = 'json' | 'form' | 'flat' | 'multipart';
export type Family = 'workbench' | 'promoter' | { admin: string };
type Rec = Record<string, unknown>;

export interface Call {
  method: 'get' | 'post' | 'delete';
  /** The path below the family's prefix, e.g. "product/unit/list" or, for AdminApi, "/lst". */
  path: string;
  params?: Rec;
  body?: Rec | FormData;
  encoding?: Encoding;
  timeout?: number;
}

function urlOf(family: Family, path: string, merId: number): string {
  const tail = path.replace(/^\/+/, '');
  if (family === 'workbench') return `/api/workbench/${tail}`;
  if (family === 'promoter') return `/mer/${tail}`;
  return `/api/admin/${family.admin}/${merId}${tail ? `/${tail}` : ''}`;
}

function encodeBody(body: Rec | FormData | undefined, encoding: Encoding): { data: unknown; type?: string } {
  if (body === undefined) return { data: undefined };
  if (body instanceof FormData) return { data: body };
  if (encoding === 'form') return { data: formEncode(body), type: 'application/x-www-form-urlencoded' };
  if (encoding === 'flat') return { data: formEncodeFlat(body), type: 'application/x-www-form-urlencoded' };
  if (encoding === 'multipart') {
    const fd = new FormData();
    for (const [k, v] of Object.entries(body)) if (v !== undefined && v !== null) fd.append(k, v instanceof Blob ? v : String(v));
    return { data: fd };
  }
  return { data: body, type: 'application/json' };
}

function configOf(family: Family, c: Call) {
  const merId = storeId();
  const params = typeof family === 'object' ? c.params : { ...c.params, mer_id: merId };
  const { data, type } = encodeBody(c.body, c.encoding ?? 'json');
  return { url: urlOf(family, c.path, merId), method: c.method, params, data, headers: type ? { 'Content-Type': type } : undefined, timeout: c.timeout };
}

/** One request of a family; rejects with the request function's error. */
export function call<T = unknown>(family: Family, c: Call): Promise<T> {
  return apiRequest<T>(configOf(family, c));
}

/** One request of a family, with the text the server sent with its success ("" when none). */
export async function callWithMessage<T = unknown>(family: Family, c: Call): Promise<{ data: T; message: string }> {
  const flag: MessageConfig = { hvKeepMessage: true };
  const r = await apiRequest<unknown>({ ...configOf(family, c), ...flag });
  const shaped = r !== null && typeof r === 'object' && 'data' in r && typeof (r as { message?: unknown }).message === 'string';
  return shaped ? (r as { data: T; message: string }) : { data: r as T, message: '' };
}

export { failureText } from '../read';
