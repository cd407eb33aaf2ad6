// The product editor's form: defaults of a new product, the form from a
// product's edit data, the ordered checks of "保存", and the body that create,
// update and preview take. Pure, so tests read it as tables.
import { buildCombos, freshRow, num, rowBody, type SkuRow, type Spec } from './sku';

export type Mode = 'add' | 'edit' | 'copy';

export interface Param {
  name: string;
  values: string[];
  sort: number;
  required?: number;
}

export interface ProductForm {
  type: number;
  cate_id: number | string;
  mer_cate_id: number[];
  store_name: string;
  store_info: string;
  keyword: string;
  unit_name: string;
  brand_id: number | string;
  image: string;
  slider_image: string[];
  video_link: string;
  mer_labels: number[];
  is_show: number;
  /** The date-time field's value ("YYYY-MM-DDThh:mm"). */
  auto_on_time: string;
  is_brokerage: number;
  spec_type: number;
  specs: Spec[];
  /** The rows of several specifications. */
  attrValue: SkuRow[];
  /** The one row of a single specification. */
  single: SkuRow;
  content: string;
  is_good: number;
  is_gift_bag: number;
  extension_type: number;
  svip_price_type: number;
  integral_rate: number | string;
  param_temp_id: number | string;
  params: Param[];
  refund_switch: number;
  member_exclusive: number;
  delivery_way: number[];
  delivery_free: number;
  temp_id: number | string;
  once_min_count: number | string;
  pay_limit: number;
  once_max_count: number | string;
  sort: number | string;
  guarantee_template_id: number | string;
  good_ids: unknown[];
  product_type: number;
  reservation_note: string;
  need_realname: number;
  need_contact: number;
  rent_unit: number;
  recommend_image: string;
}

export const MAX_SLIDES = 10;

export function newForm(type: number): ProductForm {
  return {
    type, cate_id: 0, mer_cate_id: [], store_name: '', store_info: '', keyword: '', unit_name: '', brand_id: 0,
    image: '', slider_image: [], video_link: '', mer_labels: [], is_show: 1, auto_on_time: '', is_brokerage: 1,
    spec_type: 0, specs: [], attrValue: [], single: freshRow(), content: '', is_good: 0, is_gift_bag: 0,
    extension_type: 0, svip_price_type: 0, integral_rate: -1, param_temp_id: '', params: [], refund_switch: 1,
    member_exclusive: 0, delivery_way: [2], delivery_free: 1, temp_id: 0, once_min_count: 0, pay_limit: 0,
    once_max_count: 0, sort: 0, guarantee_template_id: 0, good_ids: [], product_type: 0,
    reservation_note: '', need_realname: 0, need_contact: 0, rent_unit: 1, recommend_image: '',
  };
}

/** Ids from a list or a comma-separated text. */
export function idList(v: unknown): number[] {
  const parts = Array.isArray(v) ? v : typeof v === 'string' ? v.split(',') : typeof v === 'number' ? [v] : [];
  return parts.map((p) => Number(typeof p === 'object' && p ? (p as Record<string, unknown>).id ?? NaN : String(p).trim())).filter((n) => Number.isFinite(n) && n > 0);
}

const texts = (v: unknown): string[] => (Array.isArray(v) ? v.filter((s) => typeof s === 'string' && s !== '') : typeof v === 'string' && v ? [v] : []);
const str = (v: unknown, d = '') => (v === undefined || v === null ? d : String(v));
const int = (v: unknown, d: number) => (v === undefined || v === null || v === '' ? d : num(v));

function specsOf(attr: unknown): Spec[] {
  if (!Array.isArray(attr)) return [];
  return attr.map((a) => {
    const rec = (a ?? {}) as Record<string, unknown>;
    const detail = Array.isArray(rec.detail) ? rec.detail : [];
    const values = detail.map((d) => (typeof d === 'object' && d ? { value: str((d as Record<string, unknown>).value), pic: str((d as Record<string, unknown>).pic) } : { value: str(d), pic: '' }));
    return { value: str(rec.value), detail: values, withPic: values.some((v) => v.pic !== '') };
  });
}

