// The material library (WorkbenchApi under /api/workbench/attachment/): groups
// in two levels and pictures and videos, per store. Strict as the pages must be:
// `mer_id` in the query, flat form bodies (lists as JSON text) for every post
// and delete with a body, multipart with one `file` part for uploads. Keeps what
// is posted; items' addresses are on this server (/standin-media/), which serves a PNG.
//
// Seed data: store 101 has the groups 商品 (with the child 夏季) and 活动, four
// pictures and one video; other stores start empty. POST /__standin/reset
// restores it.
import { BadRequest, fail, ok, type Handler, type MultipartPart, type Req, type Reply } from './http.ts';
import { expectBody, queryStore } from './backoffice.ts';
import { encodePng } from './png.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { now, perStoreTable } from './perStore.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;

interface Group { attachment_category_id: number; attachment_category_name: string; pid: number }
interface Item { attachment_id: number; attachment_name: string; file: string; attachment_type: 1 | 2; attachment_category_id: number; create_time: string }
interface Library { groups: Group[]; items: Item[]; next: number }

const PREFIX = '/api/workbench/attachment/';
const MEDIA = '/standin-media/';

function seed(merId: number): Library {
  if (merId !== 101) return { groups: [], items: [], next: 1 };
  const pic = (id: number, name: string, group: number): Item => ({
    attachment_id: id, attachment_name: name, file: `${id}.png`, attachment_type: 1, attachment_category_id: group, create_time: `2024-05-0${id} 10:00:00`,
  });
  return {
    groups: [
      { attachment_category_id: 1, attachment_category_name: '商品', pid: 0 },
      { attachment_category_id: 2, attachment_category_name: '夏季', pid: 1 },
      { attachment_category_id: 3, attachment_category_name: '活动', pid: 0 },
    ],
    items: [
      pic(1, '主图', 1), pic(2, '详情图', 1), pic(3, '夏装', 2), pic(4, '海报', 0),
      { attachment_id: 5, attachment_name: '开箱', file: '5.mp4', attachment_type: 2, attachment_category_id: 0, create_time: '2024-05-06 10:00:00' },
    ],
    next: 100,
  };
}

const libraries = perStoreTable<Library>();

function libraryOf(state: StandinState, merId: number): Library {
  const all = libraries(state);
  let lib = all.get(merId);
  if (!lib) all.set(merId, (lib = seed(merId)));
  return lib;
}

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v).trim());

/** A flat body's `ids`: JSON text of a list of numbers. */
function idList(v: unknown): number[] {
  let list: unknown;
  try {
    list = JSON.parse(String(v ?? ''));
  } catch {
    throw new BadRequest(400, 'ids must be a JSON list');
  }
  if (!Array.isArray(list) || list.length === 0 || !list.every((x) => Number.isInteger(x))) throw new BadRequest(400, 'ids must be a JSON list of ids');
  return list as number[];
}

/** The one `file` part of an upload. */
function uploaded(req: Req): MultipartPart {
  const body = expectBody(req, 'multipart') as { parts?: MultipartPart[] };
  const files = (body.parts ?? []).filter((p) => p.name === 'file' && p.filename !== null);
  if (files.length !== 1 || (body.parts ?? []).length !== 1) throw new BadRequest(400, 'expected exactly one part "file"');
  return files[0];
}

function view(req: Req, it: Item) {
  const host = req.headers.host ?? '127.0.0.1';
  return { attachment_id: it.attachment_id, attachment_name: it.attachment_name, attachment_src: `http://${host}${MEDIA}${it.file}`, create_time: it.create_time };
}

type Route = { method: string; pattern: RegExp; run(req: Req, lib: Library, id: number): Reply };

