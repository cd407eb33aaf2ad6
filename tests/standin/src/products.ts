// The product family of the back office (WorkbenchApi under /api/workbench/product/,
// JSON bodies): the list with its tabs and filters, edit data, create, update,
// preview, shelf switches, labels, big-picture recommendation, the recycle bin,
// collect and its records, the quick edit, brands, shipping templates and system
// forms. What is posted is kept, so an edit reads back what was saved. The list
// without a tab serves the product pickers of the other pages (the coupon's).
//
// Seed data of store 101: 纯棉T恤 (two colours × two sizes, on sale), 云南咖啡
// (one specification, in the warehouse) and 年度会员 (a card product, sold out);
// the brand 自营, one shipping template, one system form, one collect record.
import { BadRequest, fail, ok, type Reply, type Req } from './http.ts';
import { expectBody } from './backoffice.ts';
import { type Authed, now, paged, workbenchFamily } from './perStore.ts';
import type { StandinState } from './state.ts';

type Rec = Record<string, unknown>;
interface Product extends Rec { product_id: number; store_name: string; is_show: number; is_del: number; stock: number; attrValue: Rec[] }
interface Data { products: Product[]; records: Rec[]; next: number }

const T = '2024-05-01 10:00:00';
/** The seed products' picture: the material library's first picture, made absolute per request. */
const SEED_PIC = '/standin-media/1.png';
const absolute = (req: Req, v: unknown) => (typeof v === 'string' && v.startsWith('/standin-media/') ? `http://${req.headers.host ?? '127.0.0.1'}${v}` : v);
const shown = (req: Req, p: Rec): Rec => ({ ...p, image: absolute(req, p.image), slider_image: Array.isArray(p.slider_image) ? p.slider_image.map((v) => absolute(req, v)) : p.slider_image });
const NUMBERS = ['price', 'ot_price', 'cost', 'stock', 'weight', 'volume', 'svip_price', 'extension_one', 'extension_two'];
const row = (price: number, stock: number, detail: Rec = {}): Rec => ({
  image: '', price, ot_price: price + 10, cost: 1, stock, weight: 0, volume: 0, bar_code: '', bar_code_number: '', svip_price: 0,
  extension_one: 0, extension_two: 0, unique: `u${price}${stock}${Object.values(detail).join('')}`, is_default_select: 0, is_show: 1, detail, attr_arr: Object.values(detail),
});

function base(id: number, over: Rec): Product {
  const p: Rec = {
    product_id: id, type: 0, cate_id: 0, mer_cate_id: [1], store_name: '', store_info: '', keyword: '', unit_name: '件', brand_id: 1,
    image: SEED_PIC, slider_image: [SEED_PIC], video_link: '', mer_labels: [], is_show: 1, auto_on_time: '',
    is_brokerage: 1, spec_type: 0, attr: [], attrValue: [], content: '<p>详情</p>', is_good: 0, is_gift_bag: 0, extension_type: 0,
    svip_price_type: 0, integral_rate: -1, param_temp_id: '', params: [], refund_switch: 1, member_exclusive: 0, delivery_way: [2],
    delivery_free: 1, temp_id: 0, once_min_count: 0, pay_limit: 0, once_max_count: 0, sort: 0, guarantee_template_id: 0,
    activity_label_ids: '', good_ids: [], product_type: 0, sales: 0, ficti: 0, is_del: 0, cate_hot: 0, us_status: 1, create_time: T, ...over,
  };
  return summarise(p as Product);
}

/** The list fields that follow the SKU rows and the shelf. */
function summarise(p: Product): Product {
  const rows = p.attrValue;
  p.stock = rows.reduce((s, r) => s + Number(r.stock ?? 0), 0);
  p.price = rows.length ? Math.min(...rows.map((r) => Number(r.price ?? 0))) : 0;
  p.ot_price = rows.length ? Number(rows[0].ot_price ?? 0) : 0;
  p.us_status = p.is_show === 1 ? 1 : 0;
  return p;
}

