// The knowledge base of the REST server: spaces (kb_space), documents with their
// chunks, the retrieval test and analytics (kb_manage), and rules (kb_qa); and
// which store may retrieve which knowledge. Bodies are JSON; ids are integers,
// a document's status one of its four words. The agent server's indexing and
// versions (kbAgent.ts) work on the same book.
//
// Seed data: alice (stores 101 and 102) has two spaces, 店铺知识库 with three
// documents and two rules, and 售后知识库 with one document that is also named
// 常见物流异常处理 SOP; store 101 may retrieve the first document and the first
// rule. Other users start empty. POST /__standin/reset restores it.
import { BadRequest, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { workFixture } from './workbenchFixtures.ts';
import { perStore } from './storeData.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;
type Rec = Record<string, unknown>;

export const DOC_STATUSES = ['已索引', '待审核', '草稿', '已停用'];
export interface KbDoc {
  id: number; kb_id: number; name: string; source: string; update: string; chunks: number; status: string;
  tags: string; review: string; scope: string; content: string;
}
export interface KbChunk { id: number; doc_id: number; title: string; content: string; status: number }
export interface KbRevision { id: number; doc_id: number; action: string; note: string; who: string; time: string; title: string; content: string }
export interface KbRule {
  id: number; kb_id: number; question: string; answer: string; similar_list: string[]; status: number; hit_count: number;
  refuse_transfer: number; action_code: string; mer_id: number;
}
export interface KnowledgeItem { kb_id: number; doc_id: number; qa_id: number }
export interface KbBook {
  spaces: Array<{ id: number; name: string }>;
  docs: KbDoc[]; chunks: KbChunk[]; revisions: KbRevision[]; rules: KbRule[];
  shopKnowledge: Record<number, KnowledgeItem[]>;
  next: number;
}

const ALICE = 1001;
const T = '2024-05-20 10:00';

/** Cuts a text into chunks at blank lines (at most 200 characters each). */
export function cutChunks(book: KbBook, docId: number, title: string, content: string): KbChunk[] {
  const parts = content.split(/\n\s*\n/).flatMap((p) => p.trim().match(/[\s\S]{1,200}/g) ?? []).filter((p) => p.trim() !== '');
  return parts.map((p, i) => ({ id: ++book.next, doc_id: docId, title: i === 0 ? title : '', content: p, status: 1 }));
}

function seed(uid: number): KbBook {
  if (uid !== ALICE) return { spaces: [], docs: [], chunks: [], revisions: [], rules: [], shopKnowledge: {}, next: 1000 };
  const doc = (id: number, kb_id: number, name: string, status: string, content: string, source = '手册上传'): KbDoc => ({
    id, kb_id, name, source, update: T, chunks: 0, status, tags: '', review: '已通过', scope: '', content,
  });
  const book: KbBook = {
    spaces: [{ id: 1, name: '店铺知识库' }, { id: 2, name: '售后知识库' }],
    docs: [
      doc(11, 1, '常见物流异常处理 SOP', '已索引', '快递超过 3 天未更新：先查单号，再联系快递公司。\n\n包裹破损：请顾客拍照，补发或退款。'),
      doc(12, 1, '会员积分规则', '已索引', '每消费 1 元得 1 积分，100 积分抵 1 元。', '飞书导入'),
      doc(13, 1, '新品上架说明', '待审核', ''),
      doc(21, 2, '常见物流异常处理 SOP', '已索引', '售后版：破损件 48 小时内登记。'),
    ],
    chunks: [], revisions: [],
    rules: [
      { id: 31, kb_id: 1, question: '西门塘店 / 靓仔盐焗鸡35只', answer: '已为您登记西门塘店盐焗鸡 35 只。', similar_list: ['西门塘', '盐焗鸡'], status: 1, hit_count: 6, refuse_transfer: 0, action_code: 'open_order', mer_id: 101 },
      { id: 32, kb_id: 1, question: '投诉', answer: '非常抱歉，马上为您转接人工。', similar_list: [], status: 1, hit_count: 2, refuse_transfer: 1, action_code: '', mer_id: 0 },
    ],
    shopKnowledge: { 101: [{ kb_id: 1, doc_id: 11, qa_id: 0 }, { kb_id: 1, doc_id: 0, qa_id: 31 }] },
    next: 1000,
  };
  for (const d of book.docs) {
    if (!d.content) continue;
    const c = cutChunks(book, d.id, d.name, d.content);
    book.chunks.push(...c);
    d.chunks = c.length;
    book.revisions.push({ id: ++book.next, doc_id: d.id, action: 'create', note: '', who: 'alice', time: T, title: d.name, content: d.content });
  }
  return book;
}

/** Per user: made from the seed on first use, dropped on reset. */
export const kbBook = perStore<KbBook>(seed);

const int = (v: unknown, name: string): number => {
  const n = typeof v === 'string' && /^-?\d+$/.test(v) ? Number(v) : v;
  if (typeof n !== 'number' || !Number.isInteger(n)) throw new BadRequest(400, `${name} must be an integer`);
  return n;
};
const text = (v: unknown, name: string): string => {
  if (typeof v !== 'string') throw new BadRequest(400, `${name} must be a text`);
  return v;
};
const now = () => new Date().toISOString().slice(0, 16).replace('T', ' ');

export function kbRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  if (!req.path.startsWith('/api/agent/kb_')) return null;
  const key = `${req.method} ${req.path}`;
  const space = (b: KbBook, v: unknown) => {
    const id = int(v, 'kb_id');
    if (!b.spaces.some((s) => s.id === id)) throw new BadRequest(404, '知识库不存在');
    return id;
  };
  const storesOf = (uid: number) => workFixture(uid).own;
  const namesFor = (b: KbBook, uid: number, pick: (i: KnowledgeItem) => number) => {
    const out: Record<string, string[]> = {};
    for (const s of storesOf(uid)) {
      for (const i of b.shopKnowledge[s.mer_id] ?? []) {
        const id = pick(i);
        if (id > 0) (out[id] ??= []).push(s.mer_name);
      }
    }
    return out;
  };
  const routes: Record<string, (b: KbBook, u: FixtureUser) => Reply> = {
    'GET /api/agent/kb_space/lst': (b) => ok({ list: b.spaces, count: b.spaces.length }),
    'GET /api/agent/kb_space/doc_shops': (b, u) => {
      space(b, req.query.kb_id);
      return ok({ map: namesFor(b, u.record.uid, (i) => (i.qa_id > 0 ? 0 : i.doc_id)), qa_map: namesFor(b, u.record.uid, (i) => i.qa_id) });
    },
    'GET /api/agent/kb_space/kb_catalog': (b) => {
      const kb = space(b, req.query.kb_id);
      return ok({ list: [
        ...b.docs.filter((d) => d.kb_id === kb).map((d) => ({ id: d.id, name: d.name, type: 'doc' })),
        ...b.rules.filter((r) => r.kb_id === kb).map((r) => ({ id: r.id, name: r.question, type: 'qa' })),
      ] });
    },
    'GET /api/agent/kb_space/shops': (b, u) => {
      space(b, req.query.kb_id);
      return ok({ list: storesOf(u.record.uid).map(({ mer_id, mer_name, mer_avatar }) => ({ mer_id, mer_name, mer_avatar })) });
    },
    'GET /api/agent/kb_space/shop_knowledge': (b, u) => {
      const mer = int(req.query.mer_id, 'mer_id');
      if (!storesOf(u.record.uid).some((s) => s.mer_id === mer)) throw new BadRequest(403, '无权访问该店铺');
      return ok({ items: b.shopKnowledge[mer] ?? [] });
    },
    'POST /api/agent/kb_space/shop_knowledge_save': (b, u) => {
      const body = expectBody(req, 'json');
      const mer = int(body.mer_id, 'mer_id');
      if (!storesOf(u.record.uid).some((s) => s.mer_id === mer)) throw new BadRequest(403, '无权访问该店铺');
      if (!Array.isArray(body.items)) throw new BadRequest(400, 'items must be a list');
      b.shopKnowledge[mer] = body.items.map((x) => {
        const i = (x ?? {}) as Rec;
        return { kb_id: space(b, i.kb_id), doc_id: int(i.doc_id, 'doc_id'), qa_id: int(i.qa_id, 'qa_id') };
      });
      return ok({ count: b.shopKnowledge[mer].length });
    },
    'GET /api/agent/kb_manage/doc_list': (b) => {
      const kb = space(b, req.query.kb_id);
      const list = b.docs.filter((d) => d.kb_id === kb).map(({ content: _c, ...d }) => d);
      return ok({ list, count: list.length });
    },
    'GET /api/agent/kb_manage/doc_detail': (b) => {
      const kb = space(b, req.query.kb_id);
      const d = b.docs.find((x) => x.kb_id === kb && x.id === int(req.query.id, 'id'));
      if (!d) throw new BadRequest(404, '文档不存在');
      return ok({ doc: d, chunks: b.chunks.filter((c) => c.doc_id === d.id) });
    },
    'POST /api/agent/kb_manage/doc_save': (b) => {
      const body = expectBody(req, 'json');
      const kb = space(b, body.kb_id);
      const name = text(body.name, 'name').trim();
      if (!name) throw new BadRequest(400, '请填写文档标题');
      const status = text(body.status, 'status');
      if (!DOC_STATUSES.includes(status)) throw new BadRequest(400, 'unknown status');
      const fields = {
        name, status, source: body.source === undefined ? undefined : text(body.source, 'source'),
        tags: body.tags === undefined ? undefined : text(body.tags, 'tags'), review: body.review === undefined ? undefined : text(body.review, 'review'),
        scope: body.scope === undefined ? undefined : text(body.scope, 'scope'),
      };
      // A save replaces the record: a field left out is lost, as on the real server.
      if (body.id !== undefined) {
        const d = b.docs.find((x) => x.kb_id === kb && x.id === int(body.id, 'id'));
        if (!d) throw new BadRequest(404, '文档不存在');
        Object.assign(d, { source: '', tags: '', review: '', scope: '' }, Object.fromEntries(Object.entries(fields).filter(([, v]) => v !== undefined)), { update: now() });
        return ok({ id: d.id });
      }
      const d: KbDoc = { id: ++b.next, kb_id: kb, name, source: fields.source ?? '', update: now(), chunks: 0, status, tags: fields.tags ?? '', review: fields.review ?? '', scope: fields.scope ?? '', content: '' };
      b.docs.push(d);
      return ok({ id: d.id });
    },
    'POST /api/agent/kb_manage/doc_delete': (b) => {
      const body = expectBody(req, 'json');
      const kb = space(b, body.kb_id);
      const id = int(body.id, 'id');
      const before = b.docs.length;
      b.docs = b.docs.filter((d) => !(d.kb_id === kb && d.id === id));
      if (b.docs.length === before) throw new BadRequest(404, '文档不存在');
      b.chunks = b.chunks.filter((c) => c.doc_id !== id);
      return ok({});
    },
    'POST /api/agent/kb_manage/test': (b) => {
      const body = expectBody(req, 'json');
      const kb = space(b, body.kb_id);
      const q = text(body.query, 'query').trim();
      const topK = int(body.top_k, 'top_k');
      const grams = new Set(Array.from({ length: Math.max(0, q.length - 1) }, (_, i) => q.slice(i, i + 2)));
      const score = (t: string) => (grams.size ? [...grams].filter((g) => t.includes(g)).length / grams.size : 0);
      const docIds = new Set(b.docs.filter((d) => d.kb_id === kb && d.status !== '已停用').map((d) => d.id));
      const hits = [
        ...b.chunks.filter((c) => docIds.has(c.doc_id)).map((c) => ({ id: c.id, title: c.title || b.docs.find((d) => d.id === c.doc_id)?.name || '', content: c.content, score: score(c.content), kind: 'doc', doc_id: c.doc_id })),
        ...b.rules.filter((r) => r.kb_id === kb && r.status === 1).map((r) => ({ id: r.id, title: r.question, content: r.answer, score: score([r.question, ...r.similar_list].join(' ')), kind: 'qa', doc_id: -1 })),
      ].filter((h) => h.score > 0).sort((x, y) => y.score - x.score).slice(0, topK);
      return ok({ hits });
    },
    'GET /api/agent/kb_manage/analytics': () => {
      int(req.query.days, 'days');
      return ok({
        total: 120, hit: 90, hit_rate: 75, resolve_rate: 68, transfer: 20,
        channels: [{ channel: '微信', rate: 80 }, { channel: '小程序', rate: 62 }],
        miss_top: [{ question: '可以开发票吗', count: 7 }, { question: '周末发货吗', count: 4 }],
      });
    },
    'GET /api/agent/kb_qa/lst': (b) => {
      const kb = req.query.kb_id === undefined ? null : space(b, req.query.kb_id);
      const list = b.rules.filter((r) => kb === null || r.kb_id === kb);
      return ok({ list, count: list.length });
    },
    'POST /api/agent/kb_qa/save': (b) => {
      const body = expectBody(req, 'json');
      const kb = space(b, body.kb_id);
      const question = text(body.question, 'question').trim();
      if (!question) throw new BadRequest(400, '请填写问题');
      if (!Array.isArray(body.similar) || body.similar.some((s) => typeof s !== 'string')) throw new BadRequest(400, 'similar must be a list of texts');
      const flag = (v: unknown, n: string) => { const x = int(v, n); if (x !== 0 && x !== 1) throw new BadRequest(400, `${n} is 0 or 1`); return x; };
      const fields = {
        kb_id: kb, question, answer: text(body.answer, 'answer'), similar_list: body.similar as string[], status: flag(body.status, 'status'),
        action_code: text(body.action_code, 'action_code'), mer_id: int(body.mer_id, 'mer_id'), refuse_transfer: flag(body.refuse_transfer, 'refuse_transfer'),
      };
      if (body.id !== undefined) {
        const r = b.rules.find((x) => x.id === int(body.id, 'id'));
        if (!r) throw new BadRequest(404, '规则不存在');
        Object.assign(r, fields);
        return ok({ id: r.id });
      }
      const r: KbRule = { id: ++b.next, hit_count: 0, ...fields };
      b.rules.push(r);
      return ok({ id: r.id });
    },
    'POST /api/agent/kb_qa/delete': (b) => {
      const body = expectBody(req, 'json');
      space(b, body.kb_id);
      const id = int(body.id, 'id');
      if (!b.rules.some((r) => r.id === id)) throw new BadRequest(404, '规则不存在');
      b.rules = b.rules.filter((r) => r.id !== id);
      return ok({});
    },
  };
  const r = routes[key];
  return r ? authed((rq, u) => r(kbBook(state, u.record.uid), u)) : null;
}
