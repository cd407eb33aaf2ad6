// The product catalogue families (WorkbenchApi under /api/workbench/): store
// categories and the category-page style (flat form bodies), specification and
// parameter templates, service templates, card-key libraries and keys, and
// reviews (JSON), the card-key import (multipart `file` and `library_id`).
//
// Seed data of store 101: the categories 服装 (child 上衣) and 食品, one spec
// template, one parameter template, one service template, the libraries
// 会员卡 (linked to a product) and 空库 (none) with keys, and two reviews.
import { BadRequest, fail, ok, type Handler, type Req, type Reply, type MultipartPart } from './http.ts';
import { expectBody, queryStore } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { type Authed, now, workbenchFamily } from './perStore.ts';

type Rec = Record<string, unknown>;

interface Category { store_category_id: number; pid: number; cate_name: string; pic: string; sort: number; is_show: number; create_time: string }
interface Template { template_id: number; template_name: string; sort: number; template_value: unknown[]; create_time: string }
interface Guarantee { guarantee_template_id: number; template_name: string; sort: number; status: number; template_value: Array<{ guarantee_name: string }>; create_time: string }
interface Library { id: number; name: string; remark: string; product: Rec | null; attrValue: Rec | null; create_time: string }
interface Cdkey { cdkey_id: number; library_id: number; key: string; pwd: string; status: number; create_time: string }
interface Review { reply_id: number; product_id: number; product: Rec; nickname: string; product_score: number; service_score: number; postage_score: number; comment: string; pics: string[]; create_time: string; sort: number; merchant_reply_content: string; is_reply: number }
interface Data { categories: Category[]; style: { id: number; index: number }; templates: Template[]; guarantees: Guarantee[]; libraries: Library[]; keys: Cdkey[]; reviews: Review[]; imports: number; next: number }

const T = '2024-05-01 10:00:00';

function seed(merId: number): Data {
  const empty: Data = { categories: [], style: { id: 1, index: 0 }, templates: [], guarantees: [], libraries: [], keys: [], reviews: [], imports: 0, next: 100 };
  if (merId !== 101) return empty;
  return {
    ...empty,
    categories: [
      { store_category_id: 1, pid: 0, cate_name: '服装', pic: '', sort: 2, is_show: 1, create_time: T },
      { store_category_id: 2, pid: 1, cate_name: '上衣', pic: '', sort: 1, is_show: 1, create_time: T },
      { store_category_id: 3, pid: 0, cate_name: '食品', pic: '', sort: 1, is_show: 0, create_time: T },
    ],
    style: { id: 7, index: 2 },
    templates: [
      { template_id: 1, template_name: '服装规格', sort: 1, template_value: [{ value: '颜色', detail: ['红', '蓝'] }, { value: '尺码', detail: ['S', 'M'] }], create_time: T },
      { template_id: 2, template_name: '食品参数', sort: 0, template_value: [{ name: '产地', values: ['云南'] }], create_time: T },
    ],
    guarantees: [{ guarantee_template_id: 1, template_name: '七天无理由', sort: 3, status: 1, template_value: [{ guarantee_name: '七天退换' }, { guarantee_name: '正品保障' }], create_time: T }],
    libraries: [
      { id: 1, name: '会员卡', remark: '年卡', product: { image: '', store_name: '年度会员' }, attrValue: { sku: '默认' }, create_time: T },
      { id: 2, name: '空库', remark: '', product: null, attrValue: null, create_time: T },
    ],
    keys: [
      { cdkey_id: 1, library_id: 1, key: 'K-001', pwd: 'P-001', status: 1, create_time: T },
      { cdkey_id: 2, library_id: 1, key: 'K-002', pwd: 'P-002', status: -1, create_time: T },
    ],
    reviews: [
      { reply_id: 1, product_id: 11, product: { image: '', store_name: '纯棉T恤' }, nickname: '小林', product_score: 5, service_score: 4, postage_score: 3, comment: '很好', pics: [], create_time: '2024-05-02 09:00:00', sort: 0, merchant_reply_content: '', is_reply: 0 },
      { reply_id: 2, product_id: 12, product: { image: '', store_name: '云南咖啡' }, nickname: '', product_score: 0, service_score: 2, postage_score: 5, comment: '', pics: [], create_time: '2024-05-10 09:00:00', sort: 0, merchant_reply_content: '谢谢', is_reply: 1 },
    ],
  };
}

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v).trim());
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

