// The catalogue tools' rules: new records, the save bodies (or the warning that
// stops a save), the table and export texts, the label page, and the mapping
// entries.
import { num, str, unwrap } from '../../../list/erp/api';
import { fmtMoney } from '../../../list/erp/format';

type Rec = Record<string, unknown>;

// Templates.
export const DESCRIPTIONS = ['取商品卖点', '取商品描述', '固定文案', '不输出'] as const;
export const MAPPINGS = ['自动匹配', '指定类目'] as const;
export const MAIN_IMAGES = [1, 3, 5, 9] as const;
export const DEFAULT_TITLE = '{品名} {规格}';

export interface TemplateForm {
  id: number; name: string; category: string; category_map: string; title_format: string; description: string;
  desc_text: string; main_image: number; spec_tpl: string; detail_images: string[]; status: number;
}

const texts = (v: unknown): string[] => (Array.isArray(v) ? v.map(str) : str(v) ? [str(v)] : []);

export function templateForm(t: Rec | null, firstCategory: string): TemplateForm {
  if (!t) {
    return { id: 0, name: '', category: firstCategory, category_map: '自动匹配', title_format: DEFAULT_TITLE, description: '取商品卖点', desc_text: '', main_image: 1, spec_tpl: '默认规格', detail_images: [], status: 1 };
  }
  const d = str(t.description);
  return {
    id: num(t.id), name: str(t.name), category: str(t.category), category_map: texts(t.category_map)[0] ?? '自动匹配',
    title_format: str(t.title_format), description: (DESCRIPTIONS as readonly string[]).includes(d) ? d : '取商品卖点', desc_text: str(t.desc_text),
    main_image: num(t.main_image) || 1, spec_tpl: texts(t.spec_tpl).join(' / '), detail_images: texts(t.detail_images), status: t.status === undefined ? 1 : num(t.status),
  };
}

export function templateBody(f: TemplateForm): { body: Rec } | { warn: string } {
  if (!f.name.trim()) return { warn: '请填写模板名称' };
  const spec = f.spec_tpl.trim();
  return {
    body: {
      id: f.id, name: f.name.trim(), category: f.category, category_map: [f.category_map], title_format: f.title_format.trim() || DEFAULT_TITLE,
      description: f.description, desc_text: f.desc_text, main_image: f.main_image, spec_tpl: spec ? [spec] : [], detail_images: f.detail_images, status: f.status,
    },
  };
}

export function descriptionCell(t: Rec): string {
  const d = str(t.description);
  return d === '固定文案' && str(t.desc_text) ? `${d}（${str(t.desc_text)}）` : d;
}

export const TEMPLATE_HEADER = ['模板名称', '适用类目', '标题格式', '描述/卖点', '规格模板', '主图张数', '详情图', '类目映射', '状态'];
export const templateCells = (t: Rec): unknown[] => [
  t.name, t.category, t.title_format, descriptionCell(t), texts(t.spec_tpl).join(' / '), num(t.main_image), texts(t.detail_images).join(' / '),
  texts(t.category_map)[0] ?? '自动匹配', num(t.status) === 1 ? '启用' : '停用',
];

// Combos.
export interface ComboLine { product_id: number; qty: number }
export interface ComboForm { id: number; code: string; name: string; price_mode: 'fixed' | 'cost_ratio'; price_value: number; status: number; items: ComboLine[] }

export function comboForm(c: Rec | null): ComboForm {
  if (!c) return { id: 0, code: '', name: '', price_mode: 'fixed', price_value: 0, status: 0, items: [] };
  const items = Array.isArray(c.items) ? c.items.map((i) => unwrap(i)).map((i) => ({ product_id: num(i.product_id), qty: num(i.qty) })) : [];
  return { id: num(c.id), code: str(c.code), name: str(c.name), price_mode: str(c.price_mode) === 'cost_ratio' ? 'cost_ratio' : 'fixed', price_value: num(c.price_value), status: num(c.status), items };
}

export function comboBody(f: ComboForm): { body: Rec } | { warn: string } {
  if (!f.code.trim() || !f.name.trim()) return { warn: '请填写组合编码与名称' };
  const items = f.items.filter((i) => i.product_id > 0);
  if (items.length === 0) return { warn: '请至少选择一个子商品' };
  return { body: { id: f.id, code: f.code.trim(), name: f.name.trim(), price_mode: f.price_mode, price_value: Number(f.price_value) || 0, status: f.status, items } };
}

