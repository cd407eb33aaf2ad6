// Requests of the customer-service console (the REST server's "/api/service"
// family, through apiRequest, which shows a failure once).
import { apiRequest } from '../../core/http';
import { isRecord } from '../../core/json';
import { listOf, num, parseChat, parseMessage, parseProfile, parseTicket, str, type ChatMessage, type CustomerChat, type Profile, type Ticket } from './serviceModel';

type Json = Record<string, unknown>;
const get = (url: string, params?: Json) => apiRequest<unknown>({ url: `/api/service${url}`, method: 'GET', params });
const post = (url: string, data?: unknown, params?: Json) => apiRequest<unknown>({ url: `/api/service${url}`, method: 'POST', data: data ?? {}, params });

export interface Stats {
  today: { msgs: number; buyer_msgs: number; staff_msgs: number; active_users: number };
  trend: Array<{ day: string; msgs: number }>;
  types: Array<{ type: string; name: string; cnt: number }>;
  ai: { available: boolean; resolve_rate: number; transfer_rate: number; kb_hit: number; total: number; kb_miss: number };
  satisfaction: string;
}
export interface CardProduct { product_id: number; image: string; store_name: string; price: string }
export interface CardOrder { order_id: number; order_sn: string; pay_price: string; total_num: number }

const rec = (v: unknown): Json => (isRecord(v) ? v : {});
export function parseStats(r: unknown): Stats | null {
  if (!isRecord(r)) return null;
  const t = rec(r.today);
  const ai = rec(r.ai);
  return {
    today: { msgs: num(t.msgs), buyer_msgs: num(t.buyer_msgs), staff_msgs: num(t.staff_msgs), active_users: num(t.active_users) },
    trend: listOf(r.trend).map((d) => ({ day: str(d.day), msgs: num(d.msgs) })),
    types: listOf(r.types).map((d) => ({ type: str(d.type), name: str(d.name), cnt: num(d.cnt) })),
    ai: { available: Boolean(ai.available), resolve_rate: num(ai.resolve_rate), transfer_rate: num(ai.transfer_rate), kb_hit: num(ai.kb_hit), total: num(ai.total), kb_miss: num(ai.kb_miss) },
    satisfaction: str(rec(r.unavailable).satisfaction),
  };
}

export const ServiceApi = {
  ensure: () => post('/ensure'),
  async chats(limit = 50): Promise<CustomerChat[]> {
    return listOf(await get('/mer_users', { page: 1, limit })).map(parseChat);
  },
  async history(merId: number, uid: number, limit = 30): Promise<ChatMessage[]> {
    return listOf(await get(`/mer_history/${merId}/${uid}`, { page: 1, limit })).map(parseMessage);
  },
  async profile(merId: number, uid: number): Promise<Profile> {
    return parseProfile(await get(`/user/${merId}/${uid}`));
  },
  mark: (merId: number, uid: number, mark: string) => post(`/mark/${merId}/${uid}`, { mark }),
  async send(uid: number, merId: number, msn: string, msnType: number): Promise<ChatMessage> {
    const r = await post(`/send/${uid}`, { msn, msn_type: msnType }, { mer_id: merId });
    return parseMessage(isRecord(r) ? r : {});
  },
  async products(merId: number, keyword: string): Promise<CardProduct[]> {
    return listOf(await get('/product_lst', { mer_id: merId, keyword, page: 1, limit: 10 }))
      .map((p) => ({ product_id: num(p.product_id), image: str(p.image), store_name: str(p.store_name), price: str(p.price) }));
  },
  async orders(merId: number, uid: number, keyword: string): Promise<CardOrder[]> {
    return listOf(await get('/order_lst', { mer_id: merId, uid, keyword, page: 1, limit: 10 }))
      .map((o) => ({ order_id: num(o.order_id), order_sn: str(o.order_sn), pay_price: str(o.pay_price), total_num: num(o.total_num) }));
  },
  stats: async (merId: number) => parseStats(await get('/stats', { mer_id: merId })),
  async tickets(merId: number): Promise<Ticket[]> {
    return listOf(await get('/ticket_lst', { mer_id: merId })).map(parseTicket);
  },
  createTicket: (body: { mer_id: number; title: string; cust_name: string; channel: string; prio: number; description: string; source_chat_user_id: number }) =>
    post('/ticket_create', body),
  updateTicket: (id: number, status: number) => post(`/ticket_update/${id}`, { status }),
  deleteTicket: (id: number) => post(`/ticket_delete/${id}`),
};
