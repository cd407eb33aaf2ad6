// The product library's rules: rows as shown, the board's filters, what a
// configure save pushes, the editor's form and the body it saves, the CSV texts.
import { combineRows, groupsOf, toCents, toYuan, type SkuRow, type SpecGroup } from './skuCombos';
import type { Brand, Category, Product, PushResult } from './warehouseApi';

export interface ProductRow extends Product {
  code: string; brand: string; cat: string; spec: string; on: boolean; assigned: number[]; chan: number[];
}

export function toRow(p: Product, cats: Category[], brands: Brand[]): ProductRow {
  const first = p.skus[0]?.attr_value ?? {};
  return {
    ...p, code: p.barcode, brand: brands.find((b) => b.id === p.brand_id)?.brand_name ?? '', cat: cats.find((c) => c.id === p.cate_id)?.cate_name ?? '',
    spec: Object.values(first)[0] ?? '', on: p.status === 1, assigned: p.pushed_mer_ids, chan: p.pushed_channel_ids,
  };
}

export const metaLine = (r: ProductRow): string => `#${r.code || '—'} · ${r.brand} · ${r.cat} · ${r.spec}`;

export const configureLink = (r: ProductRow): string =>
  (r.chan.length > 0 ? `配置（${r.assigned.length}店·${r.chan.length}渠）` : `配置店铺（${r.assigned.length}）`);

export interface BoardFilter { text: string; cate: number | null; store: number | null }

/** The search text (name, code or meta line), then the category, then the store. */
export function filterRows(rows: ProductRow[], f: BoardFilter): ProductRow[] {
  const q = f.text.trim();
  return rows
    .filter((r) => !q || r.name.includes(q) || r.code.includes(q) || metaLine(r).includes(q))
    .filter((r) => f.cate === null || r.cate_id === f.cate)
    .filter((r) => f.store === null || r.assigned.includes(f.store));
}

/**
 * What saving the store tab pushes. Only stores ticked now and not pushed before
 * are sent: a store already holding a copy would get a second one, and an
 * unticked store keeps its copy until its push is cancelled in the push log.
 */
export type PushPlan = { kind: 'none' } | { kind: 'nothing-new' } | { kind: 'push'; ids: number[] };
export function pushPlan(before: readonly number[], chosen: readonly number[]): PushPlan {
  if (chosen.length === 0) return { kind: 'none' };
  const ids = chosen.filter((id) => !before.includes(id));
  return ids.length ? { kind: 'push', ids } : { kind: 'nothing-new' };
}

export const PUSH_TEXTS = {
  none: '请选择要推送的店铺',
  nothingNew: '所选店铺都已有该商品，没有新推送',
  keepNote: '只推送新勾选的店铺；取消勾选不会下架已推送的副本，可在「推送记录」中取消推送',
};

/** The notice of a push: the errors alone when any failed, else the count. */
export function pushNotice(r: PushResult, stores: number): { kind: 'error' | 'success'; text: string } {
  if (r.fail > 0) return { kind: 'error', text: r.errors.join('；') };
  return { kind: 'success', text: `已推送 ${r.success} 条到 ${stores} 家店` };
}

export function importNotice(r: PushResult): { kind: 'warning' | 'success'; text: string } {
  if (r.fail > 0) return { kind: 'warning', text: `成功 ${r.success} 条，失败 ${r.fail} 条：${r.errors.join('；')}` };
  return { kind: 'success', text: `已导入 ${r.success} 条商品` };
}

export const resultBadge = (t: string): 'on' | 'off' | 'wait' => (t === '成功' ? 'on' : t === '失败' ? 'off' : 'wait');

const BOM = '\uFEFF';
export const CSV_TYPE = 'text/csv;charset=utf-8;';
export const IMPORT_HEADER = '商品名称,商品编码,分类,品牌,规格,标准售价,进货价,划线价,库存,单位,状态';
export const TEMPLATE_NAME = '商品资料导入模板.csv';
export const TEMPLATE_TEXT = BOM + [
  IMPORT_HEADER,
  '清远鸡（活禽现杀）1.5kg/只,P10028,生鲜,衡岫农场,,88,60,98,50,只,在库',
  '纯棉短袖T恤,P20016,服装,衡岫制衣,尺寸:M,59,32,79,120,件,在库',
  '纯棉短袖T恤,P20016,服装,衡岫制衣,尺寸:L,59,32,79,80,件,在库',
].join('\r\n') + '\r\n';

