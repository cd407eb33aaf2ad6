// The cloud drive (DriveApi under /api/work/drive/): the store space shared by
// the store's staff and each user's own space, top level only. Strict about the
// encodings: JSON bodies for folder, rename, delete and share; multipart with the
// field parts `space` and `parent_id` and one `file` part for uploads. Keeps what
// is posted; deleted items leave the lists (the recycle bin is not served).
//
// Seed data: the store space (store 101) holds a folder, two pictures (one with
// an upper-case extension), a video and a document, and the summary cards;
// every user's own space starts empty. POST /__standin/reset restores it.
import { BadRequest, fail, ok, type Handler, type MultipartPart, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;

interface Item { id: number; space: string; owner: number; name: string; node_type: 0 | 1; ext: string; size: number; file: string; created_at: string }
interface Drive { items: Item[]; next: number }

const PREFIX = '/api/work/drive/';
const MEDIA = '/standin-media/';
const STORE_OWNER = 0;

function seed(): Drive {
  const at = (d: number) => `2024-06-0${d} 09:00:00`;
  const it = (id: number, name: string, node_type: 0 | 1, ext: string, size: number, file: string, owner = 1001): Item =>
    ({ id, space: 'm', owner, name, node_type, ext, size, file, created_at: at(id) });
  return {
    items: [
      it(1, '活动素材', 0, '', 0, '', STORE_OWNER),
      it(2, '主图.png', 1, 'png', 20480, '2.png'),
      it(3, '海报.PNG', 1, 'PNG', 40960, '3.png', 1002),
      it(4, '开箱.mp4', 1, 'mp4', 3 * 1024 * 1024, '5.mp4'),
      it(5, '价目表.xlsx', 1, 'xlsx', 9000, ''),
    ],
    next: 100,
  };
}

const drives = new WeakMap<StandinState, { drive: Drive }>();
function driveOf(state: StandinState): Drive {
  let slot = drives.get(state);
  if (!slot) {
    const made = { drive: seed() };
    slot = made;
    drives.set(state, made);
    state.onReset.push(() => void (made.drive = seed()));
  }
  return slot.drive;
}

const now = () => new Date().toISOString().replace('T', ' ').slice(0, 19);

function spaceOf(v: unknown): 'm' | 'u' {
  if (v !== 'm' && v !== 'u') throw new BadRequest(400, 'space must be "m" or "u"');
  return v;
}

/** Items of a space as the user sees them: the store space is shared, "my space" is the user's own. */
const visible = (d: Drive, space: 'm' | 'u', uid: number) => d.items.filter((i) => i.space === space && (space === 'm' || i.owner === uid));

function view(req: Req, it: Item) {
  const host = req.headers.host ?? '127.0.0.1';
  return {
    id: it.id, name: it.name, node_type: it.node_type, ext: it.ext, size: it.size, owner_uid: it.owner, tag_ids: '', created_at: it.created_at,
    src: it.file ? `http://${host}${MEDIA}${it.file}` : '',
  };
}

function findItem(d: Drive, body: Record<string, unknown>, uid: number): Item {
  const id = body.id;
  if (typeof id !== 'number' || !Number.isInteger(id)) throw new BadRequest(400, 'id must be a number');
  const it = d.items.find((i) => i.id === id && (i.space === 'm' || i.owner === uid));
  if (!it) throw new BadRequest(400, '文件不存在');
  return it;
}

function field(parts: MultipartPart[], name: string): string {
  const p = parts.filter((x) => x.name === name && x.filename === null);
  if (p.length !== 1) throw new BadRequest(400, `expected one field part "${name}"`);
  return p[0].value ?? '';
}

type Route = (req: Req, d: Drive, uid: number) => Reply;
const ROUTES: Record<string, Route> = {
  'GET workspace': (req, d) => {
    const space = spaceOf(req.query.space);
    if (space === 'u') return ok({ cards: [] });
    const files = visible(d, 'm', 0).filter((i) => i.node_type === 1).length;
    return ok({ cards: [
      { key: 'product', title: '商品资料', count: 12, sub: `文件 ${files} 个` },
      { key: 'note', title: '笔记', count: 0, sub: '' },
      { key: 'kb', title: '知识库', count: 36, sub: '3 个文档' },
    ] });
  },
  'GET items': (req, d, uid) => {
    const space = spaceOf(req.query.space);
    if (req.query.parent_id !== '0') return fail(400, 'parent_id must be 0');
    const kw = (req.query.kw ?? '').trim();
    return ok(visible(d, space, uid).filter((i) => !kw || i.name.includes(kw)).sort((a, b) => a.node_type - b.node_type || b.id - a.id).map((i) => view(req, i)));
  },
  'POST folder': (req, d, uid) => {
    const b = expectBody(req, 'json');
    const space = spaceOf(b.space);
    if (b.parent_id !== 0) return fail(400, 'parent_id must be 0');
    if (typeof b.name !== 'string') return fail(400, 'name must be a text');
    d.items.push({ id: d.next++, space, owner: uid, name: b.name || '新建文件夹', node_type: 0, ext: '', size: 0, file: '', created_at: now() });
    return ok(null, '创建成功');
  },
  'POST item/rename': (req, d, uid) => {
    const b = expectBody(req, 'json');
    const it = findItem(d, b, uid);
    if (typeof b.name !== 'string' || !b.name.trim()) return fail(400, '请输入名称');
    it.name = b.name;
    return ok(null);
  },
  'POST item/delete': (req, d, uid) => {
    const it = findItem(d, expectBody(req, 'json'), uid);
    d.items = d.items.filter((i) => i !== it);
    return ok(null);
  },
  'POST item/share': (req, d, uid) => {
    const b = expectBody(req, 'json');
    const it = findItem(d, b, uid);
    if (b.expire_hours !== 24) return fail(400, 'expire_hours must be 24');
    return ok({ url: `http://${req.headers.host ?? '127.0.0.1'}/s/${it.id}` });
  },
  'POST upload': (req, d, uid) => {
    const body = expectBody(req, 'multipart') as { parts?: MultipartPart[] };
    const parts = body.parts ?? [];
    const space = spaceOf(field(parts, 'space'));
    if (field(parts, 'parent_id') !== '0') return fail(400, 'parent_id must be "0"');
    const files = parts.filter((p) => p.name === 'file' && p.filename !== null);
    if (files.length !== 1 || parts.length !== 3) return fail(400, 'expected the parts space, parent_id and one file');
    const name = files[0].filename ?? '';
    const ext = name.includes('.') ? name.slice(name.lastIndexOf('.') + 1) : '';
    d.items.push({ id: d.next++, space, owner: uid, name, node_type: 1, ext, size: files[0].size, file: '2.png', created_at: now() });
    return ok(null, '上传成功');
  },
};

export function driveRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  if (!req.path.startsWith(PREFIX)) return null;
  const run = ROUTES[`${req.method} ${req.path.slice(PREFIX.length)}`];
  if (!run) return null;
  return authed((q, user) => run(q, driveOf(state), Number(user.record.uid) || 0));
}
