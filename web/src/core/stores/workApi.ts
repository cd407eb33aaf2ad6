// The REST calls of the workbench frame, all through apiRequest (which unwraps
// the reply envelope). Reply shapes are read loosely: a list may come bare or as
// {list, count|total}; `listPage` keeps the total so that a capped list can say so.
import { apiRequest } from '../http';

export type Json = Record<string, unknown>;

export interface ListPage<T> {
  rows: T[];
  /** The server's own count when it sent one, else the number of rows. */
  total: number;
}

export function listPage<T = Json>(reply: unknown): ListPage<T> {
  if (Array.isArray(reply)) return { rows: reply as T[], total: reply.length };
  if (reply && typeof reply === 'object') {
    const o = reply as Json;
    const rows = Array.isArray(o.list) ? (o.list as T[]) : Array.isArray(o.data) ? (o.data as T[]) : [];
    const n = Number(o.count ?? o.total);
    return { rows, total: Number.isFinite(n) && n > rows.length ? n : rows.length };
  }
  return { rows: [], total: 0 };
}

export const listOf = <T = Json>(reply: unknown): T[] => listPage<T>(reply).rows;

export const MerchantAccountApi = {
  myStores: (params?: Json) => apiRequest<Json>({ url: '/api/merchant/my/lst', method: 'get', params }),
  partnerStores: () => apiRequest<Json>({ url: '/api/merchant/my/staff_lst', method: 'get' }),
  setCurrent: (mer_id: number) => apiRequest({ url: '/api/merchant/my/set_current', method: 'post', data: { mer_id } }),
};

export interface TaskRecord {
  id: number | string;
  title?: string;
  status?: string;
  type?: string;
  ref_code?: string;
  created_at?: number;
}

export const WorkApi = {
  stores: () => apiRequest<unknown>({ url: '/api/work/stores', method: 'get' }),
  openOrders: () => apiRequest<unknown>({ url: '/api/work/open_orders', method: 'get' }),
  categories: () => apiRequest<unknown>({ url: '/api/work/categories', method: 'get' }),
  modules: (category = '') => apiRequest<unknown>({ url: '/api/work/modules', method: 'get', params: { category } }),
  tasks: () => apiRequest<unknown>({ url: '/api/work/tasks', method: 'get' }),
  createTask: (body: { type: 'new_task'; title: string } | { type: 'expert_summon'; ref_code: string; title: string }) =>
    apiRequest<TaskRecord | null>({ url: '/api/work/task/create', method: 'post', data: body }),
  renameTask: (id: number, title: string) => apiRequest({ url: '/api/work/task/rename', method: 'post', data: { id, title } }),
  taskHistory: (id: number) => apiRequest<unknown>({ url: '/api/work/task/history', method: 'get', params: { id } }),
  saveTaskHistory: (id: number, messages: unknown) =>
    apiRequest({ url: '/api/work/task/history/save', method: 'post', data: { id, messages } }),
  deleteTask: (id: number) => apiRequest({ url: '/api/work/task/delete', method: 'post', data: { id } }),
};

export const WorkbenchApi = {
  storeMenu: (mer_id: number) => apiRequest<unknown>({ url: '/api/workbench/store/menu', method: 'get', params: { mer_id } }),
};

export const AccountServicesApi = {
  messages: (page = 1, limit = 20) => apiRequest<Json>({ url: '/api/work-points/messages', method: 'get', params: { page, limit } }),
  readAllMessages: () => apiRequest({ url: '/api/work-points/messages/read_all', method: 'post', data: {} }),
  runningTaskCount: () => apiRequest<Json>({ url: '/api/work-points/tasks/running_count', method: 'get' }),
  memoryList: (page = 1, limit = 20) => apiRequest<Json>({ url: '/api/work-points/memory/list', method: 'get', params: { page, limit } }),
  memoryAdd: (content: string) => apiRequest({ url: '/api/work-points/memory/add', method: 'post', data: { content } }),
  memoryForget: (id: number | string) => apiRequest({ url: '/api/work-points/memory/forget', method: 'post', data: { id } }),
  memorySwitch: (on: boolean) => apiRequest({ url: '/api/work-points/memory/switch', method: 'post', data: { on } }),
  feedback: (form: Json) => apiRequest({ url: '/api/work-points/feedback', method: 'post', data: form }),
  feedbackList: (page = 1, limit = 20) => apiRequest<Json>({ url: '/api/work-points/feedback/list', method: 'get', params: { page, limit } }),
  wish: (form: Json) => apiRequest({ url: '/api/work-points/wish', method: 'post', data: form }),
  wishList: (page = 1, limit = 20) => apiRequest<Json>({ url: '/api/work-points/wish/list', method: 'get', params: { page, limit } }),
};
