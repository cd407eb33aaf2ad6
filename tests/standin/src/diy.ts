// The page-designer family (WorkbenchApi under /api/workbench/diy/): the store's
// pages, the platform's template library, the home page and the mini-program
// code. Saves are flat form bodies (the component list and the background as
// JSON text) and must carry what the editor always sends; saved pages are kept.
//
// Seed data (store 101): 商户首页 (id 1, the home page, made in the designer, its
// components stored by position in the flat form), 节日活动页 (id 2) and a default
// page not made in the designer (id 3); two library templates (ids 901, 902).
// Other stores start with no pages. POST /__standin/reset restores it.
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import type { StandinState } from './state.ts';
import { type Authed, now, workbenchFamily } from './perStore.ts';
import { pagedRows, strictQuery } from './storeData.ts';

type Rec = Record<string, unknown>;

interface Page { id: number; name: string; title: string; value: unknown; type: number; is_diy: number; is_show: number; is_default: number; status: number; background: unknown; add_time: string; update_time: string }
interface StoreData { pages: Page[]; next: number }

const T0 = '2024-05-01 10:00:00';
const guide = { name: 'guide', cname: '辅助线', type: 2, num: 'id11', timestamp: 11, isHide: false };
const HOME_VALUE = {
  0: { name: 'store_head', cname: '头部组件', type: 0, num: 'id10', timestamp: 10, isHide: false, setUp: { tabVal: 0 } },
  1: { ...guide, setUp: { tabVal: 0 }, lineColor: { title: '线条颜色', color: [{ item: '#333333' }], default: [{ item: '#f5f5f5' }] } },
  2: { name: 'blankPage', cname: '辅助空白', type: 2, num: 'id12', timestamp: 12, isHide: false, configObj: { setUp: { tabVal: 0 }, heightConfig: { title: '组件高度', val: 30, min: 1 } } },
};

const page = (id: number, name: string, over: Partial<Page>): Page => ({
  id, name, title: name, value: [], type: 2, is_diy: 1, is_show: 1, is_default: 0, status: 0, background: { color: '#f5f5f5' }, add_time: T0, update_time: T0, ...over,
});

const LIBRARY: readonly Page[] = [
  page(901, '平台模板 · 餐饮', { is_default: 1, value: [{ ...guide, num: 'id90' }] }),
  page(902, '平台模板 · 零售', { is_default: 1, value: [] }),
];

function seed(merId: number): StoreData {
  if (merId !== 101) return { pages: [], next: 1 };
  return {
    pages: [
      page(1, '商户首页', { status: 1, value: HOME_VALUE }),
      page(2, '节日活动页', { value: [{ ...guide, num: 'id20', configObj: { setUp: { tabVal: 0 } } }] }),
      page(3, '默认首页', { is_diy: 0, value: [] }),
    ],
    next: 10,
  };
}

const row = (p: Page) => ({ id: p.id, name: p.name, status: p.status, is_diy: p.is_diy, is_default: p.is_default, add_time: p.add_time, update_time: p.update_time });

function jsonText(v: unknown, what: string): unknown {
  if (typeof v !== 'string') throw new BadRequest(400, `${what} must be JSON text`);
  try {
    return JSON.parse(v);
  } catch {
    throw new BadRequest(400, `${what} is not JSON text`);
  }
}

const SAVE_KEYS = ['name', 'title', 'value', 'type', 'is_diy', 'is_show', 'background'];

function readSave(req: Req): Partial<Page> | string {
  const b = expectBody(req, 'flat');
  for (const k of Object.keys(b)) if (!SAVE_KEYS.includes(k)) throw new BadRequest(400, `unknown field ${k}`);
  const name = String(b.name ?? '').trim();
  if (!name) return '请输入模板名称';
  if (name.length > 30) return '模板名称不能超过30个字';
  if (b.title !== b.name) throw new BadRequest(400, 'title must equal name');
  if (b.type !== '2' || b.is_diy !== '1') throw new BadRequest(400, 'type 2 and is_diy 1 are required');
  if (b.is_show !== undefined && b.is_show !== '0' && b.is_show !== '1') throw new BadRequest(400, 'is_show must be 0 or 1');
  const value = jsonText(b.value, 'value');
  if (!Array.isArray(value) || value.some((c) => typeof c !== 'object' || c === null || typeof (c as Rec).name !== 'string')) throw new BadRequest(400, 'value must be a list of components');
  const background = jsonText(b.background, 'background');
  if (typeof background !== 'object' || background === null || Array.isArray(background)) throw new BadRequest(400, 'background must be a record');
  return { name, title: name, value, background, ...(b.is_show !== undefined ? { is_show: Number(b.is_show) } : {}) };
}