function paged<T>(req: Req, rows: T[]): Reply {
  const page = Math.max(1, Number(req.query.page) || 1);
  const limit = Math.max(1, Number(req.query.limit) || 15);
  return ok({ list: rows.slice((page - 1) * limit, page * limit), count: rows.length });
}

/** A flat-form field that carries JSON text. */
function jsonField(v: unknown): unknown {
  if (typeof v !== 'string') throw new BadRequest(400, 'flat bodies send records as JSON text');
  try {
    return JSON.parse(v);
  } catch {
    throw new BadRequest(400, 'not JSON text');
  }
}

function tree(all: Category[], pid = 0): Rec[] {
  return all.filter((c) => c.pid === pid).sort((a, b) => b.sort - a.sort).map((c) => {
    const children = tree(all, c.store_category_id);
    return children.length ? { ...c, children } : { ...c };
  });
}

/** The tree as the selects take it: {value, label, children}. */
const selectTree = (nodes: Rec[]): Rec[] => nodes.map((n) => ({
  value: n.store_category_id, label: n.cate_name, ...(Array.isArray(n.children) ? { children: selectTree(n.children as Rec[]) } : {}),
}));

function categoryFrom(b: Rec, d: Data, self?: number): Omit<Category, 'store_category_id' | 'create_time'> | string {
  const name = text(b.cate_name);
  if (!name) return '请输入分类名称';
  const pid = num(b.pid);
  if (pid !== 0 && !d.categories.some((c) => c.store_category_id === pid)) return '上级分类不存在';
  if (self !== undefined && pid === self) return '上级分类不能是自己';
  return { pid, cate_name: name, pic: text(b.pic), sort: num(b.sort), is_show: num(b.is_show) ? 1 : 0 };
}

function templateFrom(b: Rec): Omit<Template, 'template_id' | 'create_time'> | string {
  if (!text(b.template_name)) return '请输入模板名称';
  if (!Array.isArray(b.template_value)) return 'template_value must be a list';
  return { template_name: text(b.template_name), sort: num(b.sort), template_value: b.template_value };
}

function guaranteeFrom(b: Rec): Omit<Guarantee, 'guarantee_template_id' | 'create_time'> | string {
  if (!text(b.template_name)) return '请输入服务名称';
  if (!Array.isArray(b.template_value) || b.template_value.some((t) => !t || typeof (t as Rec).guarantee_name !== 'string')) return 'template_value must be a list of {guarantee_name}';
  return { template_name: text(b.template_name), sort: num(b.sort), status: num(b.status) ? 1 : 0, template_value: b.template_value as Array<{ guarantee_name: string }> };
}

const libraryRow = (l: Library, d: Data) => {
  const keys = d.keys.filter((k) => k.library_id === l.id);
  return { ...l, total_num: keys.length, used_num: keys.filter((k) => k.status !== 1).length };
};

type Route = { method: string; pattern: RegExp; run(req: Req, d: Data, id: number): Reply };

