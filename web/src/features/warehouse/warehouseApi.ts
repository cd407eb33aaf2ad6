// Requests of the product library (the REST server's "/api/warehouse" family,
// through apiRequest, which shows a failure once).
import { apiRequest } from '../../core/http';
import { isRecord } from '../../core/json';
import { MerchantAccountApi } from '../../core/stores/workApi';

type Json = Record<string, unknown>;
const base = '/api/warehouse';
const get = (path: string, params?: Json) => apiRequest<unknown>({ url: base + path, method: 'GET', params });
const post = (path: string, data?: unknown) => apiRequest<unknown>({ url: base + path, method: 'POST', data: data ?? {} });

export const num = (v: unknown, fallback = 0): number => {
  const n = typeof v === 'number' ? v : typeof v === 'string' && v.trim() !== '' ? Number(v) : NaN;
  return Number.isFinite(n) ? n : fallback;
};
export const str = (v: unknown): string => (v === undefined || v === null ? '' : String(v));
export const listOf = (r: unknown, key = 'list'): Json[] =>
  (Array.isArray(r) ? r : isRecord(r) && Array.isArray(r[key]) ? (r[key] as unknown[]) : []).filter(isRecord);
const numList = (v: unknown): number[] => (Array.isArray(v) ? v.map((x) => num(x)).filter((x) => x > 0) : []);

export interface Sku { attr_value: Record<string, string>; price: number; cost: number; stock: number; bar_code: string; image: string; sku: string }
export interface Product {
  id: number; name: string; barcode: string; cate_id: number; brand_id: number; status: number; spec_type: number;
  price: number; cost: number; stock: number; image: string; skus: Sku[]; pushed_mer_ids: number[]; pushed_channel_ids: number[];
}
export interface Category { id: number; cate_name: string }
export interface Brand { id: number; brand_name: string }
export interface Channel { id: number; n: string; pz: string; i: string }
export interface SharedWarehouse { owner_uid: number; owner_name: string; role_text: string }
export interface PushResult { success: number; fail: number; errors: string[] }
export interface PushLogEntry {
  id: number; product_id: number; product_name: string; target_type: number; type_text: string; target_id: number;
  target_name: string; mode_text: string; result_text: string; time_text: string; unbound: number;
}
export interface Store { id: number; name: string; logo: string; icon: string }

const attrOf = (v: unknown): Record<string, string> =>
  (isRecord(v) ? Object.fromEntries(Object.entries(v).map(([k, x]) => [k, str(x)])) : {});

export const parseProduct = (r: Json): Product => ({
  id: num(r.id), name: str(r.name), barcode: str(r.barcode), cate_id: num(r.cate_id), brand_id: num(r.brand_id),
  status: num(r.status, 1), spec_type: num(r.spec_type), price: num(r.price), cost: num(r.cost), stock: num(r.stock), image: str(r.image),
  skus: listOf(r.skus).map((s) => ({
    attr_value: attrOf(s.attr_value), price: num(s.price), cost: num(s.cost), stock: num(s.stock), bar_code: str(s.bar_code), image: str(s.image), sku: str(s.sku),
  })),
  pushed_mer_ids: numList(r.pushed_mer_ids), pushed_channel_ids: numList(r.pushed_channel_ids),
});
const parseResult = (r: unknown): PushResult => {
  const o = isRecord(r) ? r : {};
  return { success: num(o.success), fail: num(o.fail), errors: Array.isArray(o.errors) ? o.errors.map(str) : [] };
};
const ownerArg = (owner: number): Json => (owner ? { owner_uid: owner } : {});

/** The product list comes in pages of 200; all pages are read so nothing past the first 200 hides. */
export const PRODUCT_PAGE = 200;
const MAX_PAGES = 50;

export const WarehouseApi = {
  async products(owner: number): Promise<Product[]> {
    const out: Product[] = [];
    for (let page = 1; page <= MAX_PAGES; page++) {
      const r = await get('/product/lst', { page, limit: PRODUCT_PAGE, ...ownerArg(owner) });
      const rows = listOf(r).map(parseProduct);
      out.push(...rows);
      const count = isRecord(r) ? num(r.count, -1) : -1;
      if (rows.length < PRODUCT_PAGE || (count >= 0 && out.length >= count)) break;
    }
    return out;
  },
  async detail(id: number): Promise<Product> {
    const r = await get(`/product/detail/${id}`);
    if (!isRecord(r)) throw new Error('no detail');
    return parseProduct(r);
  },
  save: (body: Json) => post('/product/save', body),
  status: (ids: number[], status: number) => post('/product/status', { ids, status }),
  async push(ids: number[], merIds: number[], rate: number, owner: number): Promise<PushResult> {
    return parseResult(await post('/product/push', { ids, mer_ids: merIds, mode: 1, rate, ...ownerArg(owner) }));
  },
  unbind: (logId: number) => post('/product/unbind', { log_id: logId }),
  async exportCsv(): Promise<string> {
    const r = await get('/product/export');
    return isRecord(r) ? str(r.csv) : '';
  },
  async importCsv(file: File): Promise<PushResult> {
    const form = new FormData();
    form.append('file', file);
    return parseResult(await apiRequest<unknown>({ url: `${base}/product/import`, method: 'POST', data: form }));
  },
  async pushLog(): Promise<PushLogEntry[]> {
    return listOf(await get('/product/push_log', { product_id: 0, page: 1, limit: 100 })).map((e) => ({
      id: num(e.id), product_id: num(e.product_id), product_name: str(e.product_name), target_type: num(e.target_type), type_text: str(e.type_text),
      target_id: num(e.target_id), target_name: str(e.target_name), mode_text: str(e.mode_text), result_text: str(e.result_text),
      time_text: str(e.time_text), unbound: num(e.unbound),
    }));
  },
  async categories(): Promise<Category[]> {
    return listOf(await get('/category/lst')).map((c) => ({ id: num(c.id), cate_name: str(c.cate_name) }));
  },
  saveCategory: (body: { cate_name: string; pid: 0 } | { id: number; cate_name: string }) => post('/category/save', body),
  deleteCategory: (id: number) => post(`/category/delete/${id}`),
  async brands(): Promise<Brand[]> {
    return listOf(await get('/brand/lst')).map((b) => ({ id: num(b.id), brand_name: str(b.brand_name) }));
  },
  async priceRate(): Promise<number> {
    const r = await get('/setting');
    return isRecord(r) ? num(r.price_rate) : 0;
  },
  async shared(): Promise<SharedWarehouse[]> {
    return listOf(await get('/shared/lst')).map((s) => ({ owner_uid: num(s.owner_uid), owner_name: str(s.owner_name), role_text: str(s.role_text) }));
  },
  async channels(): Promise<Channel[]> {
    return listOf(await get('/channel/lst')).map((c) => ({ id: num(c.id), n: str(c.n), pz: str(c.pz), i: str(c.i) }));
  },
  async channelPush(ids: number[], channelIds: number[], owner: number): Promise<{ success: number; message: string }> {
    const r = await post('/channel/push', { ids, channel_ids: channelIds, ...ownerArg(owner) });
    return { success: isRecord(r) ? num(r.success) : 0, message: isRecord(r) ? str(r.message) : '' };
  },
  /** The user's stores that are open: `mer_state` 1 or `status` 1. */
  async stores(): Promise<Store[]> {
    return listOf(await MerchantAccountApi.myStores())
      .filter((s) => num(s.mer_state) === 1 || num(s.status) === 1)
      .map((s) => ({ id: num(s.mer_id), name: str(s.mer_name), logo: str(s.mer_avatar), icon: '店' }));
  },
};
