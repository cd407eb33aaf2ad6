// The account pages' requests: the user endpoints and the work-points services
// of the account view. Each returns the unwrapped reply; lists are read with
// `listOf` so a reply that is a list, or has one under `list`, both work.
import { apiRequest } from '../../core/http';
import { isRecord } from '../../core/json';

type Rec = Record<string, unknown>;

export const listOf = (reply: unknown): Rec[] => {
  const r = isRecord(reply) && !Array.isArray(reply) ? (reply.list ?? reply.data) : reply;
  return Array.isArray(r) ? r.filter(isRecord) : [];
};

const get = (url: string, params?: Rec) => apiRequest<unknown>({ url, method: 'get', params });
const post = (url: string, data: Rec) => apiRequest<unknown>({ url, method: 'post', data });
const WP = '/api/work-points';

export const AccountApi = {
  loginLog: () => get('/api/user/login_log').then(listOf),
  changeInfo: (patch: { avatar: string } | { nickname: string }) => post('/api/user/change/info', patch),
  changePassword: (body: { password: string; repassword: string; sms_code: string }) => post('/api/change/password', body),
  changePhone: (body: { phone: string; sms_code: string }) => post('/api/change/phone', body),
  logout: () => post('/api/logout', {}),
  runningCount: async () => {
    const r = await get(`${WP}/tasks/running_count`);
    const n = isRecord(r) ? Number(r.count) : NaN;
    return Number.isFinite(n) ? n : 0;
  },
  messages: async () => {
    const r = await get(`${WP}/messages`, { page: 1, limit: 30 });
    return { list: listOf(r), unread: isRecord(r) ? Number(r.unread) || 0 : 0 };
  },
  readAllMessages: () => post(`${WP}/messages/read_all`, {}),
  memories: () => get(`${WP}/memory/list`, { page: 1, limit: 50 }).then(listOf),
  addMemory: (content: string) => post(`${WP}/memory/add`, { content }),
  forgetMemory: (id: unknown) => post(`${WP}/memory/forget`, { id }),
  switchMemory: (on: boolean) => post(`${WP}/memory/switch`, { on }),
  sendFeedback: async (body: { type: string; content: string; contact: string }) => {
    const r = await post(`${WP}/feedback`, body);
    return isRecord(r) && r.ticket !== undefined ? String(r.ticket) : '';
  },
  feedbacks: () => get(`${WP}/feedback/list`, { page: 1, limit: 20 }).then(listOf),
  sendWish: (body: { title: string; content: string }) => post(`${WP}/wish`, body),
  wishes: () => get(`${WP}/wish/list`, { page: 1, limit: 50 }).then(listOf),
  notifyOverview: async () => {
    const r = await get('/api/work/erp/notify/overview');
    const rec = isRecord(r) ? r : {};
    return { messages: listOf(rec.messages), templates: listOf(rec.templates) };
  },
  notifyRead: (id: unknown) => post('/api/work/erp/notify/read', { id }),
  notifyDelete: (id: unknown) => post('/api/work/erp/notify/delete', { id }),
  notifySubscribe: (body: { event_key: string; channel: string; template_id: number }) =>
    post('/api/work/erp/extra/save', { module: 'notify_rule', ...body, status: 1 }),
};