const ROUTES: Route[] = [
  { method: 'GET', pattern: /^product\/category\/lst$/, run: (_q, d) => ok(tree(d.categories)) },
  { method: 'GET', pattern: /^product\/category\/select$/, run: (_q, d) => ok(selectTree(tree(d.categories))) },
  {
    method: 'POST', pattern: /^product\/category\/create$/, run: (q, d) => {
      const c = categoryFrom(expectBody(q, 'flat'), d);
      if (typeof c === 'string') return fail(400, c);
      d.categories.push({ store_category_id: d.next++, create_time: now(), ...c });
      return ok(null, '添加成功');
    },
  },
  {
    method: 'POST', pattern: /^product\/category\/update\/(\d+)$/, run: (q, d, id) => {
      const row = d.categories.find((c) => c.store_category_id === id);
      if (!row) return fail(400, '分类不存在');
      const c = categoryFrom(expectBody(q, 'flat'), d, id);
      if (typeof c === 'string') return fail(400, c);
      Object.assign(row, c);
      return ok(null, '修改成功');
    },
  },
  {
    method: 'POST', pattern: /^product\/category\/status\/(\d+)$/, run: (q, d, id) => {
      const b = expectBody(q, 'flat');
      const row = d.categories.find((c) => c.store_category_id === id);
      if (!row) return fail(400, '分类不存在');
      if (b.status !== '0' && b.status !== '1') return fail(400, 'status must be 0 or 1');
      row.is_show = Number(b.status);
      return ok(null);
    },
  },
  {
    method: 'DELETE', pattern: /^product\/category\/delete\/(\d+)$/, run: (_q, d, id) => {
      if (d.categories.some((c) => c.pid === id)) return fail(400, '该分类下有子分类，无法删除');
      const before = d.categories.length;
      d.categories = d.categories.filter((c) => c.store_category_id !== id);
      return d.categories.length < before ? ok(null, '删除成功') : fail(400, '分类不存在');
    },
  },
  { method: 'GET', pattern: /^diy\/product_category\/info$/, run: (_q, d) => ok({ id: d.style.id, value: { index: d.style.index } }) },
  {
    method: 'POST', pattern: /^diy\/product_category\/create\/(\d+)$/, run: (q, d, id) => {
      const v = jsonField(expectBody(q, 'flat').value) as Rec | null;
      const index = Number(v?.index);
      if (!Number.isInteger(index) || index < 0 || index > 5) return fail(400, 'index must be 0 to 5');
      d.style = { id: id || d.style.id, index };
      return ok(null, '保存成功');
    },
  },
  { method: 'GET', pattern: /^product\/params\/temp\/lst$/, run: (q, d) => paged(q, d.templates.filter((t) => !q.query.template_name || t.template_name.includes(q.query.template_name))) },
  {
    method: 'GET', pattern: /^product\/params\/temp\/detail\/(\d+)$/, run: (_q, d, id) => {
      const t = d.templates.find((x) => x.template_id === id);
      return t ? ok(t) : fail(400, '模板不存在');
    },
  },
  {
    method: 'POST', pattern: /^product\/params\/temp\/create$/, run: (q, d) => {
      const t = templateFrom(expectBody(q, 'json'));
      if (typeof t === 'string') return fail(400, t);
      d.templates.push({ template_id: d.next++, create_time: now(), ...t });
      return ok(null, '添加成功');
    },
  },
  {
    method: 'POST', pattern: /^product\/params\/temp\/update\/(\d+)$/, run: (q, d, id) => {
      const row = d.templates.find((x) => x.template_id === id);
      if (!row) return fail(400, '模板不存在');
      const t = templateFrom(expectBody(q, 'json'));
      if (typeof t === 'string') return fail(400, t);
      Object.assign(row, t);
      return ok(null, '修改成功');
    },
  },
  {
    method: 'DELETE', pattern: /^product\/params\/temp\/delete\/(\d+)$/, run: (_q, d, id) => {
      d.templates = d.templates.filter((x) => x.template_id !== id);
      return ok(null, '删除成功');
    },
  },
  { method: 'GET', pattern: /^product\/guarantee\/lst$/, run: (q, d) => paged(q, d.guarantees.filter((g) => !q.query.keyword || g.template_name.includes(q.query.keyword))) },
  {
    method: 'POST', pattern: /^product\/guarantee\/create$/, run: (q, d) => {
      const g = guaranteeFrom(expectBody(q, 'json'));
      if (typeof g === 'string') return fail(400, g);
      d.guarantees.push({ guarantee_template_id: d.next++, create_time: now(), ...g });
      return ok(null, '添加成功');
    },
  },
  {
    method: 'POST', pattern: /^product\/guarantee\/update\/(\d+)$/, run: (q, d, id) => {
      const row = d.guarantees.find((x) => x.guarantee_template_id === id);
      if (!row) return fail(400, '模板不存在');
      const g = guaranteeFrom(expectBody(q, 'json'));
      if (typeof g === 'string') return fail(400, g);
      Object.assign(row, g);
      return ok(null, '修改成功');
    },
  },
  {
    method: 'POST', pattern: /^product\/guarantee\/(status|sort)\/(\d+)$/, run: (q, d) => {
      const [, what, idText] = /^\/api\/workbench\/product\/guarantee\/(status|sort)\/(\d+)$/.exec(q.path)!;
      const b = expectBody(q, 'json');
      const row = d.guarantees.find((x) => x.guarantee_template_id === Number(idText));
      if (!row) return fail(400, '模板不存在');
      const v = b[what];
      if (typeof v !== 'number') return fail(400, `${what} must be a number`);
      if (what === 'status') row.status = v ? 1 : 0;
      else row.sort = v;
      return ok(null);
    },
  },
  {
    method: 'DELETE', pattern: /^product\/guarantee\/delete\/(\d+)$/, run: (_q, d, id) => {
      d.guarantees = d.guarantees.filter((x) => x.guarantee_template_id !== id);
      return ok(null, '删除成功');
    },
  },
  {
    method: 'GET', pattern: /^product\/cdkey\/library\/lst$/, run: (q, d) => paged(q, d.libraries
      .filter((l) => (!q.query.name || l.name.includes(q.query.name)) && (!q.query.product_name || text(l.product?.store_name).includes(q.query.product_name)))
      .map((l) => libraryRow(l, d))),
  },
  {
    method: 'POST', pattern: /^product\/cdkey\/library\/create$/, run: (q, d) => {
      const b = expectBody(q, 'json');
      if (!text(b.name)) return fail(400, '请输入库名称');
      d.libraries.push({ id: d.next++, name: text(b.name), remark: text(b.remark), product: null, attrValue: null, create_time: now() });
      return ok(null);
    },
  },
  {
    method: 'POST', pattern: /^product\/cdkey\/library\/update\/(\d+)$/, run: (q, d, id) => {
      const b = expectBody(q, 'json');
      const l = d.libraries.find((x) => x.id === id);
      if (!l || !text(b.name)) return fail(400, '请输入库名称');
      Object.assign(l, { name: text(b.name), remark: text(b.remark) });
      return ok(null);
    },
  },
  {
    method: 'DELETE', pattern: /^product\/cdkey\/library\/delete\/(\d+)$/, run: (_q, d, id) => {
      const l = d.libraries.find((x) => x.id === id);
      if (!l || l.product) return fail(400, '已关联商品，无法删除');
      d.libraries = d.libraries.filter((x) => x !== l);
      return ok(null);
    },
  },
  {
    method: 'POST', pattern: /^product\/cdkey\/library\/import\/cdkey$/, run: (q, d) => {
      const parts = ((expectBody(q, 'multipart') as { parts?: MultipartPart[] }).parts ?? []);
      const file = parts.find((p) => p.name === 'file' && p.filename !== null);
      const lib = parts.find((p) => p.name === 'library_id');
      if (!file || !/\.xlsx?$/i.test(file.filename ?? '') || !lib) return fail(400, 'expected the parts file (.xlsx or .xls) and library_id');
      const libraryId = Number(lib.value ?? 0);
      if (!d.libraries.some((l) => l.id === libraryId)) return fail(400, '卡密库不存在');
      d.imports += 1;
      d.keys.push({ cdkey_id: d.next++, library_id: libraryId, key: `IMP-${d.imports}`, pwd: `PWD-${d.imports}`, status: 1, create_time: now() });
      return ok(null, '导入成功');
    },
  },
  {
    method: 'GET', pattern: /^product\/cdkey\/lst$/, run: (q, d) => {
      const lib = Number(q.query.library_id);
      if (!lib) return fail(400, 'library_id is required');
      const status = q.query.status;
      return paged(q, d.keys.filter((k) => k.library_id === lib && (status === undefined || String(k.status) === status)));
    },
  },
  {
    method: 'POST', pattern: /^product\/cdkey\/create$/, run: (q, d) => {
      const b = expectBody(q, 'json');
      const lib = num(b.library_id);
      if (!Array.isArray(b.cdkey) || b.cdkey.length === 0) return fail(400, 'cdkey must be a non-empty list');
      for (const c of b.cdkey as Rec[]) {
        if (!text(c?.key)) return fail(400, '请输入卡号');
        d.keys.push({ cdkey_id: d.next++, library_id: lib, key: text(c.key), pwd: text(c.pwd), status: 1, create_time: now() });
      }
      return ok(null);
    },
  },
  {
    method: 'POST', pattern: /^product\/cdkey\/update\/(\d+)$/, run: (q, d, id) => {
      const b = expectBody(q, 'json');
      const k = d.keys.find((x) => x.cdkey_id === id);
      if (!k || !text(b.key)) return fail(400, '请输入卡号');
      Object.assign(k, { key: text(b.key), pwd: text(b.pwd) });
      return ok(null);
    },
  },
  {
    method: 'DELETE', pattern: /^product\/cdkey\/batch_delete$/, run: (q, d) => {
      const b = expectBody(q, 'json');
      if (!Array.isArray(b.id) || b.id.length === 0) return fail(400, 'id must be a non-empty list');
      const ids = new Set((b.id as unknown[]).map(Number));
      d.keys = d.keys.filter((k) => !ids.has(k.cdkey_id));
      return ok(null);
    },
  },
  {
    method: 'DELETE', pattern: /^product\/cdkey\/delete\/(\d+)$/, run: (_q, d, id) => {
      d.keys = d.keys.filter((k) => k.cdkey_id !== id);
      return ok(null);
    },
  },
  {
    method: 'GET', pattern: /^product\/reply\/lst$/, run: (q, d) => {
      const { is_reply, keyword, nickname, date, product_id } = q.query;
      let from = '';
      let to = '';
      if (date !== undefined) {
        const m = /^(\d{4})\/(\d{2})\/(\d{2})-(\d{4})\/(\d{2})\/(\d{2})$/.exec(date);
        if (!m) return fail(400, 'date must be Y/M/D-Y/M/D');
        from = `${m[1]}-${m[2]}-${m[3]}`;
        to = `${m[4]}-${m[5]}-${m[6]}`;
      }
      return paged(q, d.reviews.filter((r) => (product_id === undefined || String(r.product_id) === product_id)
        && (is_reply === undefined || String(r.is_reply) === is_reply)
        && (!keyword || String(r.product_id) === keyword || text(r.product.store_name).includes(keyword))
        && (!nickname || r.nickname.includes(nickname))
        && (!from || (r.create_time.slice(0, 10) >= from && r.create_time.slice(0, 10) <= to))));
    },
  },
  {
    method: 'POST', pattern: /^product\/reply\/reply\/(\d+)$/, run: (q, d, id) => {
      const b = expectBody(q, 'json');
      const r = d.reviews.find((x) => x.reply_id === id);
      if (!r) return fail(400, '评价不存在');
      if (!text(b.content)) return fail(400, '请输入回复内容');
      r.merchant_reply_content = text(b.content);
      r.is_reply = 1;
      return ok(null);
    },
  },
];



const family = workbenchFamily(ROUTES, seed, (m): [number] => [Number(m[m.length - 1] ?? 0)]);

/** The handler of a catalogue call, or null when the path is not one of these families. */
export function catalogueRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  return family(state, authed, req);
}
