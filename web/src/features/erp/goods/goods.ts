// The goods master data's rules: a new record, the SKU lines a save sends, the
// status tones, and the export (every page of the filtered list, one line per
// goods).
import { ErpApi, listOf, num, str, unwrap } from '../../../list/erp/api';

type Rec = Record<string, unknown>;

export interface GoodsOptions { categories: Rec[]; suppliers: Rec[]; warehouses: Rec[] }

export const STATUSES = ['已铺货', '待铺货', '预售', '草稿', '停售', '售罄', '已下架'] as const;

export function statusTone(s: string): string {
  if (s === '已铺货') return 'ok';
  if (s === '预售' || s === '草稿') return 'info';
  if (s === '停售' || s === '已下架') return 'off';
  if (s === '售罄') return 'danger';
  return 'warn';
}

export interface Sku {
  sku: string; attr_value: string; price: number; cost: number; ot_price: number; stock: number;
  bar_code: string; unique_key: string; safe_stock: number; warehouse_id: number; warehouse_name: string;
}

export const blankSku = (): Sku => ({
  sku: '', attr_value: '', price: 0, cost: 0, ot_price: 0, stock: 0, bar_code: '', unique_key: '', safe_stock: 0, warehouse_id: 0, warehouse_name: '',
});

export function blankGoods(): Rec {
  return {
    is_new: 1, name: '', cate_id: 0, cate_name: '', supplier_id: 0, supplier_name: '', safe_stock: 0, shelf_life: 0,
    title: '', selling_points: '', channel_cat: '', description: '', brand_id: 0, brand_name: '', origin: '', item_no: '',
    unit_name: '', aux_unit: '', aux_rate: 1, weight: 0, volume: 0, tax_rate: 0, spec_params: '', qualification: '', barcode: '',
    biz_status: '待铺货', skus: [blankSku()],
  };
}

/** The lines a save sends: a specification or a code, or a purchase price above 0. */
export function keptSkus(skus: readonly Sku[]): Sku[] {
  return skus.filter((s) => str(s.attr_value).trim() !== '' || str(s.sku).trim() !== '' || num(s.cost) > 0);
}

/** The save's body, or the warning that stops it. */
export function saveBody(g: Rec, skus: readonly Sku[], isNew: boolean): { body: Rec } | { warn: string } {
  if (!str(g.name).trim()) return { warn: '请填写商品名称' };
  const kept = keptSkus(skus);
  if (kept.length === 0) return { warn: '请至少添加一个规格' };
  const rest: Rec = { ...g };
  const id = rest.id;
  delete rest.skus;
  delete rest.id;
  const body: Rec = { ...rest, name: str(g.name).trim(), skus: kept, is_new: isNew ? 1 : 0 };
  if (!isNew) body.product_id = num(g.product_id ?? id);
  return { body };
}

export const EXPORT_HEADER = ['商品名称', '分类', '品牌', '产地', '货号', '规格', 'SKU', '条码', '采购价', '库存', '安全线', '铺货状态', '已铺渠道数', '已铺渠道'];

export function exportCells(g: Rec): unknown[] {
  const first = unwrap(Array.isArray(g.skus) ? g.skus[0] : undefined);
  const channels = Array.isArray(g.channels) ? g.channels.map(str) : [];
  return [
    g.name, g.cate_name, g.brand_name, g.origin, g.item_no, first.attr_value, first.sku, str(first.bar_code) || str(g.barcode),
    g.min_cost, g.in_stock, g.safe, g.biz_status, channels.length, channels.join('/'),
  ];
}

export const EXPORT_LIMIT = 100;

/** Every goods record of the filtered list, page after page (the server pages by 100 at most). */
export async function allGoods(filters: Rec): Promise<Rec[]> {
  const out: Rec[] = [];
  for (let page = 1; ; page++) {
    const reply = unwrap(await ErpApi.get('goods/list', { ...filters, page, limit: EXPORT_LIMIT }));
    const rows = listOf(reply);
    out.push(...rows);
    const pages = num(reply.pages) || Math.ceil(num(reply.count) / EXPORT_LIMIT);
    if (rows.length === 0 || page >= pages) return out;
  }
}