function seed(merId: number): Data {
  if (merId !== 101) return { products: [], records: [], next: 100 };
  const colours = ['红', '蓝'];
  const sizes = ['S', 'M'];
  return {
    products: [
      base(11, {
        store_name: '纯棉T恤', spec_type: 1, sales: 12, sort: 5, mer_labels: [1],
        attr: [{ value: '颜色', detail: colours.map((v) => ({ value: v, pic: '' })) }, { value: '尺码', detail: sizes.map((v) => ({ value: v, pic: '' })) }],
        attrValue: colours.flatMap((c) => sizes.map((s) => row(59, 10, { 颜色: c, 尺码: s }))),
      }),
      base(12, { store_name: '云南咖啡', is_show: 0, unit_name: '箱', attrValue: [row(88, 20)], sales: 3 }),
      base(13, { store_name: '年度会员', type: 5, is_gift_bag: 1, attrValue: [row(199, 0)] }),
    ],
    records: [{ id: 1, type: '淘宝', num: 1, number: 9, info: 'https://item.example/1', create_time: T }],
    next: 100,
  };
}

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v).trim());

function ids(v: unknown, what: string): number[] {
  if (!Array.isArray(v) || v.some((x) => typeof x !== 'number' || !Number.isInteger(x))) throw new BadRequest(400, `${what} must be a list of numbers`);
  return v as number[];
}

function flag(v: unknown, what: string): number {
  if (v !== 0 && v !== 1) throw new BadRequest(400, `${what} must be the number 0 or 1`);
  return v;
}

/** The tabs: 1 on sale, 2 in the warehouse, 3 sold out, 4 low stock, 5 the recycle bin. */
const TABS: Array<[number, string, (p: Product) => boolean]> = [
  [1, '出售中商品', (p) => !p.is_del && p.is_show === 1],
  [2, '仓库中商品', (p) => !p.is_del && p.is_show !== 1],
  [3, '已售罄商品', (p) => !p.is_del && p.stock === 0],
  [4, '警戒库存', (p) => !p.is_del && p.stock <= 10],
  [5, '回收站商品', (p) => p.is_del === 1],
];

function filtered(q: Req, d: Data): Product[] {
  const f = q.query;
  const has = (k: string) => f[k] !== undefined && f[k] !== '';
  return d.products.filter((p) => (!has('keyword') || p.store_name.includes(f.keyword) || text(p.keyword).includes(f.keyword))
    && (!has('keywords') || p.store_name.includes(f.keywords))
    && (!has('mer_cate_id') || (p.mer_cate_id as number[]).includes(Number(f.mer_cate_id)))
    && (!has('brand_id') || String(p.brand_id) === f.brand_id)
    && (!has('is_gift_bag') || String(p.is_gift_bag) === f.is_gift_bag)
    && (!has('svip_price_type') || String(p.svip_price_type) === f.svip_price_type)
    && (!has('us_status') || String(p.us_status) === f.us_status)
    && (!has('mer_labels') || (p.mer_labels as number[]).includes(Number(f.mer_labels)))
    && (!has('temp_id') || String(p.temp_id) === f.temp_id)
    && (!has('is_ficti') || String(p.type) === f.is_ficti)
    && (!has('cate_hot') || String(p.cate_hot) === f.cate_hot));
}

/** A product record as posted, checked for the encodings the editor promises. */
function recordFrom(b: Rec): Rec | string {
  if (!text(b.store_name)) return '请输入商品名称';
  for (const k of ['type', 'is_copy', 'is_show', 'spec_type', 'brand_id', 'sort', 'integral_rate', 'temp_id', 'once_min_count', 'once_max_count', 'guarantee_template_id']) {
    if (typeof b[k] !== 'number') throw new BadRequest(400, `${k} must be a number`);
  }
  ids(b.mer_cate_id, 'mer_cate_id');
  ids(b.mer_labels, 'mer_labels');
  ids(b.delivery_way, 'delivery_way');
  if (!Array.isArray(b.slider_image) || b.slider_image.length > 10) throw new BadRequest(400, 'slider_image must be a list of at most 10');
  const time = b.auto_on_time;
  if (b.is_show === 2 ? typeof time !== 'string' || !/^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:00$/.test(time) : time !== '') {
    throw new BadRequest(400, 'auto_on_time is "YYYY-MM-DD hh:mm:00" when is_show is 2, else empty');
  }
  if (!Array.isArray(b.attr) || !Array.isArray(b.attrValue) || b.attrValue.length === 0) throw new BadRequest(400, 'attr and attrValue must be lists');
  for (const r of b.attrValue as Rec[]) {
    for (const k of NUMBERS) if (typeof r[k] !== 'number') throw new BadRequest(400, `attrValue.${k} must be a number`);
    if (!Array.isArray(r.attr_arr)) throw new BadRequest(400, 'attrValue.attr_arr must be a list');
  }
  if (b.spec_type === 1 && b.attrValue.length !== (b.attr as Rec[]).reduce((n, a) => n * (Array.isArray(a.detail) ? a.detail.length : 0), 1)) {
    throw new BadRequest(400, 'attrValue must hold one row per combination of attr');
  }
  const { is_copy: _copy, ...rest } = b;
  return rest;
}

