// The customer-service console's rules: records read from the server, the texts
// of chats and messages, times, suggestions, tickets and the push merge.
import { isRecord } from '../../core/json';
import { webAddress } from '../../core/webAddress';

type Json = Record<string, unknown>;
export const num = (v: unknown, fallback = 0): number => {
  const n = typeof v === 'number' ? v : typeof v === 'string' && v.trim() !== '' ? Number(v) : NaN;
  return Number.isFinite(n) ? n : fallback;
};
export const str = (v: unknown): string => (v === undefined || v === null ? '' : String(v));
const rec = (v: unknown): Json => (isRecord(v) ? v : {});
export const listOf = (r: unknown, key = 'list'): Json[] =>
  (Array.isArray(r) ? r : isRecord(r) && Array.isArray(r[key]) ? (r[key] as unknown[]) : []).filter(isRecord);

export interface ChatMessage {
  service_log_id: number; uid: number; mer_id: number; msn: string; msn_type: number; send_type: number; send_time: number; create_time: string;
  product: string; order_sn: string; pay_price: string; refund_sn: string; presell: string;
}
export interface CustomerChat {
  service_user_id: number; uid: number; mer_id: number; nickname: string; avatar: string; mer_name: string; last: ChatMessage | null; unread: number; num: number; mark: string;
}
export interface Profile { avatar: string; nickname: string; phone: string; is_promoter: number; now_money: string; mark: string }
export interface Ticket {
  id: number; mer_id: number; title: string; cust_name: string; channel: string; prio: number; status: number; description: string;
  agent_name: string; create_time: number; source_chat_user_id: number;
}

export function parseMessage(r: Json): ChatMessage {
  const product = rec(r.product);
  const order = rec(r.orderInfo);
  return {
    service_log_id: num(r.service_log_id), uid: num(r.uid), mer_id: num(r.mer_id), msn: str(r.msn), msn_type: num(r.msn_type, 1), send_type: num(r.send_type),
    send_time: num(r.send_time), create_time: str(r.create_time),
    product: str(product.store_name) || str(rec(product.store_info).store_name), order_sn: str(order.order_sn), pay_price: str(order.pay_price),
    refund_sn: str(rec(r.refundOrder).refund_order_sn), presell: str(rec(r.presell).title),
  };
}
export function parseChat(r: Json): CustomerChat {
  const user = rec(r.user);
  return {
    service_user_id: num(r.service_user_id), uid: num(r.uid), mer_id: num(r.mer_id), nickname: str(user.nickname), avatar: str(user.avatar),
    mer_name: str(rec(r.merchant).mer_name), last: isRecord(r.last) ? parseMessage(r.last) : null,
    unread: r.service_unread !== undefined && r.service_unread !== null ? num(r.service_unread) : num(r.num), num: num(r.num), mark: str(r.mark),
  };
}
export function parseProfile(r: unknown): Profile {
  const o = rec(r);
  const u = rec(o.user);
  return { avatar: str(u.avatar), nickname: str(u.nickname), phone: str(u.phone), is_promoter: num(u.is_promoter), now_money: str(u.now_money), mark: str(o.mark) };
}
export const parseTicket = (r: Json): Ticket => ({
  id: num(r.id), mer_id: num(r.mer_id), title: str(r.title), cust_name: str(r.cust_name), channel: str(r.channel), prio: num(r.prio, 2), status: num(r.status),
  description: str(r.description), agent_name: str(r.agent_name), create_time: num(r.create_time), source_chat_user_id: num(r.source_chat_user_id),
});

export const chatName = (c: Pick<CustomerChat, 'nickname' | 'uid'>): string => c.nickname || `用户${c.uid}`;
export const sameChat = (a: { uid: number; mer_id: number } | null, b: { uid: number; mer_id: number } | null): boolean =>
  Boolean(a && b && a.uid === b.uid && a.mer_id === b.mer_id);
export const unreadTotal = (chats: CustomerChat[]): number => chats.reduce((n, c) => n + Math.max(0, c.unread), 0);

export function lastText(m: ChatMessage | null): string {
  if (!m) return '暂无消息';
  if (m.msn_type === 3) return '[图片]';
  if (m.msn_type >= 4) return '[卡片消息]';
  return m.msn;
}

const pad = (n: number) => String(n).padStart(2, '0');
const hm = (d: Date) => `${pad(d.getHours())}:${pad(d.getMinutes())}`;
const dayStart = (d: Date) => new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime();
const DAY = 86400000;

function messageDate(m: Pick<ChatMessage, 'create_time' | 'send_time'>): Date | null {
  if (m.create_time) {
    const d = new Date(m.create_time.replace(/-/g, '/'));
    if (!Number.isNaN(d.getTime())) return d;
  }
  return m.send_time ? new Date(m.send_time * 1000) : null;
}

