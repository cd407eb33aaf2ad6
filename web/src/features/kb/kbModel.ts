// The knowledge base's rules as plain functions: reading the server's documents,
// rules, revisions and hits; the document figures and paging; similar questions;
// the store-knowledge selection keys. No requests here.
import { isRecord } from '../../core/json';

type Json = Record<string, unknown>;

export const DOC_PAGE_SIZE = 8;
export const CHANNEL_COLOURS = ['#3b82f6', '#f59e0b', '#ef4444', '#22c55e', '#9ca3af', '#8b5cf6', '#01cba9'];

export const num = (v: unknown, fallback = 0): number => {
  const n = typeof v === 'number' ? v : typeof v === 'string' && v.trim() !== '' ? Number(v) : NaN;
  return Number.isFinite(n) ? n : fallback;
};
export const str = (v: unknown): string => (v === undefined || v === null ? '' : String(v));
export const listOf = (r: unknown, key = 'list'): Json[] => (isRecord(r) && Array.isArray(r[key]) ? (r[key] as unknown[]).filter(isRecord) : []);

export type DocStatus = '已索引' | '待审核' | '草稿' | '已停用';
export interface KbDoc {
  id: number; name: string; source: string; update: string; chunks: number; status: string;
  tags: string; review: string; scope: string; content: string;
}
export interface KbChunk { id: number; title: string; content: string; status: number }
export interface KbRevision { id: number; action: string; note: string; who: string; time: string; title: string; content: string }
export interface KbRule {
  id: number; question: string; answer: string; similar: string[]; status: '已启用' | '已停用';
  hit7d: number; refuseTransfer: boolean; actionCode: string; merId: number;
}
export interface KbHit { id: number; title: string; content: string; score: number; kind: string; doc_id: number }

export function parseDoc(d: Json): KbDoc {
  return {
    id: num(d.id), name: str(d.name), source: str(d.source), update: str(d.update), chunks: num(d.chunks), status: str(d.status),
    tags: str(d.tags), review: str(d.review), scope: str(d.scope), content: str(d.content),
  };
}
export const parseChunk = (c: Json): KbChunk => ({ id: num(c.id), title: str(c.title), content: str(c.content), status: num(c.status) });
export const parseRevision = (r: Json): KbRevision => ({
  id: num(r.id), action: str(r.action), note: str(r.note), who: str(r.who), time: str(r.time), title: str(r.title), content: str(r.content),
});
export function parseRule(r: Json): KbRule {
  return {
    id: num(r.id), question: str(r.question), answer: str(r.answer),
    similar: Array.isArray(r.similar_list) ? r.similar_list.map(str).filter((s) => s !== '') : [],
    status: num(r.status) === 1 ? '已启用' : '已停用', hit7d: num(r.hit_count), refuseTransfer: num(r.refuse_transfer) === 1,
    actionCode: str(r.action_code), merId: num(r.mer_id),
  };
}
export const parseHit = (h: Json): KbHit => ({
  id: num(h.id), title: str(h.title), content: str(h.content), score: num(h.score), kind: str(h.kind), doc_id: num(h.doc_id),
});

/** CSS class of a document's or rule's status word. */
export function statusTone(status: string): 'ok' | 'warn' | 'draft' | 'off' {
  if (status === '已索引' || status === '已启用') return 'ok';
  if (status === '待审核') return 'warn';
  if (status === '草稿') return 'draft';
  return 'off';
}

/** Labels of the revisions in the order received: the first row gets the highest number. */
export const revisionLabel = (count: number, position: number) => `v${count - position}`;
export const revisionNote = (r: KbRevision) => r.note || (r.action === 'create' ? '初始版本' : '内容更新');

/** The similar questions typed in one line: split at "，" or ",", trimmed, blanks dropped. */
export const splitSimilar = (text: string): string[] => text.split(/[，,]/).map((s) => s.trim()).filter((s) => s !== '');

export interface DocFigures { total: number; enabled: number; disabled: number; indexed: number; pending: number; chunks: number; stores: number }
export function docFigures(docs: KbDoc[], shops: Record<string, string[]>): DocFigures {
  const disabled = docs.filter((d) => d.status === '已停用').length;
  return {
    total: docs.length, enabled: docs.length - disabled, disabled,
    indexed: docs.filter((d) => d.status === '已索引').length, pending: docs.filter((d) => d.status === '待审核').length,
    chunks: docs.reduce((s, d) => s + d.chunks, 0), stores: new Set(Object.values(shops).flat()).size,
  };
}

export interface DocPage<T> { rows: T[]; page: number; pages: number; footer: string }
/** One page of the documents (a page past the end shows the last one). */
export function docPage<T>(docs: T[], page: number, size = DOC_PAGE_SIZE): DocPage<T> {
  const pages = Math.max(1, Math.ceil(docs.length / size));
  const p = Math.min(Math.max(1, page), pages);
  return { rows: docs.slice((p - 1) * size, p * size), page: p, pages, footer: `共 ${docs.length} 篇文档·每页 ${size} 条 第 ${p}/${pages} 页` };
}

/** The store lookup tables of `doc_shops`: id → store names. */
export function shopMap(v: unknown): Record<string, string[]> {
  const out: Record<string, string[]> = {};
  if (isRecord(v)) for (const [k, names] of Object.entries(v)) out[k] = Array.isArray(names) ? names.map(str).filter((s) => s !== '') : [];
  return out;
}

/** The text the ingest of a saved document reports when it fails. */
export const ingestFailureText = (reason: string) => `已保存，但索引失败：${reason}`;

// Store knowledge: the selection is a set of kb id + ":" + kind + ":" + item id.
export type KnowledgeKind = 'doc' | 'qa';
export interface KnowledgeItem { kb_id: number; doc_id: number; qa_id: number }
export const knowledgeKey = (kbId: number, kind: KnowledgeKind, id: number) => `${kbId}:${kind}:${id}`;
export function keysOf(items: KnowledgeItem[]): Set<string> {
  return new Set(items.map((i) => (i.qa_id > 0 ? knowledgeKey(i.kb_id, 'qa', i.qa_id) : knowledgeKey(i.kb_id, 'doc', i.doc_id))));
}
export function itemsOf(keys: Iterable<string>): KnowledgeItem[] {
  const out: KnowledgeItem[] = [];
  for (const k of keys) {
    const [kb, kind, id] = k.split(':');
    const kbId = num(kb);
    const itemId = num(id);
    if (kind === 'qa') out.push({ kb_id: kbId, doc_id: 0, qa_id: itemId });
    else if (kind === 'doc') out.push({ kb_id: kbId, doc_id: itemId, qa_id: 0 });
  }
  return out;
}
export const parseKnowledgeItem = (i: Json): KnowledgeItem => ({ kb_id: num(i.kb_id), doc_id: num(i.doc_id), qa_id: num(i.qa_id) });

/** Every version row but the first (the current one) can be rolled back to. */
export const canRollback = (position: number) => position > 0;
