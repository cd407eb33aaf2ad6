// Notes (NotesApi under /api/work-points/note/) and the pages' picture upload
// (/api/upload/image/<field>). Note bodies are JSON; `tags` must be a list of
// texts. Every save is kept in `noteSaves(state)` in the order it came, so a
// flow can check that no edit was lost. Pictures: multipart with exactly one
// file part under the field the path names; the address is on this server.
//
// Seed data: the user alice (store 101) has two notes, 进货清单 (a plain-text
// body, as older notes hold) and 客户约定 (HTML, one tag), and one note in the
// trash; other users start empty. POST /__standin/reset restores it.
import { BadRequest, fail, ok, type Handler, type MultipartPart, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;

interface Note { id: number; owner: number; title: string; body: string; tags: string[]; status: 0 | 1; create_time: number; update_time: number }
export interface NoteSave { id: number | null; title: string; body: string; tags: string[] }
interface Book { notes: Note[]; saves: NoteSave[]; next: number }

const ALICE = 1001;
const T0 = 1717200000;

function seed(): Book {
  return {
    notes: [
      { id: 1, owner: ALICE, title: '进货清单', body: '矿泉水 20 箱\n\n纸巾 5 包', tags: [], status: 0, create_time: T0, update_time: T0 + 60 },
      { id: 2, owner: ALICE, title: '客户约定', body: '<p>王总周五来提货</p>', tags: ['客户'], status: 0, create_time: T0, update_time: T0 + 120 },
      { id: 3, owner: ALICE, title: '旧想法', body: '<p>已作废</p>', tags: [], status: 1, create_time: T0, update_time: T0 },
    ],
    saves: [],
    next: 100,
  };
}

const books = new WeakMap<StandinState, { book: Book }>();
function bookOf(state: StandinState): Book {
  let slot = books.get(state);
  if (!slot) {
    const made = { book: seed() };
    slot = made;
    books.set(state, made);
    state.onReset.push(() => void (made.book = seed()));
  }
  return slot.book;
}

/** The saves posted so far, oldest first. */
export const noteSaves = (state: StandinState): NoteSave[] => bookOf(state).saves;

const nowSec = () => Math.floor(Date.now() / 1000);
const view = ({ id, title, body, tags, create_time, update_time }: Note) => ({ id, title, body, tags, create_time, update_time });

function own(b: Book, body: Record<string, unknown>, uid: number): Note {
  if (typeof body.id !== 'number' || !Number.isInteger(body.id)) throw new BadRequest(400, 'id must be a number');
  const n = b.notes.find((x) => x.id === body.id && x.owner === uid);
  if (!n) throw new BadRequest(400, '笔记不存在');
  return n;
}

type Route = (req: Req, b: Book, uid: number) => Reply;
const ROUTES: Record<string, Route> = {
  'GET lst': (req, b, uid) => {
    const status = req.query.status;
    if (status !== '0' && status !== '1') return fail(400, 'status must be 0 or 1');
    return ok({ list: b.notes.filter((n) => n.owner === uid && n.status === Number(status)).sort((x, y) => y.update_time - x.update_time).map(view) });
  },
  'POST save': (req, b, uid) => {
    const body = expectBody(req, 'json');
    const { title, tags } = body;
    const text = body.body;
    if (typeof title !== 'string' || typeof text !== 'string') return fail(400, 'title and body must be texts');
    if (!Array.isArray(tags) || !tags.every((t) => typeof t === 'string')) return fail(400, 'tags must be a list of texts');
    if (new Set(tags).size !== tags.length) return fail(400, 'tags must not repeat');
    const t = nowSec();
    let n: Note;
    if (body.id === undefined) {
      n = { id: b.next++, owner: uid, title, body: text, tags: tags as string[], status: 0, create_time: t, update_time: t };
      b.notes.push(n);
    } else {
      n = own(b, body, uid);
      Object.assign(n, { title, body: text, tags, update_time: t });
    }
    b.saves.push({ id: body.id === undefined ? null : n.id, title, body: text, tags: tags as string[] });
    return ok({ id: n.id, update_time: t });
  },
  'POST trash': (req, b, uid) => { own(b, expectBody(req, 'json'), uid).status = 1; return ok(null); },
  'POST restore': (req, b, uid) => { own(b, expectBody(req, 'json'), uid).status = 0; return ok(null); },
  'POST destroy': (req, b, uid) => {
    const n = own(b, expectBody(req, 'json'), uid);
    b.notes = b.notes.filter((x) => x !== n);
    return ok(null);
  },
  'POST to_kb': (req, b, uid) => { own(b, expectBody(req, 'json'), uid); return ok({ msg: '已加入知识库索引' }); },
};

const NOTES = '/api/work-points/note/';
const UPLOAD = /^\/api\/upload\/image\/([A-Za-z0-9_]+)$/;

function uploadImage(req: Req, field: string): Reply {
  const body = expectBody(req, 'multipart') as { parts?: MultipartPart[] };
  const parts = body.parts ?? [];
  if (parts.length !== 1 || parts[0].name !== field || parts[0].filename === null) return fail(400, `expected exactly one file part "${field}"`);
  const host = req.headers.host ?? '127.0.0.1';
  return ok({ path: `http://${host}/standin-media/2.png` }, '上传成功');
}

export function notesRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  const up = req.method === 'POST' ? UPLOAD.exec(req.path) : null;
  if (up) return authed((q) => uploadImage(q, up[1]));
  if (!req.path.startsWith(NOTES)) return null;
  const run = ROUTES[`${req.method} ${req.path.slice(NOTES.length)}`];
  if (!run) return null;
  return authed((q, user) => run(q, bookOf(state), Number(user.record.uid) || 0));
}