/** The chat list's time: today "HH:mm", within the six days before "周X", earlier month-day. */
export function chatTime(m: ChatMessage | null, now: Date): string {
  const d = m ? messageDate(m) : null;
  if (!d) return '';
  const days = Math.round((dayStart(now) - dayStart(d)) / DAY);
  if (days <= 0) return hm(d);
  if (days <= 6) return `周${'日一二三四五六'[d.getDay()]}`;
  return `${d.getMonth() + 1}-${d.getDate()}`;
}

/** A message's own time, from `send_time`, else characters 11 to 15 of `create_time`. */
export function messageTime(m: ChatMessage, now: Date): string {
  if (!m.send_time) return m.create_time.slice(11, 16);
  const d = new Date(m.send_time * 1000);
  if (dayStart(d) === dayStart(now)) return hm(d);
  if (d.getFullYear() === now.getFullYear()) return `${d.getMonth() + 1}-${d.getDate()} ${hm(d)}`;
  return `${d.getFullYear()}-${d.getMonth() + 1}-${d.getDate()} ${hm(d)}`;
}

export function ticketTime(sec: number, now: Date): string {
  if (!sec) return '—';
  const d = new Date(sec * 1000);
  return dayStart(d) === dayStart(now) ? hm(d) : `${d.getMonth() + 1}/${d.getDate()} ${hm(d)}`;
}

export const CANNED = ['您好，请问有什么可以帮您？', '稍等，我帮您查一下～', '现在已经安排发货啦', '感谢支持，有问题随时找我'];

export interface Suggestion { q: string; a: string }
const SUGGESTIONS: Array<Suggestion & { words: string[] }> = [
  { words: ['退'], q: '退货退款政策', a: '七天无理由退货，商品保持完好可申请退款，运费按规则承担。' },
  { words: ['发货', '物流', '快递', '到'], q: '发货与物流时效', a: '下单后 48 小时内发货，偏远地区顺延，物流单号可在订单详情查看。' },
  { words: ['券', '优惠', '活动'], q: '优惠券与活动', a: '新客首单立减，会员享专属折扣，活动以店铺当期公告为准。' },
  { words: ['会员', '积分'], q: '会员权益说明', a: '会员享专属折扣、生日礼券、积分加速等权益，等级越高折扣越大。' },
];

/** The answers for the customer's newest message; the first two when nothing matches. */
export function suggestions(conversation: ChatMessage[]): Suggestion[] {
  const last = [...conversation].reverse().find((m) => m.send_type === 0);
  const text = last && last.msn_type === 1 ? last.msn : '';
  const hits = SUGGESTIONS.filter((s) => s.words.some((w) => text.includes(w)));
  return (hits.length ? hits : SUGGESTIONS.slice(0, 2)).map(({ q, a }) => ({ q, a }));
}
export const shortAnswer = (a: string): string => (a.length > 56 ? `${a.slice(0, 56)}…` : a);

export const PRIO_TEXT: Record<number, string> = { 1: '高', 2: '中', 3: '低' };
export const STATUS_TEXT: Record<number, string> = { 0: '待处理', 1: '处理中', 2: '已解决', 3: '已关闭' };
export const prioText = (p: number) => PRIO_TEXT[p] ?? '中';
export const statusText = (s: number) => STATUS_TEXT[s] ?? '待处理';
/** The row's advance action (status one higher), none once closed. */
export function ticketActions(status: number): Array<{ label: string; next?: number }> {
  const advance: Record<number, string> = { 0: '受理', 1: '完成', 2: '关闭' };
  return [...(advance[status] ? [{ label: advance[status], next: status + 1 }] : []), { label: '删除' }];
}

/** What a pushed message does: joins the open conversation once, or reloads the chat list. */
export type PushEffect = { kind: 'append' } | { kind: 'duplicate' } | { kind: 'reload' };
export function pushEffect(selected: { uid: number; mer_id: number } | null, conversation: ChatMessage[], m: ChatMessage): PushEffect {
  if (!sameChat(selected, m)) return { kind: 'reload' };
  return conversation.some((x) => x.service_log_id === m.service_log_id) ? { kind: 'duplicate' } : { kind: 'append' };
}

/** A push frame's message, or null for any other frame. */
export function pushedMessage(frame: string): ChatMessage | null {
  let v: unknown;
  try {
    v = JSON.parse(frame);
  } catch {
    return null;
  }
  if (!isRecord(v) || v.type !== 'subscribe_push' || !isRecord(v.data) || v.data.service_log_id === undefined) return null;
  return parseMessage(v.data);
}

/** A picture address for `<img src>`: http(s) as it is, a relative path on the REST base; anything else none. */
export function pictureSrc(msn: string, base: string): string | null {
  const t = msn.trim();
  if (/^https?:\/\//i.test(t)) return webAddress(t);
  if (!t || /^[a-z][a-z0-9+.-]*:/i.test(t) || t.startsWith('//')) return null;
  return `${base.replace(/\/+$/, '')}/${t.replace(/^\/+/, '')}`;
}
