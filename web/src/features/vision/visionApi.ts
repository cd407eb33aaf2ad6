// Requests of the AI vision orders page.
//   - Agent server (`/v1/vision/extracts…`): through the chat's agent helper
//     (agentUrl, agentHeaders, the 401 logout and the reply judgement), so these
//     calls carry the same token header and fail by the same rules as the chat's.
//   - The REST server's vision summaries and raw messages: apiRequest.
//   - A store's order drafts on the REST server: fetch with the token header; a
//     reply whose `status` is present and not 200 fails with its message.
// Nothing here shows a toast: loads fail silently and each action shows its own
// failure text once (the page does), except the expired login, which the frame's
// forced logout handles.
import { agentHeaders, agentUrl, LOGIN_EXPIRED, replyFailure, replyObject } from '../../core/agentHttp';
import { forceLogout } from '../../core/http';
import { apiRequest } from '../../core/http';
import { isServerUrl, phpBase } from '../../core/serverBases';
import { getSessionToken } from '../../core/session';
import { num, parseDraftRecord, parseExtract, parseExtractRow, type DraftRecord, type Extract, type ExtractFields } from './visionModel';
import { isRecord } from '../../core/json';

type Json = Record<string, unknown>;
type Query = Record<string, string | number | undefined>;


function withQuery(url: string, query?: Query): string {
  if (!query) return url;
  const q = new URLSearchParams();
  for (const [k, v] of Object.entries(query)) if (v !== undefined && v !== '') q.set(k, String(v));
  const s = q.toString();
  return s ? `${url}?${s}` : url;
}

/** `data` when the reply wraps its value in it, else the reply itself. */
const payload = (reply: Json): Json => (isRecord(reply.data) ? reply.data : reply);

/** One agent-server call: JSON in, the judged reply object out. */
export async function agentCall(method: 'GET' | 'POST' | 'PATCH', path: string, opts: { query?: Query; body?: unknown; fallback?: string } = {}): Promise<Json> {
  const url = withQuery(agentUrl(path), opts.query);
  const hasBody = opts.body !== undefined;
  const res = await fetch(url, { method, headers: agentHeaders(url, hasBody), body: hasBody ? JSON.stringify(opts.body) : undefined });
  if (res.status === 401) {
    void forceLogout();
    throw new Error(LOGIN_EXPIRED);
  }
  const reply = await replyObject(res);
  const failure = replyFailure(reply, opts.fallback ?? '请求失败');
  if (failure !== null) throw new Error(failure);
  if (!res.ok) throw new Error(typeof reply.message === 'string' && reply.message ? reply.message : `HTTP ${res.status}`);
  return reply;
}

export interface ExtractSummary {
  total: number;
  by_label: Record<string, number>;
  to_confirm: number | null;
  failed: number;
  pending: number;
}

export interface MadeDraft {
  draft_id: string | number;
  signature: string;
}

const extractPath = (id: number, action = '') => `/v1/vision/extracts/${encodeURIComponent(String(id))}${action}`;

export const VisionAgentApi = {
  async extracts(q: { page?: number; limit?: number; label?: string; status?: number } = {}): Promise<{ items: Extract[]; total: number }> {
    const r = payload(await agentCall('GET', '/v1/vision/extracts', { query: { page: q.page ?? 1, limit: q.limit ?? 100, label: q.label, status: q.status } }));
    const items = Array.isArray(r.items) ? r.items.map(parseExtractRow).filter((x): x is Extract => x !== null) : [];
    return { items, total: Math.max(0, num(r.total)) };
  },
  async summary(): Promise<ExtractSummary> {
    const r = payload(await agentCall('GET', '/v1/vision/extracts/summary'));
    const byLabel: Record<string, number> = {};
    if (isRecord(r.by_label)) for (const [k, v] of Object.entries(r.by_label)) byLabel[k] = num(v);
    return {
      total: num(r.total), by_label: byLabel, to_confirm: r.to_confirm === undefined || r.to_confirm === null ? null : num(r.to_confirm),
      failed: num(r.failed), pending: num(r.pending),
    };
  },
  async edit(id: number, changed: Json): Promise<ExtractFields> {
    const r = payload(await agentCall('PATCH', extractPath(id), { body: { extract: changed } }));
    return parseExtract(r.extract);
  },
  async confirm(id: number, targetMerId: number, warehouse: boolean): Promise<void> {
    await agentCall('POST', extractPath(id, '/confirm'), { body: { target_mer_id: targetMerId, warehouse } });
  },
  async makeDraft(id: number, targetMerId: number): Promise<MadeDraft> {
    const r = payload(await agentCall('POST', extractPath(id, '/make_draft'), { body: { target_mer_id: targetMerId } }));
    // The id goes back to the server as it came (number or text).
    const draftId = typeof r.draft_id === 'number' || (typeof r.draft_id === 'string' && r.draft_id !== '') ? r.draft_id : null;
    if (draftId === null) throw new Error('未返回意向单号');
    return { draft_id: draftId, signature: r.signature === undefined || r.signature === null ? '' : String(r.signature) };
  },
  async confirmDraft(id: number, draft: MadeDraft, targetMerId: number): Promise<{ order_id: number; msg: string }> {
    const r = payload(await agentCall('POST', extractPath(id, '/draft_confirm'), { body: { ...draft, target_mer_id: targetMerId } }));
    return { order_id: num(r.order_id), msg: typeof r.msg === 'string' ? r.msg : '' };
  },
};