const find = (d: StoreData, id: number) => d.pages.find((p) => p.id === id);
const detail = (p: Page) => ok({ id: p.id, name: p.name, title: p.title, value: p.value, is_show: p.is_show, background: p.background });

const ROUTES = [
  {
    method: 'GET', pattern: /^diy\/lst$/, run: (q: Req, d: StoreData) => {
      strictQuery(q, ['mer_id', 'page', 'limit', 'name'], { noEmpty: true });
      const name = q.query.name;
      return pagedRows(q, d.pages.filter((p) => !name || p.name.includes(name)).map(row), 60);
    },
  },
  {
    method: 'GET', pattern: /^diy\/default_lst$/, run: (q: Req) => {
      strictQuery(q, ['mer_id', 'page', 'limit']);
      return pagedRows(q, LIBRARY.map(row), 60);
    },
  },
  {
    method: 'GET', pattern: /^diy\/show$/, run: (_q: Req, d: StoreData) => {
      const home = d.pages.find((p) => p.status === 1);
      return home ? detail(home) : ok({ value: [] });
    },
  },
  {
    method: 'GET', pattern: /^diy\/detail\/(\d+)$/, run: (_q: Req, d: StoreData, id: number) => {
      const p = find(d, id) ?? LIBRARY.find((x) => x.id === id);
      return p ? detail(p) : fail(400, '模板不存在');
    },
  },
  {
    method: 'POST', pattern: /^diy\/create\/(\d+)$/, run: (q: Req, d: StoreData, id: number) => {
      const s = readSave(q);
      if (typeof s === 'string') return fail(400, s);
      if (id) {
        const p = find(d, id);
        if (!p) return fail(400, '模板不存在');
        Object.assign(p, s, { update_time: now() });
        return ok({ id }, '保存成功');
      }
      const made = page(d.next++, s.name!, { ...s, add_time: now(), update_time: now() });
      d.pages.push(made);
      return ok({ id: made.id }, '保存成功');
    },
  },
  {
    method: 'POST', pattern: /^diy\/status\/(\d+)$/, run: (q: Req, d: StoreData, id: number) => {
      if (q.body !== undefined && q.body !== null && Object.keys(q.body as Rec).length > 0) throw new BadRequest(400, 'status takes no body');
      const p = find(d, id);
      if (!p) return fail(400, '模板不存在');
      for (const x of d.pages) x.status = x.id === id ? 1 : 0;
      return ok(null, '设置成功');
    },
  },
  {
    method: 'GET', pattern: /^diy\/recovery\/(\d+)$/, run: (_q: Req, d: StoreData, id: number) => {
      const p = find(d, id);
      if (!p || p.is_diy) return fail(400, '该模板不能恢复');
      p.value = [];
      p.update_time = now();
      return ok(null, '恢复成功');
    },
  },
  {
    method: 'DELETE', pattern: /^diy\/delete\/(\d+)$/, run: (_q: Req, d: StoreData, id: number) => {
      const p = find(d, id);
      if (!p) return fail(400, '模板不存在');
      if (p.status === 1) return fail(400, '首页模板不能删除');
      d.pages = d.pages.filter((x) => x !== p);
      return ok(null, '删除成功');
    },
  },
  {
    method: 'GET', pattern: /^diy\/copy\/(\d+)$/, run: (_q: Req, d: StoreData, id: number) => {
      const p = find(d, id) ?? LIBRARY.find((x) => x.id === id);
      if (!p) return fail(400, '模板不存在');
      const name = p.is_default ? p.name : `${p.name} 副本`;
      d.pages.push(page(d.next++, name, { value: JSON.parse(JSON.stringify(p.value)), background: p.background, add_time: now(), update_time: now() }));
      return ok(null, '复制成功');
    },
  },
  {
    method: 'GET', pattern: /^diy\/review\/(\d+)$/, run: (_q: Req, d: StoreData, id: number) => {
      if (!find(d, id) && !LIBRARY.some((x) => x.id === id)) return fail(400, '模板不存在');
      const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160"><rect width="160" height="160" fill="#fff"/><rect x="20" y="20" width="120" height="120" fill="#222"/><text x="80" y="86" fill="#fff" font-size="14" text-anchor="middle">${id}</text></svg>`;
      return ok({ image: `data:image/svg+xml;base64,${Buffer.from(svg).toString('base64')}` });
    },
  },
];

const family = workbenchFamily(ROUTES as never, seed, (m): [number] => [Number(m[1] ?? 0)]);

/** The handler of a page-designer call, or null when the path is not one of these. */
export function diyRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  return family(state, authed, req);
}
