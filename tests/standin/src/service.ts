// The customer-service console of the REST server (/api/service/): the user's
// customer chats over all their stores, each chat's history, profiles and notes,
// the staff's sends (JSON {msn, msn_type}), cards to pick, tickets and the
// statistics of a store. A customer's message comes in through the control API
// (`customerMessage`), which stores it and hands it to the push socket.
//
// Seed data (alice, uid 1001): store 101 has 小美 (uid 2001, two unread, asks
// about shipping) and a customer without a nickname (uid 2002); store 102 has
// 阿杰 (uid 2003). Store 101 has one ticket and today's figures. POST
// /__standin/reset restores it.
import { BadRequest, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { workFixture } from './workbenchFixtures.ts';
import { perStore } from './storeData.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;
type Rec = Record<string, unknown>;

export interface ServiceMessage {
  service_log_id: number; uid: number; mer_id: number; msn: string; msn_type: number; send_type: number; send_time: number; create_time: string; [card: string]: unknown;
}
interface Chat { service_user_id: number; uid: number; mer_id: number; nickname: string; avatar: string; unread: number; mark: string; phone: string; is_promoter: number; now_money: string }
interface Ticket { id: number; mer_id: number; title: string; cust_name: string; channel: string; prio: number; status: number; description: string; agent_name: string; create_time: number; source_chat_user_id: number }
interface Book { chats: Chat[]; log: ServiceMessage[]; tickets: Ticket[]; next: number }

const PRODUCTS = [
  { product_id: 301, image: '', store_name: '清远鸡（活禽现杀）1.5kg/只', price: '88.00' },
  { product_id: 302, image: '', store_name: '纯棉短袖T恤', price: '59.00' },
];
const ORDERS = [{ order_id: 9001, order_sn: 'wx2024051000001', pay_price: '147.00', total_num: 2 }];

const stamp = (t: number) => {
  const d = new Date(t * 1000);
  const p = (n: number) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())} ${p(d.getHours())}:${p(d.getMinutes())}:${p(d.getSeconds())}`;
};
const nowSec = () => Math.floor(Date.now() / 1000);

function seed(uid: number): Book {
  if (uid !== 1001) return { chats: [], log: [], tickets: [], next: 100 };
  const t = nowSec();
  const m = (id: number, cust: number, mer: number, msn: string, send: number, ago: number): ServiceMessage =>
    ({ service_log_id: id, uid: cust, mer_id: mer, msn, msn_type: 1, send_type: send, send_time: t - ago, create_time: stamp(t - ago) });
  return {
    chats: [
      { service_user_id: 11, uid: 2001, mer_id: 101, nickname: '小美', avatar: '', unread: 2, mark: '老顾客，偏好顺丰', phone: '13800000001', is_promoter: 1, now_money: '36.50' },
      { service_user_id: 12, uid: 2002, mer_id: 101, nickname: '', avatar: '', unread: 0, mark: '', phone: '', is_promoter: 0, now_money: '' },
      { service_user_id: 13, uid: 2003, mer_id: 102, nickname: '阿杰', avatar: '', unread: 1, mark: '', phone: '13800000003', is_promoter: 0, now_money: '0.00' },
    ],
    log: [
      m(1, 2001, 101, '你好，在吗', 0, 3600),
      m(2, 2001, 101, '您好，请问有什么可以帮您？', 1, 3500),
      m(3, 2001, 101, '昨天下的单什么时候发货？', 0, 600),
      m(4, 2002, 101, '谢谢', 0, 86400 * 3),
      m(5, 2003, 102, '有优惠券吗', 0, 1200),
    ],
    tickets: [{ id: 1, mer_id: 101, title: '包裹破损换货', cust_name: '小美', channel: '小程序', prio: 1, status: 0, description: '收到时外箱破损', agent_name: '', create_time: t - 7200, source_chat_user_id: 11 }],
    next: 100,
  };
}

/** Per user: made from the seed on first use, dropped on reset. */
const book = perStore<Book>(seed);

const int = (v: unknown, name: string): number => {
  if (typeof v !== 'number' || !Number.isInteger(v)) throw new BadRequest(400, `${name} must be an integer`);
  return v;
};
const text = (v: unknown, name: string): string => {
  if (typeof v !== 'string') throw new BadRequest(400, `${name} must be a text`);
  return v;
};

function withCard(m: ServiceMessage): ServiceMessage {
  if (m.msn_type === 4) return { ...m, product: PRODUCTS.find((p) => String(p.product_id) === m.msn) ?? null };
  if (m.msn_type === 5) return { ...m, orderInfo: ORDERS.find((o) => String(o.order_id) === m.msn) ?? null };
  return m;
}
const chatView = (b: Book, c: Chat, merName: string) => {
  const last = [...b.log].reverse().find((x) => x.uid === c.uid && x.mer_id === c.mer_id);
  return {
    service_user_id: c.service_user_id, uid: c.uid, mer_id: c.mer_id, user: { nickname: c.nickname, avatar: c.avatar }, merchant: { mer_name: merName },
    last: last ? withCard(last) : null, num: c.unread, service_unread: c.unread, mark: c.mark,
  };
};

/** A customer's message to one of the user's stores: stored, and returned for the push socket. */
export function customerMessage(state: StandinState, body: Rec): { uid: number; message: ServiceMessage } {
  const uid = Number(body.uid ?? 1001);
  const b = book(state, uid);
  const mer = Number(body.mer_id ?? 101);
  const cust = Number(body.cust_uid ?? 2001);
  let c = b.chats.find((x) => x.uid === cust && x.mer_id === mer);
  if (!c) {
    c = { service_user_id: ++b.next, uid: cust, mer_id: mer, nickname: String(body.nickname ?? ''), avatar: '', unread: 0, mark: '', phone: '', is_promoter: 0, now_money: '' };
    b.chats.push(c);
  }
  c.unread += 1;
  const t = nowSec();
  const m: ServiceMessage = { service_log_id: ++b.next, uid: cust, mer_id: mer, msn: String(body.msn ?? ''), msn_type: Number(body.msn_type ?? 1), send_type: 0, send_time: t, create_time: stamp(t) };
  b.log.push(m);
  return { uid, message: m };
}

export function serviceRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  if (!req.path.startsWith('/api/service/')) return null;
  const action = req.path.slice('/api/service/'.length);
  return authed((r, u) => {
    const uid = u.record.uid;
    const b = book(state, uid);
    const stores = workFixture(uid).own;
    const merName = (id: number) => stores.find((s) => s.mer_id === id)?.mer_name ?? '';
    const myStore = (v: unknown) => {
      const id = Number(v);
      if (!stores.some((s) => s.mer_id === id)) throw new BadRequest(403, '无权操作该店铺');
      return id;
    };
    const chatOf = (mer: number, cust: number) => {
      const c = b.chats.find((x) => x.mer_id === mer && x.uid === cust);
      if (!c) throw new BadRequest(404, '会话不存在');
      return c;
    };
    const page = Math.max(1, Number(r.query.page ?? 1));
    let m: RegExpExecArray | null;
    if (r.method === 'GET') {
      if (action === 'mer_users') {
        const limit = Math.max(1, Number(r.query.limit ?? 50));
        const last = (c: Chat) => [...b.log].reverse().find((x) => x.uid === c.uid && x.mer_id === c.mer_id)?.send_time ?? 0;
        const list = [...b.chats].sort((x, y) => last(y) - last(x)).map((c) => chatView(b, c, merName(c.mer_id)));
        return ok({ list: list.slice((page - 1) * limit, page * limit), count: list.length });
      }
      if ((m = /^mer_history\/(\d+)\/(\d+)$/.exec(action))) {
        const c = chatOf(myStore(m[1]), Number(m[2]));
        const limit = Math.max(1, Number(r.query.limit ?? 30));
        const all = b.log.filter((x) => x.uid === c.uid && x.mer_id === c.mer_id).map(withCard);
        c.unread = 0;
        const end = all.length - (page - 1) * limit;
        return ok({ list: all.slice(Math.max(0, end - limit), Math.max(0, end)), count: all.length });
      }
      if ((m = /^user\/(\d+)\/(\d+)$/.exec(action))) {
        const c = chatOf(myStore(m[1]), Number(m[2]));
        return ok({ user: { avatar: c.avatar, nickname: c.nickname, phone: c.phone, is_promoter: c.is_promoter, now_money: c.now_money }, mark: c.mark });
      }
      if (action === 'product_lst') {
        myStore(r.query.mer_id);
        const k = r.query.keyword ?? '';
        return ok({ list: PRODUCTS.filter((p) => p.store_name.includes(k)) });
      }
      if (action === 'order_lst') {
        myStore(r.query.mer_id);
        const k = r.query.keyword ?? '';
        return ok({ list: ORDERS.filter((o) => o.order_sn.includes(k)) });
      }
      if (action === 'stats') {
        const mer = myStore(r.query.mer_id);
        const today = new Date().toISOString().slice(0, 10);
        const logs = b.log.filter((x) => x.mer_id === mer);
        const buyer = logs.filter((x) => x.send_type === 0).length;
        return ok({
          today: { msgs: logs.length, buyer_msgs: buyer, staff_msgs: logs.length - buyer, active_users: new Set(logs.map((x) => x.uid)).size },
          trend: mer === 101 ? [{ day: '05-06', msgs: 12 }, { day: '05-07', msgs: 18 }, { day: '05-08', msgs: 9 }, { day: today.slice(5), msgs: logs.length }] : [],
          types: mer === 101 ? [{ type: 'ship', name: '物流咨询', cnt: 6 }, { type: 'refund', name: '退换货', cnt: 2 }] : [],
          ai: mer === 101 ? { available: true, resolve_rate: 72, transfer_rate: 18, kb_hit: 41, total: 57, kb_miss: 5 } : { available: false },
          unavailable: { satisfaction: '待接入' },
        });
      }
      if (action === 'ticket_lst') {
        const mer = myStore(r.query.mer_id);
        return ok({ list: b.tickets.filter((t) => t.mer_id === mer).sort((x, y) => y.id - x.id) });
      }
      throw new BadRequest(404, 'no such endpoint');
    }
    if (r.method !== 'POST') throw new BadRequest(405, 'method not allowed');
    if (action === 'ensure') return ok({});
    const body = expectBody(r, 'json');
    if ((m = /^mark\/(\d+)\/(\d+)$/.exec(action))) {
      chatOf(myStore(m[1]), Number(m[2])).mark = text(body.mark, 'mark');
      return ok({});
    }
    if ((m = /^send\/(\d+)$/.exec(action))) {
      const c = chatOf(myStore(r.query.mer_id), Number(m[1]));
      const type = int(body.msn_type, 'msn_type');
      if (![1, 3, 4, 5].includes(type)) throw new BadRequest(400, 'msn_type is 1, 3, 4 or 5');
      const msn = text(body.msn, 'msn');
      if (!msn.trim()) throw new BadRequest(400, '消息不能为空');
      if ((type === 4 || type === 5) && !/^\d+$/.test(msn)) throw new BadRequest(400, 'a card is sent by its id');
      const t = nowSec();
      const msg: ServiceMessage = { service_log_id: ++b.next, uid: c.uid, mer_id: c.mer_id, msn, msn_type: type, send_type: 1, send_time: t, create_time: stamp(t) };
      b.log.push(msg);
      return ok(withCard(msg));
    }
    if (action === 'ticket_create') {
      const mer = myStore(int(body.mer_id, 'mer_id'));
      const title = text(body.title, 'title').trim();
      if (!title) throw new BadRequest(400, '请填写工单标题');
      const prio = int(body.prio, 'prio');
      if (![1, 2, 3].includes(prio)) throw new BadRequest(400, 'prio is 1, 2 or 3');
      b.tickets.push({
        id: ++b.next, mer_id: mer, title, cust_name: text(body.cust_name, 'cust_name'), channel: text(body.channel, 'channel'), prio, status: 0,
        description: text(body.description, 'description'), agent_name: '', create_time: nowSec(), source_chat_user_id: int(body.source_chat_user_id, 'source_chat_user_id'),
      });
      return ok({});
    }
    const ticket = (id: string) => {
      const t = b.tickets.find((x) => x.id === Number(id));
      if (!t) throw new BadRequest(404, '工单不存在');
      return t;
    };
    if ((m = /^ticket_update\/(\d+)$/.exec(action))) {
      const t = ticket(m[1]);
      const s = int(body.status, 'status');
      if (s !== t.status + 1 || s > 3) throw new BadRequest(400, 'status moves one step forward');
      t.status = s;
      return ok({});
    }
    if ((m = /^ticket_delete\/(\d+)$/.exec(action))) {
      const t = ticket(m[1]);
      b.tickets = b.tickets.filter((x) => x !== t);
      return ok({});
    }
    throw new BadRequest(404, 'no such endpoint');
  });
}
