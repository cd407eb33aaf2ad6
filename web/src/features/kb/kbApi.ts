// Requests of the knowledge base: the REST server's spaces, documents, rules,
// retrieval test and analytics (apiRequest, which shows a failure once), and the
// agent server's indexing and versions (fetch with the login header).
import { agentHeaders, agentUrl, LOGIN_EXPIRED, replyObject } from '../../core/agentHttp';
import { forceLogout, isAuthFailure } from '../../core/http';
import { apiRequest } from '../../core/http';
import { isRecord } from '../../core/json';
import {
  listOf, num, parseChunk, parseDoc, parseHit, parseKnowledgeItem, parseRevision, parseRule, shopMap, str,
  type KbChunk, type KbDoc, type KbHit, type KbRevision, type KbRule, type KnowledgeItem,
} from './kbModel';

type Json = Record<string, unknown>;
const get = (url: string, params?: Json) => apiRequest<unknown>({ url, method: 'GET', params });
const post = (url: string, data: unknown) => apiRequest<unknown>({ url, method: 'POST', data });

export interface Analytics {
  total: number; hit: number; hit_rate: number; resolve_rate: number; transfer: number;
  channels: Array<{ channel: string; rate: number }>; miss_top: Array<{ question: string; count: number }>;
}
export interface KbSpace { id: number; name: string }
export interface Option { label: string; value: string }

export const KbApi = {
  async spaces(): Promise<KbSpace[]> {
    return listOf(await get('/api/agent/kb_space/lst')).map((s) => ({ id: num(s.id), name: str(s.name) }));
  },
  async docs(kbId: number): Promise<KbDoc[]> {
    return listOf(await get('/api/agent/kb_manage/doc_list', { kb_id: kbId, page: 1, limit: 999 })).map(parseDoc);
  },
  async detail(kbId: number, id: number): Promise<{ doc: KbDoc; chunks: KbChunk[] }> {
    const r = await get('/api/agent/kb_manage/doc_detail', { kb_id: kbId, id });
    return { doc: parseDoc(isRecord(r) && isRecord(r.doc) ? r.doc : {}), chunks: listOf(r, 'chunks').map(parseChunk) };
  },
  /** The id of the saved document (a new one's from the reply). */
  async saveDoc(body: Json): Promise<number> {
    const r = await post('/api/agent/kb_manage/doc_save', body);
    return isRecord(r) ? num(r.id, num(r.doc_id)) : 0;
  },
  async deleteDoc(kbId: number, id: number): Promise<void> {
    await post('/api/agent/kb_manage/doc_delete', { kb_id: kbId, id });
  },
  async shops(kbId: number): Promise<{ map: Record<string, string[]>; qa_map: Record<string, string[]> }> {
    const r = await get('/api/agent/kb_space/doc_shops', { kb_id: kbId });
    return { map: shopMap(isRecord(r) ? r.map : null), qa_map: shopMap(isRecord(r) ? r.qa_map : null) };
  },
  async rules(q: { kb_id: number } | { limit: number }): Promise<KbRule[]> {
    return listOf(await get('/api/agent/kb_qa/lst', q)).map(parseRule);
  },
  async saveRule(body: Json): Promise<void> {
    await post('/api/agent/kb_qa/save', body);
  },
  async deleteRule(kbId: number, id: number): Promise<void> {
    await post('/api/agent/kb_qa/delete', { id, kb_id: kbId });
  },
  async test(query: string, kbId: number): Promise<KbHit[]> {
    return listOf(await post('/api/agent/kb_manage/test', { query, top_k: 5, kb_id: kbId }), 'hits').map(parseHit);
  },
  async analytics(days: number): Promise<Analytics> {
    const r = await get('/api/agent/kb_manage/analytics', { days });
    const d = isRecord(r) ? r : {};
    return {
      total: num(d.total), hit: num(d.hit), hit_rate: num(d.hit_rate), resolve_rate: num(d.resolve_rate), transfer: num(d.transfer),
      channels: listOf(d, 'channels').map((c) => ({ channel: str(c.channel), rate: num(c.rate) })),
      miss_top: listOf(d, 'miss_top').map((m) => ({ question: str(m.question), count: num(m.count) })),
    };
  },
  async actions(): Promise<Option[]> {
    return listOf(await get('/api/agent/vision/action_lst')).map((a) => ({ label: `${str(a.icon)} ${str(a.name)}`, value: str(a.code) }));
  },
  async myStores(): Promise<Option[]> {
    return listOf(await get('/api/merchant/my/lst', { limit: 200 })).map((s) => ({ label: str(s.mer_name) || '未命名店铺', value: str(s.mer_id) }));
  },
  // Store knowledge.
  async catalog(kbId: number): Promise<Array<{ id: number; name: string; type: string }>> {
    return listOf(await get('/api/agent/kb_space/kb_catalog', { kb_id: kbId })).map((i) => ({ id: num(i.id), name: str(i.name), type: str(i.type) }));
  },
  async spaceShops(kbId: number): Promise<Array<{ mer_id: number; mer_name: string; mer_avatar: string }>> {
    return listOf(await get('/api/agent/kb_space/shops', { kb_id: kbId })).map((s) => ({ mer_id: num(s.mer_id), mer_name: str(s.mer_name), mer_avatar: str(s.mer_avatar) }));
  },
  async shopKnowledge(merId: number): Promise<KnowledgeItem[]> {
    return listOf(await get('/api/agent/kb_space/shop_knowledge', { mer_id: merId }), 'items').map(parseKnowledgeItem);
  },
  async saveShopKnowledge(merId: number, items: KnowledgeItem[]): Promise<void> {
    await post('/api/agent/kb_space/shop_knowledge_save', { mer_id: merId, items });
  },
};

/** One agent-server call of the knowledge family; fails with the texts the pages show. */
async function kbAgentCall(method: 'GET' | 'POST', path: string, opts: { query?: Record<string, string | number>; body?: Json } = {}): Promise<Json> {
  let url = agentUrl(path);
  if (opts.query) url += `?${new URLSearchParams(Object.entries(opts.query).map(([k, v]) => [k, String(v)])).toString()}`;
  const res = await fetch(url, { method, headers: agentHeaders(url, !!opts.body), body: opts.body ? JSON.stringify(opts.body) : undefined });
  const reply = await replyObject(res);
  if (res.status === 401 || isAuthFailure(reply)) {
    void forceLogout();
    throw new Error(LOGIN_EXPIRED);
  }
  const failed = !res.ok || ('status' in reply && num(reply.status) !== 200) || reply.ok === false;
  if (failed) {
    const m = [reply.detail, reply.message].find((v) => typeof v === 'string' && v !== '');
    throw new Error((m as string | undefined) ?? `请求失败(${res.status})`);
  }
  return reply;
}

const data = (r: Json): Json => (isRecord(r.data) ? r.data : r);

export const KbAgentApi = {
  async ingest(doc_id: number, title: string, content: string): Promise<void> {
    await kbAgentCall('POST', '/v1/kb/ingest', { body: { doc_id, title, content } });
  },
  async reindex(doc_id: number, title: string, content: string): Promise<void> {
    await kbAgentCall('POST', '/v1/kb/reindex', { body: { doc_id, title, content } });
  },
  async revisions(docId: number): Promise<KbRevision[]> {
    return listOf(data(await kbAgentCall('GET', '/v1/kb/revisions', { query: { target_type: 'doc', target_id: docId } }))).map(parseRevision);
  },
  async rollback(revision_id: number): Promise<void> {
    await kbAgentCall('POST', '/v1/kb/rollback', { body: { revision_id } });
  },
};