const pad = (n: number) => String(n).padStart(2, '0');
export const exportName = (now: Date): string => `商品资料库_${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}.csv`;
export const withBom = (csv: string): string => (csv.startsWith(BOM) ? csv : BOM + csv);

// ---- the editor ----

/** Prices in the form are yuan texts as typed; they become cents only when read. */
export interface SkuForm extends Omit<SkuRow, 'price' | 'cost' | 'stock'> { price: string; cost: string; stock: string }
export interface EditorForm {
  id: number; name: string; barcode: string; cate_id: number | null; brand_id: number | null; on: boolean;
  multi: boolean; price: string; cost: string; stock: string; groups: SpecGroup[]; skus: SkuForm[];
}

const t = (n: number) => String(n);
export const emptyForm = (): EditorForm => ({
  id: 0, name: '', barcode: '', cate_id: null, brand_id: null, on: true, multi: false, price: '', cost: '', stock: '', groups: [], skus: [],
});

export function formOf(p: Product): EditorForm {
  const base = { ...emptyForm(), id: p.id, name: p.name, barcode: p.barcode, cate_id: p.cate_id || null, brand_id: p.brand_id || null, on: p.status === 1 };
  const first = p.skus[0];
  if (p.spec_type === 1 && first && Object.keys(first.attr_value).length > 0) {
    const skus = p.skus.map((s) => ({ attr: s.attr_value, price: t(s.price), cost: t(s.cost), stock: t(s.stock), barcode: s.bar_code }));
    return { ...base, multi: true, groups: groupsOf(skus), skus };
  }
  const pick = (k: 'price' | 'cost' | 'stock') => t(p[k] || first?.[k] || 0);
  return { ...base, price: pick('price'), cost: pick('cost'), stock: pick('stock') };
}

const asRow = (s: SkuForm): SkuRow => ({ attr: s.attr, price: toCents(s.price), cost: toCents(s.cost), stock: Math.trunc(Number(s.stock) || 0), barcode: s.barcode });

/** The SKU rows after the groups changed: existing rows keep what was typed. */
export const recombine = (groups: SpecGroup[], skus: SkuForm[]): SkuForm[] =>
  combineRows(groups, skus, (attr) => ({ attr, price: '0', cost: '0', stock: '0', barcode: '' }));

/** "应用到全部": each filled box goes into every row; untouched boxes are skipped. */
export function fillAll(skus: SkuForm[], fill: { price: string; cost: string; stock: string }): SkuForm[] {
  return skus.map((s) => ({
    ...s, ...(fill.price.trim() ? { price: fill.price.trim() } : {}), ...(fill.cost.trim() ? { cost: fill.cost.trim() } : {}), ...(fill.stock.trim() ? { stock: fill.stock.trim() } : {}),
  }));
}

export type SaveCheck = { error: string } | { body: Record<string, unknown>; zeroPrice: boolean };

/** The checks and the body of a save; `zeroPrice` asks for a confirmation before an on-sale product goes at ¥0. */
export function saveBody(f: EditorForm): SaveCheck {
  if (!f.name.trim()) return { error: '请填写商品名称' };
  const head = {
    ...(f.id ? { id: f.id } : {}), name: f.name.trim(), barcode: f.barcode.trim(), cate_id: f.cate_id ?? 0, brand_id: f.brand_id ?? 0,
    status: f.on ? 1 : 2, spec_type: f.multi ? 1 : 0,
  };
  if (!f.multi) {
    const price = toCents(f.price);
    return { body: { ...head, price: toYuan(price), cost: toYuan(toCents(f.cost)), stock: Math.trunc(Number(f.stock) || 0) }, zeroPrice: f.on && price === 0 };
  }
  const rows = f.skus.map(asRow);
  if (rows.length === 0) return { error: '请至少添加一个规格组，并填写规格值' };
  const skus = rows.map((r) => ({ attr_value: r.attr, price: toYuan(r.price), cost: toYuan(r.cost), stock: r.stock, bar_code: r.barcode.trim(), image: '', sku: '' }));
  return { body: { ...head, skus, price: skus[0].price, cost: skus[0].cost, stock: 0 }, zeroPrice: f.on && rows.some((r) => r.price === 0) };
}

export const ZERO_PRICE_QUESTION = '有售价为 ¥0 的规格，上架后顾客将以 ¥0 购买，确定保存吗？';
