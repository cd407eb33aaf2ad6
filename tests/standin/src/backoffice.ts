// The back office's endpoint families (WorkbenchApi under /api/workbench/):
// product units, product labels and the operation log, with data per store.
// Strict about what the pages must send: `mer_id` in the query of every
// /api/workbench/ call, and each family's body encoding (these three take JSON).
// Refusals answer {status: 400, msg} as the REST server does.
//
// Seed data: store 101 has the units 件 and 箱, the label 新品 and three log
// entries; other stores start empty. POST /__standin/reset restores it.
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { now, idArg, paged, workbenchFamily, type Authed } from './perStore.ts';

type Rec = Record<string, unknown>;
export type BodyEncoding = 'json' | 'form' | 'flat' | 'multipart';

/** The body in the encoding the family expects; anything else is refused with 415. */
export function expectBody(req: Req, encoding: BodyEncoding): Rec {
  const type = (req.contentType ?? '').split(';')[0].trim().toLowerCase();
  const want = { json: 'application/json', form: 'application/x-www-form-urlencoded', flat: 'application/x-www-form-urlencoded', multipart: 'multipart/form-data' }[encoding];
  if (type !== want) throw new BadRequest(415, `expected a ${encoding} body, got "${req.contentType ?? ''}"`);
  if (encoding === 'json' && (typeof req.body !== 'object' || req.body === null || Array.isArray(req.body))) throw new BadRequest(400, 'expected a JSON object');
  const body = (req.body ?? {}) as Rec;
  if (encoding === 'flat' && Object.keys(body).some((k) => k.endsWith('[]'))) throw new BadRequest(400, 'flat bodies send lists as JSON text');
  return body;
}

export { queryStore } from './perStore.ts';

interface Unit { product_unit_id: number; value: string; sort: number }
interface Label { product_label_id: number; label_name: string; info: string; sort: number; is_show: number; create_time: string }
interface LogEntry { log_id: number; admin_id: number; admin_name: string; menu: { menu_name: string }; route: string; method: string; url: string; ip: string; create_time: string }
interface StoreData { units: Unit[]; labels: Label[]; log: LogEntry[]; next: number }

function seed(merId: number): StoreData {
  if (merId !== 101) return { units: [], labels: [], log: [], next: 1 };
  return {
    units: [{ product_unit_id: 1, value: '件', sort: 2 }, { product_unit_id: 2, value: '箱', sort: 1 }],
    labels: [{ product_label_id: 1, label_name: '新品', info: '本周上新', sort: 0, is_show: 1, create_time: '2024-05-01 10:20:33' }],
    log: [
      { log_id: 1, admin_id: 1, admin_name: 'alice', menu: { menu_name: '商品单位' }, route: 'product/unit/create', method: 'POST', url: '/api/workbench/product/unit/create', ip: '127.0.0.1', create_time: '2024-05-01 09:00:00' },
      { log_id: 2, admin_id: 2, admin_name: 'bob', menu: { menu_name: '商品标签' }, route: 'product/label/delete', method: 'DELETE', url: '/api/workbench/product/label/delete/3', ip: '127.0.0.2', create_time: '2024-05-02 11:00:00' },
      { log_id: 3, admin_id: 1, admin_name: 'alice', menu: { menu_name: '商品标签' }, route: 'product/label/create', method: 'POST', url: '/api/workbench/product/label/create', ip: '127.0.0.1', create_time: '2024-05-03 12:00:00' },
    ],
    next: 100,
  };
}

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v).trim());


type Route = { method: string; pattern: RegExp; run(req: Req, d: StoreData, id: number): Reply };

