// The agent server's knowledge indexing: ingest and reindex cut a document's
// text into chunks and keep a revision of it; revisions lists a document's
// versions, newest first; rollback restores one (and keeps that as a revision).
// Bodies are JSON with an integer doc_id (or revision_id) and texts.
// Switch "kb.ingest": "fail" — ingest and reindex answer HTTP 503 with a
// `detail`, and the document is left as a draft without chunks.
import type { Handler, Req, Reply } from './http.ts';
import { cutChunks, kbBook, type KbBook } from './kb.ts';
import type { StandinState } from './state.ts';

const good = (data: unknown): Reply => ({ json: { status: 200, ok: true, data } });
const refuse = (message: string, status = 400): Reply => ({ status, json: { status, ok: false, message } });

const body = (req: Req): Record<string, unknown> | null =>
  req.contentType?.startsWith('application/json') && req.body && typeof req.body === 'object' && !Array.isArray(req.body)
    ? (req.body as Record<string, unknown>)
    : null;

const stamp = () => new Date().toISOString().slice(0, 16).replace('T', ' ');

function index(book: KbBook, docId: number, title: string, content: string, who: string, action: string, note = '') {
  const d = book.docs.find((x) => x.id === docId);
  if (!d) return false;
  book.chunks = book.chunks.filter((c) => c.doc_id !== docId);
  const chunks = cutChunks(book, docId, title, content);
  book.chunks.push(...chunks);
  Object.assign(d, { content, chunks: chunks.length, update: stamp() });
  book.revisions.unshift({ id: ++book.next, doc_id: docId, action, note, who, time: stamp(), title, content });
  return true;
}

export function kbAgentRoutes(state: StandinState) {
  const user = (req: Req) => (state.switches['auth.expired'] ? null : state.userByToken(req.token));
  const ingest = (action: string): Handler => (req) => {
    const u = user(req);
    if (!u) return { status: 401, json: { status: 401, ok: false, message: 'unauthorized' } };
    const b = body(req);
    if (!b || typeof b.doc_id !== 'number' || !Number.isInteger(b.doc_id) || typeof b.title !== 'string' || typeof b.content !== 'string') {
      return refuse('doc_id (integer), title and content (texts) are required');
    }
    const book = kbBook(state, u.record.uid);
    if (state.switches['kb.ingest'] === 'fail') {
      const d = book.docs.find((x) => x.id === b.doc_id);
      if (d) Object.assign(d, { status: '草稿', chunks: 0 });
      book.chunks = book.chunks.filter((c) => c.doc_id !== b.doc_id);
      return { status: 503, json: { status: 503, ok: false, detail: '向量服务暂不可用' } };
    }
    if (!index(book, b.doc_id, b.title, b.content, u.record.nickname ?? 'alice', action)) return refuse('文档不存在', 404);
    return good({ doc_id: b.doc_id, chunks: book.chunks.filter((c) => c.doc_id === b.doc_id).length });
  };
  const table: Record<string, Handler> = {
    'POST /v1/kb/ingest': ingest('update'),
    'POST /v1/kb/reindex': ingest('reindex'),
    'GET /v1/kb/revisions': (req) => {
      const u = user(req);
      if (!u) return { status: 401, json: { status: 401, ok: false, message: 'unauthorized' } };
      if (req.query.target_type !== 'doc' || !/^\d+$/.test(req.query.target_id ?? '')) return refuse('target_type doc and an integer target_id are required');
      const id = Number(req.query.target_id);
      return good({ list: kbBook(state, u.record.uid).revisions.filter((r) => r.doc_id === id) });
    },
    'POST /v1/kb/rollback': (req) => {
      const u = user(req);
      if (!u) return { status: 401, json: { status: 401, ok: false, message: 'unauthorized' } };
      const b = body(req);
      if (!b || typeof b.revision_id !== 'number' || !Number.isInteger(b.revision_id)) return refuse('revision_id must be an integer');
      const book = kbBook(state, u.record.uid);
      const r = book.revisions.find((x) => x.id === b.revision_id);
      if (!r) return refuse('版本不存在', 404);
      index(book, r.doc_id, r.title, r.content, u.record.nickname ?? 'alice', 'rollback', `回滚到 ${r.time} 的版本`);
      return good({ doc_id: r.doc_id });
    },
  };
  return (req: Req): Handler | null => table[`${req.method} ${req.path}`] ?? null;
}
