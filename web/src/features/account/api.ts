// The account pages' requests: the user endpoints, the account services of the
// workbench (AccountServicesApi) read the way the pages need them, and the ERP's
// notification subscriptions. Each returns the unwrapped reply; lists are read with
// `listOf` so a reply that is a list, or has one under `list`, both work.
import { apiRequest } from '../../core/http';
import { isRecord } from '../../core/json';
import { AccountServicesApi } from '../../core/stores/workApi';

type Rec = Record<string, unknown>;

export const listOf = (reply: unknown): Rec[] => {
  const r = isRecord(reply) && !Array.isArray(reply) ? (reply.list ?? reply.data) : reply;
  return Array.isArray(r) ? r.filter(isRecord) : [];
};

const get = (url: string, params?: Rec) => apiRequest<unknown>({ url, method: 'get', params });
const post = (url: string, data: Rec) => apiRequest<unknown>({ url, method: 'post', data });

export const AccountApi = {
  loginLog: () => get('/api/user/login_log').then(listOf),
  changeInfo: (patch: { avatar: string } | { nickname: string }) => post('/api/user/change/info', patch),
  changePassword: (body: { password: string; repassword: string; sms_code: string }) => post('/api/change/password', body),
  changePhone: (body: { phone: string; sms_code: string }) => post('/api/change/phone', body),
  logout: () => post('/api/logout', {}),
  runningCount: async () => {
    const r = await AccountServicesApi.runningTaskCount();
    const n = isRecord(r) ? Number(r.count) : NaN;
    return Number.isFinite(n) ? n : 0;
  },
  messages: async () => {
    const r = await AccountServicesApi.messages(1, 30);
    return { list: listOf(r), unread: isRecord(r) ? Number(r.unread) || 0 : 0 };
  },
  readAllMessages: () => AccountServicesApi.readAllMessages(),
  memories: () => AccountServicesApi.memoryList(1, 50).then(listOf),
  addMemory: (content: string) => AccountServicesApi.memoryAdd(content),
  forgetMemory: (id: number | string) => AccountServicesApi.memoryForget(id),
  switchMemory: (on: boolean) => AccountServicesApi.memorySwitch(on),
  sendFeedback: async (body: { type: string; content: string; contact: string }) => {
    const r = await AccountServicesApi.feedback(body);
    return isRecord(r) && r.ticket !== undefined ? String(r.ticket) : '';
  },
  feedbacks: () => AccountServicesApi.feedbackList(1, 20).then(listOf),
  sendWish: (body: { title: string; content: string }) => AccountServicesApi.wish(body),
  wishes: () => AccountServicesApi.wishList(1, 50).then(listOf),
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