export interface RawMessage {
  id: number;
  message_no: string;
  process_status: number;
  conv_name: string;
  nick: string;
  sender: string;
  content: string;
  msg_time: unknown;
  created_at: unknown;
}

const str = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export const VisionConsoleApi = {
  async summary(): Promise<{ total: number; today: number; convs: number }> {
    const r = await apiRequest<Json>({ url: '/api/agent/vision/summary', method: 'GET' });
    const d = isRecord(r) ? r : {};
    return { total: num(d.total), today: num(d.today), convs: num(d.convs) };
  },
  async messages(q: { page?: number; limit?: number; keyword?: string }): Promise<{ count: number; list: RawMessage[] }> {
    const r = await apiRequest<Json>({ url: '/api/agent/vision/lst', method: 'GET', params: { page: q.page ?? 1, limit: q.limit ?? 20, ...(q.keyword ? { keyword: q.keyword } : {}) } });
    const list = isRecord(r) && Array.isArray(r.list) ? r.list.filter(isRecord) : [];
    return {
      count: isRecord(r) ? num(r.count) : 0,
      list: list.map((m) => ({ id: num(m.id), message_no: str(m.message_no), process_status: num(m.process_status), conv_name: str(m.conv_name), nick: str(m.nick), sender: str(m.sender), content: str(m.content), msg_time: m.msg_time, created_at: m.created_at })),
    };
  },
  /** A reply with `ok` false is a refusal. */
  async toExtract(messageNo: string): Promise<boolean> {
    const r = await apiRequest<unknown>({ url: '/api/agent/vision/to_extract', method: 'POST', data: { message_no: messageNo } });
    return !(isRecord(r) && r.ok === false);
  },
  async ignore(messageNo: string): Promise<void> {
    await apiRequest<unknown>({ url: '/api/agent/vision/ignore', method: 'POST', data: { message_no: messageNo } });
  },
  async agentCount(): Promise<number> {
    const r = await apiRequest<unknown>({ url: '/api/agent/vision/agent_lst', method: 'GET' });
    if (Array.isArray(r)) return r.length;
    if (isRecord(r) && Array.isArray(r.list)) return r.list.length;
    return 0;
  },
};

/** A call of a store's order-draft family; `fallback` is the failure text without a message. */
async function draftCall(method: 'GET' | 'POST', merId: number, action: string, fallback: string, opts: { query?: Query; body?: Json }): Promise<unknown> {
  const url = withQuery(`${phpBase()}/api/agent/${encodeURIComponent(String(merId))}/order/${action}`, opts.query);
  const headers: Record<string, string> = {};
  if (opts.body) headers['Content-Type'] = 'application/json';
  const token = getSessionToken();
  if (token && isServerUrl(url)) headers['X-Token'] = `Bearer ${token}`;
  const res = await fetch(url, { method, headers, body: opts.body ? JSON.stringify(opts.body) : undefined });
  if (res.status === 401) {
    void forceLogout();
    throw new Error(LOGIN_EXPIRED);
  }
  const reply = await replyObject(res);
  if (('status' in reply && num(reply.status, -1) !== 200) || !res.ok) {
    const m = [reply.message, reply.msg].find((v) => typeof v === 'string' && v !== '');
    throw new Error((m as string | undefined) ?? fallback);
  }
  return reply.data;
}

export const DraftApi = {
  async records(merId: number, q: { page?: number; limit?: number; convert_status?: number; keyword?: string } = {}): Promise<{ count: number; list: DraftRecord[] }> {
    const d = await draftCall('GET', merId, 'draft_record', '加载失败', {
      query: { page: q.page ?? 1, limit: q.limit ?? 50, convert_status: q.convert_status, keyword: q.keyword },
    });
    if (!isRecord(d)) return { count: 0, list: [] };
    const list = Array.isArray(d.list) ? d.list.map(parseDraftRecord).filter((r): r is DraftRecord => r !== null) : [];
    return { count: num(d.count, list.length), list };
  },
  async convert(merId: number, draftId: number): Promise<{ order_id: number }> {
    const d = await draftCall('POST', merId, 'convert', '转单失败', { body: { draft_id: draftId } });
    return { order_id: isRecord(d) ? num(d.order_id) : 0 };
  },
  async cancel(merId: number, draftId: number): Promise<void> {
    await draftCall('POST', merId, 'draft_cancel_record', '作废失败', { body: { draft_id: draftId } });
  },
};