function rowOf(v: unknown): SkuRow {
  const r = (v ?? {}) as Record<string, unknown>;
  const base = freshRow();
  const out: SkuRow = { ...base };
  for (const k of Object.keys(base)) if (r[k] !== undefined && r[k] !== null) (out as Record<string, unknown>)[k] = r[k];
  out.detail = r.detail && typeof r.detail === 'object' && !Array.isArray(r.detail) ? (r.detail as Record<string, string>) : {};
  out.attr_arr = Array.isArray(r.attr_arr) ? r.attr_arr.map(String) : Object.values(out.detail).map(String);
  return out;
}

/** The form from a product's edit data; a copy gets " 副本" appended to the name. */
export function formFromEdit(data: Record<string, unknown>, mode: Mode): ProductForm {
  const f = newForm(int(data.type, 0));
  const rows = Array.isArray(data.attrValue) ? data.attrValue.map(rowOf) : [];
  const specType = int(data.spec_type, 0);
  const specs = specType === 1 ? specsOf(data.attr) : [];
  const out: ProductForm = {
    ...f,
    cate_id: (data.cate_id as number) ?? 0,
    mer_cate_id: idList(data.mer_cate_id),
    store_name: str(data.store_name) + (mode === 'copy' ? ' 副本' : ''),
    store_info: str(data.store_info),
    keyword: str(data.keyword),
    unit_name: str(data.unit_name),
    brand_id: (data.brand_id as number) ?? 0,
    image: str(data.image),
    slider_image: texts(data.slider_image).slice(0, MAX_SLIDES),
    video_link: str(data.video_link),
    mer_labels: idList(data.mer_labels),
    is_show: int(data.is_show, f.is_show),
    auto_on_time: str(data.auto_on_time).replace(' ', 'T').slice(0, 16),
    is_brokerage: int(data.is_brokerage, f.is_brokerage),
    spec_type: specType,
    specs,
    attrValue: specType === 1 ? buildCombos(specs, rows) : [],
    single: specType === 1 ? freshRow() : { ...(rows[0] ?? freshRow()), detail: {}, attr_arr: [] },
    content: str(data.content),
    is_good: int(data.is_good, 0),
    is_gift_bag: int(data.is_gift_bag, 0),
    extension_type: int(data.extension_type, 0),
    svip_price_type: int(data.svip_price_type, 0),
    integral_rate: int(data.integral_rate, -1),
    param_temp_id: (data.param_temp_id as number) ?? '',
    params: Array.isArray(data.params) ? data.params.map((p, i) => {
      const r = (p ?? {}) as Record<string, unknown>;
      return { name: str(r.name), values: texts(r.values), sort: int(r.sort, i), required: int(r.required, 0) };
    }) : [],
    refund_switch: int(data.refund_switch, 1),
    member_exclusive: int(data.member_exclusive, 0),
    delivery_way: Array.isArray(data.delivery_way) ? data.delivery_way.map(Number) : idList(data.delivery_way).length ? idList(data.delivery_way) : [2],
    delivery_free: int(data.delivery_free, 1),
    temp_id: (data.temp_id as number) ?? 0,
    once_min_count: int(data.once_min_count, 0),
    pay_limit: int(data.pay_limit, 0),
    once_max_count: int(data.once_max_count, 0),
    sort: int(data.sort, 0),
    guarantee_template_id: (data.guarantee_template_id as number) ?? 0,
    good_ids: Array.isArray(data.good_ids) ? data.good_ids : [],
    product_type: int(data.product_type, 0),
    // Fields of the reservation, rental and recommendation settings, when the product has them.
    reservation_note: str(data.reservation_note),
    need_realname: int(data.need_realname, 0),
    need_contact: int(data.need_contact, 0),
    rent_unit: int(data.rent_unit, 1),
    recommend_image: str(data.recommend_image),
  };
  return out;
}

/** The SKU rows the form sends: the one row, or the combinations. */
export const rowsOf = (f: ProductForm): SkuRow[] => (f.spec_type === 1 ? f.attrValue : [f.single]);

const blank = (v: unknown) => v === undefined || v === null || String(v).trim() === '';

