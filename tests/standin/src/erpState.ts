// The ERP's data of the stand-in, one book per user (the ERP is per owner, not
// per store): settings with archives, dictionaries, brands, categories, goods
// with SKUs, and the stock rows saved goods create (per SKU and warehouse), for
// the inventory pages. The fixture user of store 101 starts with a small book;
// POST /__standin/reset restores it.
import { BadRequest, type Req } from './http.ts';
import { expectBody } from './backoffice.ts';
import { perStore } from './storeData.ts';

export type Rec = Record<string, unknown>;

export interface Sku {
  sku: string; attr_value: string; price: number; cost: number; ot_price: number; stock: number; bar_code: string;
  unique_key: string; safe_stock: number; warehouse_id: number; warehouse_name: string;
}
export interface Goods extends Rec { id: number; name: string; cate_id: number; cate_name: string; biz_status: string; skus: Sku[]; add_time: number }
export interface StockRow { id: number; product_id: number; sku: string; warehouse_id: number; warehouse_name: string; stock: number; locked: number }
export interface Book {
  settings: Rec;
  dict: Rec[];
  brands: Array<{ id: number; brand_name: string }>;
  categories: Array<{ id: number; name: string; pid: number; sort: number }>;
  goods: Goods[];
  stock: StockRow[];
  next: number;
}

const T0 = 1714528800;

function seed(): Book {
  return {
    settings: {
      stock_warn_line: 10, price_mode: 0,
      warehouses: [{ id: 1, name: '主仓库', status: 1 }],
      units: [{ id: 11, name: '瓶', symbol: 'btl', status: 1 }, { id: 12, name: '箱', symbol: 'box', status: 1 }],
      pay_methods: [{ id: 21, name: '现金', type: '现金', status: 1 }],
      logistics: [],
      tax_rates: [{ id: 31, name: '增值税', rate: 13, status: 1 }],
    },
    dict: [
      { id: 9, type: 'supplier_category', name: '粮油', code: 'LY', sort: 1, status: 1, remark: '' },
      { id: 4, type: 'supplier_category', name: '生鲜', code: 'SX', sort: 1, status: 1, remark: '' },
      { id: 5, type: 'supplier_category', name: '包装', code: '', sort: 2, status: 0, remark: '纸箱' },
    ],
    brands: [{ id: 1, brand_name: '山野' }],
    categories: [{ id: 1, name: '粮油调味', pid: 0, sort: 0 }, { id: 2, name: '礼盒', pid: 0, sort: 1 }],
    goods: [{
      id: 1, name: '山茶油 500ml', cate_id: 1, cate_name: '粮油调味', brand_id: 1, brand_name: '山野', origin: '江西', item_no: 'SC-01',
      unit_name: '瓶', aux_unit: '', aux_rate: 1, barcode: '', safe_stock: 5, shelf_life: 365, biz_status: '待铺货', add_time: T0,
      skus: [{ sku: 'SC500', attr_value: '500ml', price: 0, cost: 38, ot_price: 0, stock: 20, bar_code: '690123450001', unique_key: 'u1', safe_stock: 5, warehouse_id: 1, warehouse_name: '主仓库' }],
    }],
    stock: [{ id: 1, product_id: 1, sku: 'SC500', warehouse_id: 1, warehouse_name: '主仓库', stock: 20, locked: 0 }],
    next: 100,
  };
}

/** Each user's ERP book: made from the seed on first use, dropped on reset. */
export const bookOf = perStore<Book>(() => seed());

/** The ERP's form body: every POST is application/x-www-form-urlencoded. */
export function erpForm(req: Req): Record<string, string> {
  return expectBody(req, 'flat') as Record<string, string>;
}

/** A field that travels as JSON text; anything else is refused. */
export function jsonField<T>(b: Record<string, string>, name: string): T {
  const raw = b[name];
  if (typeof raw !== 'string') throw new BadRequest(400, `${name} is required`);
  try {
    return JSON.parse(raw) as T;
  } catch {
    throw new BadRequest(400, `${name} must be JSON text`);
  }
}

/** A number field; "" (a null sent by the page) counts as 0. */
export function numField(b: Record<string, string>, name: string): number {
  const raw = b[name] ?? '';
  if (raw === '') return 0;
  const n = Number(raw);
  if (!Number.isFinite(n)) throw new BadRequest(400, `${name} must be a number`);
  return n;
}

export const nowSec = () => Math.floor(Date.now() / 1000);