const ROUTES: Route[] = [
  {
    method: 'GET', pattern: /^lst$/, run: (req, lib) => {
      const q = req.query;
      const type = Number(q.attachment_type ?? 1);
      const group = Number(q.attachment_category_id ?? 0);
      if (type !== 1 && type !== 2) return fail(400, 'attachment_type must be 1 or 2');
      const page = Math.max(1, Number(q.page) || 1);
      const limit = Math.max(1, Number(q.limit) || 20);
      const hit = lib.items
        .filter((i) => i.attachment_type === type && (!group || i.attachment_category_id === group) && (!q.attachment_name || i.attachment_name.includes(q.attachment_name)))
        .sort((a, b) => b.attachment_id - a.attachment_id);
      return ok({ list: hit.slice((page - 1) * limit, page * limit).map((i) => view(req, i)), count: hit.length });
    },
  },
  { method: 'GET', pattern: /^category\/formatLst$/, run: (_req, lib) => ok(lib.groups) },
  {
    method: 'POST', pattern: /^category\/create$/, run: (req, lib) => {
      const b = expectBody(req, 'flat');
      const name = text(b.attachment_category_name);
      const pid = Number(b.pid ?? 0);
      if (!name) return fail(400, '请输入分类名称');
      if (pid && !lib.groups.some((g) => g.attachment_category_id === pid && g.pid === 0)) return fail(400, '上级分类不存在');
      lib.groups.push({ attachment_category_id: lib.next++, attachment_category_name: name, pid });
      return ok(null, '添加成功');
    },
  },
  {
    method: 'POST', pattern: /^category\/update\/(\d+)$/, run: (req, lib, id) => {
      const b = expectBody(req, 'flat');
      const g = lib.groups.find((x) => x.attachment_category_id === id);
      if (!g) return fail(400, '分类不存在');
      if (!text(b.attachment_category_name)) return fail(400, '请输入分类名称');
      g.attachment_category_name = text(b.attachment_category_name);
      return ok(null, '修改成功');
    },
  },
  {
    method: 'DELETE', pattern: /^category\/delete\/(\d+)$/, run: (_req, lib, id) => {
      if (!lib.groups.some((g) => g.attachment_category_id === id)) return fail(400, '分类不存在');
      // The group and its children go; their items stay, ungrouped.
      const gone = new Set([id, ...lib.groups.filter((g) => g.pid === id).map((g) => g.attachment_category_id)]);
      lib.groups = lib.groups.filter((g) => !gone.has(g.attachment_category_id));
      for (const it of lib.items) if (gone.has(it.attachment_category_id)) it.attachment_category_id = 0;
      return ok(null, '删除成功');
    },
  },
  {
    method: 'POST', pattern: /^upload\/image\/(\d+)\/file$/, run: (req, lib, group) => {
      const part = uploaded(req);
      if (!(part.type ?? '').startsWith('image/')) return fail(400, '请上传图片');
      const id = lib.next++;
      lib.items.push({ attachment_id: id, attachment_name: part.filename || `${id}.png`, file: `${id}.png`, attachment_type: 1, attachment_category_id: group, create_time: now() });
      return ok({ src: view(req, lib.items[lib.items.length - 1]).attachment_src });
    },
  },
  {
    method: 'POST', pattern: /^upload\/video$/, run: (req, lib) => {
      const part = uploaded(req);
      if (!/\.(mp4|mov)$/i.test(part.filename ?? '')) return fail(400, '仅支持 mp4 / mov 视频');
      const id = lib.next++;
      lib.items.push({ attachment_id: id, attachment_name: part.filename!, file: `${id}.mp4`, attachment_type: 2, attachment_category_id: 0, create_time: now() });
      return ok({ src: view(req, lib.items[lib.items.length - 1]).attachment_src });
    },
  },
  {
    method: 'POST', pattern: /^update\/(\d+)$/, run: (req, lib, id) => {
      const b = expectBody(req, 'flat');
      const it = lib.items.find((x) => x.attachment_id === id);
      if (!it) return fail(400, '素材不存在');
      if (!text(b.attachment_name)) return fail(400, '请先输入图片名称');
      it.attachment_name = text(b.attachment_name);
      return ok(null, '修改成功');
    },
  },
  {
    method: 'POST', pattern: /^category$/, run: (req, lib) => {
      const b = expectBody(req, 'flat');
      const ids = idList(b.ids);
      const group = Number(b.attachment_category_id);
      if (!Number.isInteger(group) || (group !== 0 && !lib.groups.some((g) => g.attachment_category_id === group))) return fail(400, '分类不存在');
      for (const it of lib.items) if (ids.includes(it.attachment_id)) it.attachment_category_id = group;
      return ok(null, '移动成功');
    },
  },
  {
    method: 'DELETE', pattern: /^delete$/, run: (req, lib) => {
      const ids = idList(expectBody(req, 'flat').ids);
      lib.items = lib.items.filter((it) => !ids.includes(it.attachment_id));
      return ok(null, '删除成功');
    },
  },
];

// One small picture for every stored item (a video's address serves it too: the
// stand-in has no video bytes, the pages only need an address ending in .mp4).
const PICTURE = encodePng(48, 48, (x, y) => ((x >> 3) + (y >> 3)) % 2 ? [47, 107, 255, 255] : [238, 244, 255, 255]);

/** The handler of a material-library call or of a stored item's picture, or null. */
export function attachmentRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  if (req.method === 'GET' && req.path.startsWith(MEDIA)) {
    return () => ({ type: 'image/png', stream: async (res) => void res.write(PICTURE) });
  }
  if (!req.path.startsWith(PREFIX)) return null;
  const tail = req.path.slice(PREFIX.length);
  for (const r of ROUTES) {
    const m = r.method === req.method ? r.pattern.exec(tail) : null;
    if (!m) continue;
    return authed((q) => r.run(q, libraryOf(state, queryStore(q)), Number(m[1] ?? 0)));
  }
  return null;
}