const ROUTES: Route[] = [
  { method: 'GET', pattern: /^product\/unit\/list$/, run: (req, d) => paged(req, d.units.filter((u) => !req.query.value || u.value.includes(req.query.value))) },
  {
    method: 'POST', pattern: /^product\/unit\/create$/, run: (req, d) => {
      const b = expectBody(req, 'json');
      const value = text(b.value);
      if (!value) return fail(400, '请输入单位名称');
      if (d.units.some((u) => u.value === value)) return fail(400, '单位名称已存在');
      d.units.push({ product_unit_id: d.next++, value, sort: Number(b.sort) || 0 });
      return ok(null, '添加成功');
    },
  },
  {
    method: 'POST', pattern: /^product\/unit\/update\/(\d+)$/, run: (req, d, id) => {
      const b = expectBody(req, 'json');
      const u = d.units.find((x) => x.product_unit_id === id);
      if (!u) return fail(400, '数据不存在');
      if (d.units.some((x) => x !== u && x.value === text(b.value))) return fail(400, '单位名称已存在');
      Object.assign(u, { value: text(b.value), sort: Number(b.sort) || 0 });
      return ok(null, '修改成功');
    },
  },
  {
    method: 'DELETE', pattern: /^product\/unit\/delete\/(\d+)$/, run: (_req, d, id) => {
      const before = d.units.length;
      d.units = d.units.filter((x) => x.product_unit_id !== id);
      return d.units.length < before ? ok(null, '删除成功') : fail(400, '数据不存在');
    },
  },
  { method: 'GET', pattern: /^product\/label\/lst$/, run: (req, d) => paged(req, d.labels) },
  {
    method: 'POST', pattern: /^product\/label\/create$/, run: (req, d) => {
      const b = expectBody(req, 'json');
      if (!text(b.label_name)) return fail(400, '请输入标签名称');
      d.labels.push({ product_label_id: d.next++, label_name: text(b.label_name), info: text(b.info), sort: Number(b.sort) || 0, is_show: Number(b.is_show) ? 1 : 0, create_time: now() });
      return ok(null);
    },
  },
  {
    method: 'POST', pattern: /^product\/label\/update\/(\d+)$/, run: (req, d, id) => {
      const b = expectBody(req, 'json');
      const l = d.labels.find((x) => x.product_label_id === id);
      if (!l) return fail(400, '数据不存在');
      Object.assign(l, { label_name: text(b.label_name), info: text(b.info), sort: Number(b.sort) || 0, is_show: Number(b.is_show) ? 1 : 0 });
      return ok(null);
    },
  },
  {
    method: 'POST', pattern: /^product\/label\/status\/(\d+)$/, run: (req, d, id) => {
      const b = expectBody(req, 'json');
      const l = d.labels.find((x) => x.product_label_id === id);
      if (!l) return fail(400, '数据不存在');
      if (b.status !== 0 && b.status !== 1) return fail(400, 'status must be 0 or 1');
      l.is_show = b.status;
      return ok(null);
    },
  },
  {
    method: 'DELETE', pattern: /^product\/label\/delete\/(\d+)$/, run: (_req, d, id) => {
      d.labels = d.labels.filter((x) => x.product_label_id !== id);
      return ok(null);
    },
  },
  {
    method: 'GET', pattern: /^admin\/log$/, run: (req, d) => {
      const { admin_id, method, date } = req.query;
      let from = '';
      let to = '';
      if (date !== undefined) {
        const m = /^(\d{4})\/(\d{2})\/(\d{2})-(\d{4})\/(\d{2})\/(\d{2})$/.exec(date);
        if (!m) return fail(400, 'date must be Y/M/D-Y/M/D');
        from = `${m[1]}-${m[2]}-${m[3]}`;
        to = `${m[4]}-${m[5]}-${m[6]}`;
      }
      return paged(req, d.log.filter((e) => (!admin_id || String(e.admin_id) === admin_id) && (!method || e.method === method)
        && (!from || (e.create_time.slice(0, 10) >= from && e.create_time.slice(0, 10) <= to))));
    },
  },
];


const family = workbenchFamily(ROUTES, seed, idArg);

/** The handler of a back-office call, or null when the path is not one of these families. */
export function backofficeRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  return family(state, authed, req);
}