function detailOf(p: Product): Rec {
  return {
    ...p,
    storeCategory: { cate_name: '服饰' },
    merCateId: (p.mer_cate_id as number[]).map((id) => ({ mer_cate_id: id, category: { cate_name: id === 1 ? '服装' : `分类${id}` } })),
    brand: Number(p.brand_id) === 1 ? { brand_name: '自营' } : null,
    mer_labels_data: (p.mer_labels as number[]).map((id) => (id === 1 ? '新品' : `标签${id}`)),
    sys_labels_data: [],
    care_count: 2,
  };
}

type Route = { method: string; pattern: RegExp; run(req: Req, d: Data, id: number): Reply };

const find = (d: Data, id: number) => d.products.find((p) => p.product_id === id);

const ROUTES: Route[] = [
  {
    method: 'GET', pattern: /^product\/lst$/, run: (q, d) => {
      // Without a tab (the pickers of other pages): every product not in the recycle bin.
      const tab = q.query.type === undefined ? [0, '', (p: Product) => !p.is_del] as const : TABS.find(([t]) => String(t) === q.query.type);
      if (!tab) return fail(400, 'type must be a tab from 1 to 5');
      return paged(q, filtered(q, d).filter(tab[2]).map((p) => shown(q, p)));
    },
  },
  {
    method: 'GET', pattern: /^product\/lst_filter$/, run: (q, d) => {
      if (q.query.type !== undefined) throw new BadRequest(400, 'the tab counts take the filters, not the tab');
      const rows = filtered(q, d);
      return ok(TABS.map(([type, name, test]) => ({ type, name, count: rows.filter(test).length })));
    },
  },
  { method: 'GET', pattern: /^product\/category\/brandlist$/, run: () => ok([{ brand_id: 1, brand_name: '自营' }, { brand_id: 2, brand_name: '优选' }]) },
  { method: 'GET', pattern: /^product\/shipping\/lst$/, run: () => ok([{ shipping_template_id: 1, name: '全国包邮' }]) },
  { method: 'GET', pattern: /^product\/form\/select$/, run: () => ok([{ form_id: 1, name: '预约登记表' }]) },
  { method: 'GET', pattern: /^product\/detail\/(\d+)$/, run: (q, d, id) => { const p = find(d, id); return p ? ok(shown(q, detailOf(p))) : fail(400, '商品不存在'); } },
  { method: 'GET', pattern: /^product\/edit\/(\d+)$/, run: (q, d, id) => { const p = find(d, id); return p ? ok({ ...shown(q, p), svip_store_rate: 9.5 }) : fail(400, '商品不存在'); } },
  {
    method: 'POST', pattern: /^product\/create$/, run: (q, d) => {
      const r = recordFrom(expectBody(q, 'json'));
      if (typeof r === 'string') return fail(400, r);
      const p = base(d.next++, { ...r, create_time: now() });
      d.products.unshift(p);
      return ok({ product_id: p.product_id }, '添加成功');
    },
  },
  {
    method: 'POST', pattern: /^product\/update\/(\d+)$/, run: (q, d, id) => {
      const p = find(d, id);
      if (!p) return fail(400, '商品不存在');
      const r = recordFrom(expectBody(q, 'json'));
      if (typeof r === 'string') return fail(400, r);
      Object.assign(p, r);
      summarise(p);
      return ok(null, '编辑成功');
    },
  },
  {
    method: 'POST', pattern: /^product\/preview$/, run: (q) => {
      const b = expectBody(q, 'json');
      if (!Array.isArray(b.attrValue)) throw new BadRequest(400, 'attrValue must be a list');
      return ok({ preview_key: 'standin-preview' });
    },
  },
  {
    method: 'POST', pattern: /^product\/status\/(\d+)$/, run: (q, d, id) => {
      const p = find(d, id);
      if (!p) return fail(400, '商品不存在');
      p.is_show = flag(expectBody(q, 'json').status, 'status');
      summarise(p);
      return ok(null);
    },
  },
  {
    method: 'POST', pattern: /^product\/batch_status$/, run: (q, d) => {
      const b = expectBody(q, 'json');
      const status = flag(b.status, 'status');
      for (const id of ids(b.ids, 'ids')) { const p = find(d, id); if (p) summarise(Object.assign(p, { is_show: status })); }
      return ok(null);
    },
  },
  {
    method: 'POST', pattern: /^product\/batch_labels$/, run: (q, d) => {
      const b = expectBody(q, 'json');
      const labels = ids(b.mer_labels, 'mer_labels');
      for (const id of ids(b.ids, 'ids')) { const p = find(d, id); if (p) p.mer_labels = labels; }
      return ok(null);
    },
  },
  {
    method: 'POST', pattern: /^product\/labels\/(\d+)$/, run: (q, d, id) => {
      const p = find(d, id);
      if (!p) return fail(400, '商品不存在');
      p.mer_labels = ids(expectBody(q, 'json').mer_labels, 'mer_labels');
      return ok(null);
    },
  },
  {
    method: 'POST', pattern: /^product\/batch_hot$/, run: (q, d) => {
      for (const id of ids(expectBody(q, 'json').ids, 'ids')) { const p = find(d, id); if (p) p.cate_hot = 1; }
      return ok(null);
    },
  },
  {
    method: 'DELETE', pattern: /^product\/delete\/(\d+)$/, run: (_q, d, id) => {
      const p = find(d, id);
      if (!p || p.is_del) return fail(400, '商品不存在');
      p.is_del = 1;
      return ok(null);
    },
  },
  {
    method: 'GET', pattern: /^product\/copy$/, run: (q, d) => {
      const url = text(q.query.url);
      if (!/^https?:\/\//.test(url)) return fail(400, '链接格式不正确');
      d.records.unshift({ id: d.next++, type: url.includes('jd') ? '京东' : '淘宝', num: 1, number: 8, info: url, create_time: now() });
      return ok({ store_name: '采集的商品', price: 25, stock: 100 });
    },
  },
  { method: 'GET', pattern: /^product\/copy_record$/, run: (q, d) => paged(q, d.records) },
  {
    method: 'POST', pattern: /^product\/free_trial\/(\d+)$/, run: (q, d, id) => {
      const p = find(d, id);
      if (!p) return fail(400, '商品不存在');
      const b = expectBody(q, 'json');
      const cates = ids(b.mer_cate_id, 'mer_cate_id');
      if (b.sort !== 0 || b.is_show !== 1 || b.is_good !== 0 || !Array.isArray(b.attr) || !Array.isArray(b.attrValue)) throw new BadRequest(400, 'the quick edit sends sort 0, is_show 1, is_good 0, attr [] and attrValue');
      const rows = b.attrValue as Rec[];
      for (const r of rows) for (const k of ['price', 'cost', 'ot_price', 'stock']) if (typeof r[k] !== 'number') throw new BadRequest(400, `attrValue.${k} must be a number`);
      Object.assign(p, { mer_cate_id: cates, attrValue: rows, sort: 0, is_show: 1, is_good: 0 });
      summarise(p);
      return ok(null);
    },
  },
];

const family = workbenchFamily(ROUTES, seed, (m): [number] => [Number(m[1] ?? 0)]);

/** The handler of a product call, or null when the path is not one of these. */
export function productsRoute(state: StandinState, authed: Authed, req: Req) {
  return family(state, authed, req);
}