const comboItems = (c: Rec) => (Array.isArray(c.items) ? c.items.map((i) => unwrap(i)) : []);
export const itemsText = (c: Rec, sep: string) => comboItems(c).map((i) => `${str(i.name)}×${num(i.qty)}`).join(sep);
export const priceText = (c: Rec, money: boolean) => (str(c.price_mode) === 'cost_ratio' ? `子项成本×${num(c.price_value)}` : `固定价 ${money ? fmtMoney(c.price_value) : num(c.price_value)}`);
export const COMBO_HEADER = ['组合编码', '组合名称', '包含子商品', '售价策略', '状态'];
export const comboCells = (c: Rec): unknown[] => [c.code, c.name, itemsText(c, ' / '), priceText(c, false), num(c.status) === 1 ? '在售' : '草稿'];

// Barcodes.
export const BARCODE_TYPES = [['main', '主码'], ['box', '箱码'], ['tag', '吊牌码']] as const;
export const typeName = (t: unknown) => BARCODE_TYPES.find(([k]) => k === t)?.[1] ?? str(t);
export const specOf = (b: Rec) => str(b.spec) || str(b.unit_name);

export interface BarcodeForm { product_id: number; barcode: string; type: string; spec: string }
export const blankBarcode = (): BarcodeForm => ({ product_id: 0, barcode: '', type: 'main', spec: '' });

export function barcodeBody(f: BarcodeForm, goods: readonly Rec[]): { body: Rec } | { warn: string } {
  if (!f.product_id) return { warn: '请选择商品' };
  if (!f.barcode.trim()) return { warn: '请填写条码值' };
  const g = goods.find((x) => num(x.id) === f.product_id);
  return { body: { id: 0, product_id: f.product_id, barcode: f.barcode.trim(), type: f.type, spec: f.spec.trim(), status: 0, sku: str(g?.barcode) } };
}

export const BARCODE_HEADER = ['商品', 'SKU', '条码值', '类型', '规格', '状态'];
export const barcodeCells = (b: Rec): unknown[] => [b.product_name, b.sku, b.barcode, typeName(b.type), specOf(b), num(b.status) === 1 ? '已打印' : '待打印'];

const ESC: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
const esc = (v: unknown) => str(v).replace(/[&<>"']/g, (c) => ESC[c]);

/** The label page of one barcode; every value from the record is escaped. */
export function labelHtml(b: Rec): string {
  const style = 'body{font-family:Arial;padding:24px}.label{border:2px solid #111;padding:18px;text-align:center}'
    + ".name{font-size:16px}.code{font-family:'Courier New';font-size:28px;letter-spacing:3px;margin:14px 0}";
  return `<!doctype html><html><head><meta charset="utf-8"><title>条码标签 ${esc(b.barcode)}</title><style>${style}</style></head><body>`
    + `<div class="label"><div class="name">${esc(b.product_name)}</div><div class="code">${esc(b.barcode)}</div>`
    + `<div>${esc(b.sku)} · ${esc(typeName(b.type))} · ${esc(specOf(b))}</div></div></body></html>`;
}

// Categories.
export function mappingText(row: Rec, channels: number): string {
  if (channels === 0) return '无渠道';
  return num(row.mapped) > 0 ? `已映射 ${num(row.mapped)}/${num(row.channels_total) || channels}` : '未映射';
}

export function deleteQuestion(row: Rec): string {
  const n = num(row.goods);
  return `确定删除分类「${str(row.name)}」？${n > 0 ? `该分类下还有 ${n} 个商品，删除后这些商品会归入「未分类」，商品本身不会被删除。` : '该分类下暂无商品。'}`;
}

/** The mapping entries of the dialog's inputs: only non-blank ones, trimmed. */
export function mappingEntries(inputs: Record<number, Record<string, string>>): Array<{ cate_id: number; platform: string; cat_name: string }> {
  const out: Array<{ cate_id: number; platform: string; cat_name: string }> = [];
  for (const [id, byPlatform] of Object.entries(inputs)) {
    for (const [platform, name] of Object.entries(byPlatform)) if (name.trim()) out.push({ cate_id: Number(id), platform, cat_name: name.trim() });
  }
  return out;
}