/** The first failed check of "保存", in order, or null. */
export function checkForm(f: ProductForm): string | null {
  const rows = rowsOf(f);
  const checks: Array<[boolean, string]> = [
    [blank(f.store_name), '请输入商品名称'],
    [f.mer_cate_id.length === 0, '请选择商户商品分类'],
    [blank(f.unit_name), '请选择/输入单位'],
    [blank(f.image), '请上传商品封面图'],
    [f.slider_image.length === 0, '请上传商品轮播图'],
    [f.is_show === 2 && blank(f.auto_on_time), '请选择定时上架时间'],
    [rows.length === 0, '请至少生成一个规格'],
    [rows.some((r) => num(r.price) === 0), '请填写每个规格的售价'],
    [f.spec_type === 0 && num(rows[0]?.stock) === 0, '请填写库存'],
  ];
  return checks.find(([fails]) => fails)?.[1] ?? null;
}

/** The date-time field's value as the server takes it: "YYYY-MM-DD hh:mm:00". */
export const shelfTime = (local: string) => (local ? `${local.replace('T', ' ').slice(0, 16)}:00` : '');

/** Pictures appended to the carousel, cut to its size. */
export const addSlides = (list: readonly string[], picked: readonly string[]) => [...list, ...picked].slice(0, MAX_SLIDES);

/** The product record of create, update and preview. */
export function productBody(f: ProductForm, mode: Mode): Record<string, unknown> {
  return {
    is_copy: mode === 'copy' ? 1 : 0,
    type: f.type,
    cate_id: f.cate_id,
    mer_cate_id: f.mer_cate_id,
    store_name: f.store_name.trim(),
    store_info: f.store_info,
    keyword: f.keyword,
    unit_name: f.unit_name.trim(),
    brand_id: num(f.brand_id),
    image: f.image,
    slider_image: f.slider_image.slice(0, MAX_SLIDES),
    video_link: f.video_link,
    mer_labels: f.mer_labels,
    is_show: f.is_show,
    auto_on_time: f.is_show === 2 ? shelfTime(f.auto_on_time) : '',
    is_brokerage: f.is_brokerage,
    spec_type: f.spec_type,
    attr: f.spec_type === 1 ? f.specs.map((s) => ({ value: s.value, detail: s.detail.filter((v) => v.value.trim() !== '').map((v) => ({ value: v.value, pic: v.pic })) })) : [],
    attrValue: rowsOf(f).map(rowBody),
    content: f.content,
    is_good: f.is_good,
    is_gift_bag: f.is_gift_bag,
    extension_type: f.extension_type,
    svip_price_type: f.svip_price_type,
    integral_rate: num(f.integral_rate),
    param_temp_id: f.param_temp_id === '' || f.param_temp_id === null ? '' : num(f.param_temp_id),
    custom_temp_id: '',
    params: f.params.map((p, i) => ({ name: p.name, values: p.values, sort: num(p.sort ?? i), required: num(p.required ?? 0) })),
    refund_switch: f.refund_switch,
    member_exclusive: f.member_exclusive,
    delivery_way: f.delivery_way,
    delivery_free: f.delivery_free,
    temp_id: num(f.temp_id),
    once_min_count: num(f.once_min_count),
    pay_limit: f.pay_limit,
    once_max_count: num(f.once_max_count),
    sort: num(f.sort),
    guarantee_template_id: num(f.guarantee_template_id),
    activity_label_ids: '',
    give_coupon_ids: [],
    good_ids: f.good_ids,
    product_type: f.product_type,
    header: {},
    extend: {},
    reservation_note: f.reservation_note,
    need_realname: f.need_realname,
    need_contact: f.need_contact,
    rent_unit: f.rent_unit,
    recommend_image: f.recommend_image,
  };
}

/** A parameter template's parameters replace the rows only when it has some. */
export function paramsFromTemplate(current: Param[], template: { params?: unknown; template_value?: unknown } | undefined): Param[] {
  const given = template?.params ?? template?.template_value;
  const list = Array.isArray(given) ? given : [];
  if (list.length === 0) return current;
  return list.map((p, i) => {
    const r = (p ?? {}) as Record<string, unknown>;
    return { name: str(r.name), values: texts(r.values ?? r.value), sort: int(r.sort, i), required: int(r.required, 0) };
  });
}

/** The parameter values as one text joined by "、", and back. */
export const joinValues = (v: string[]) => v.join('、');
export const splitValues = (t: string) => t.split('、').map((s) => s.trim()).filter((s) => s !== '');
