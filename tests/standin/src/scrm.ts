// SCRM: the cross-store members and WeCom contacts (/api/admin/scrm_member/),
// the operation records (/api/admin/scrm_data/) and the configurations, aliases
// and statistics (/api/admin/scrm_ops/). POST bodies are JSON objects; writes
// of store data name the store in `mer_id`. Replies whose readers look for
// `data.message`, `data.list` or `data.total` carry that second `data`.
//
// Seed data (store 101): three members, four WeCom contacts (one merged), a
// group, a live code, an SOP, a mass-send task, a calendar event, a sensitive
// word, two aliases and a configuration of mkt_batch. POST /__standin/reset
// restores it.
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import type { Authed } from './adminApi.ts';
import { perStore, strictQuery } from './storeData.ts';
import type { StandinState } from './state.ts';

type Rec = Record<string, unknown>;

interface Scrm {
  members: Rec[]; contacts: Rec[]; sessions: Rec[]; groups: Rec[]; codes: Rec[]; sops: Rec[]; tasks: Rec[]; words: Rec[];
  configs: Rec[]; aliases: Rec[]; products: Rec[]; sent: Rec[]; next: number;
}

const T = 1714528800; // 2024-05-01 02:00 UTC

function seed(): Scrm {
  return {
    members: [
      { member_id: 1, uid: 7, mer_id: 101, mer_name: '旗舰店', nickname: '小明', phone: '13800000007', card_no: 'VIP0007', card_type: '金卡', merchant_money: '1234.5', merchant_integral: 320, coupon_count: 2 },
      { member_id: 2, uid: 8, mer_id: 101, mer_name: '旗舰店', nickname: '小红', phone: '', card_no: 'VIP0008', card_type: '银卡', merchant_money: '0', merchant_integral: 0, coupon_count: 0 },
      { member_id: 3, uid: 12, mer_id: 101, mer_name: '旗舰店', nickname: '', phone: '13800000012', card_no: '', card_type: '', merchant_money: '88', merchant_integral: 10, coupon_count: 1 },
    ],
    contacts: [
      { id: 1, uid: 7, mer_id: 101, mer_name: '旗舰店', nickname: '小明', external_userid: 'wmA001', belong_staff: '张三', is_merged: 1, tags: '["老客","高消费"]', create_time: T },
      { id: 2, uid: 0, mer_id: 101, mer_name: '旗舰店', nickname: '阿强', external_userid: 'wmA002', belong_staff: '李四', is_merged: 0, tags: ['新客'], create_time: '2024-05-03 09:00:00' },
      { id: 3, uid: 0, mer_id: 101, mer_name: '旗舰店', nickname: '', external_userid: 'wmA003', belong_staff: '张三', is_merged: 0, tags: 'oops', create_time: '' },
      { id: 4, uid: 0, mer_id: 101, mer_name: '旗舰店', nickname: '路人', external_userid: 'wmA004', belong_staff: '王五', is_merged: 0, tags: [], create_time: T + 86400 },
    ],
    sessions: [
      { id: 1, ts: T, chat_type: 'single', content: '在吗？', is_ai_reply: 0 },
      { id: 2, ts: T + 60, chat_type: 'group', content: '今天有活动吗', is_ai_reply: 1 },
    ],
    groups: [{ id: 1, group_name: '旗舰店福利群1', owner_staff: '张三', member_count: 86, bot_key: '', status: 1 }],
    codes: [{ id: 1, type: 'channel', name: '抖音引流码', scene: '抖音渠道', staff_list: '["张三","李四"]', landing_url: '', redirect_after: 1, dist_mode: 'round', status: 1, scan_count: 3, qr_token: 'tok1' }],
    sops: [{ id: 1, type: 'person', name: '新客 7 天', target_tag: '新客', trigger_type: 'add_friend', steps: '[{"day":0,"action":"发欢迎语"}]', status: 1 }],
    tasks: [
      { id: 1, title: '周末福利', type: 'mass', run_at: T, status: 0, payload: null },
      { id: 2, title: '群内抽奖提醒', type: 'calendar', run_at: T + 3600, status: 0, payload: '{"repeat":"week"}' },
    ],
    words: [{ id: 1, word: '加微信', category: 'custom', hit_count: 2, status: 1 }],
    configs: [{ id: 1, scene: 'mkt_batch', name: '五月线索', payload: { phones: '13800000001', assignee: '张三', daily_limit: '20', note: '' }, status: 1, update_time: T }],
    aliases: [
      { id: 1, alias: '靓仔盐焗鸡', product_id: 11, product_name: '盐焗鸡（整只）', mer_id: 101, status: 1 },
      { id: 2, alias: '手撕鸡', product_id: 12, product_name: '', mer_id: 0, status: 0 },
    ],
    products: [{ product_id: 11, store_name: '盐焗鸡（整只）', mer_id: 101 }, { product_id: 12, store_name: '手撕鸡', mer_id: 101 }, { product_id: 13, store_name: '白切鸡', mer_id: 101 }],
    sent: [],
    next: 100,
  };
}

const store = perStore<Scrm>(() => seed());
const dataOf = (state: StandinState) => store(state, 0);

function page(req: Req, rows: readonly Rec[], extra: readonly string[] = []): { list: Rec[]; count: number } {
  strictQuery(req, ['page', 'limit', ...extra]);
  const p = Number(req.query.page);
  const l = Number(req.query.limit);
  if (!Number.isInteger(p) || p < 1 || l !== 20) throw new BadRequest(400, 'page and limit 20 are required');
  return { list: rows.slice((p - 1) * l, p * l), count: rows.length };
}

const text = (b: Rec, k: string) => (typeof b[k] === 'string' ? (b[k] as string) : '');
const has = (v: unknown, kw: string | undefined) => !kw || String(v ?? '').includes(kw);

/** A JSON body whose `mer_id` is a store id (a number). */
function storeBody(req: Req): Rec {
  const b = expectBody(req, 'json');
  if (typeof b.mer_id !== 'number' || !Number.isInteger(b.mer_id) || b.mer_id <= 0) throw new BadRequest(400, 'mer_id must be a store id');
  return b;
}

function needId(b: Rec): number {
  if (typeof b.id !== 'number' || !Number.isInteger(b.id)) throw new BadRequest(400, 'id must be a number');
  return b.id;
}

function detail(d: Scrm, merId: number, uid: number): Reply {
  const m = d.members.find((x) => x.mer_id === merId && x.uid === uid);
  if (!m) return ok(null);
  const wecom = d.contacts.filter((c) => c.uid === uid && c.mer_id === merId);
  const tags = wecom.flatMap((c) => (Array.isArray(c.tags) ? c.tags : (() => { try { const t = JSON.parse(String(c.tags)); return Array.isArray(t) ? t : []; } catch { return []; } })()));
  return ok({
    member: { avatar: '', nickname: m.nickname, phone: m.phone, card_no: m.card_no, card_type: m.card_type, card_set_id: 3, member_sn: `M${uid}`, join_time: T, status: 1 },
    asset: { merchant_money: m.merchant_money, merchant_integral: m.merchant_integral, coupon_count: m.coupon_count },
    wecom: wecom.map((c) => ({ id: c.id, nickname: c.nickname, external_userid: c.external_userid, belong_staff: c.belong_staff, tags: c.tags })),
    // The sidebar card's flat reading of the same member.
    nickname: m.nickname, uid, phone: m.phone, is_member: true, money: m.merchant_money, credit_limit: '0', credit_available: '0', pay_money: '356.00',
    order_count: 4, is_wecom: wecom.length > 0, tags,
  });
}

function memberRoute(req: Req, d: Scrm, tail: string): Reply | null {
  const q = req.query;
  switch (`${req.method} ${tail}`) {
    case 'GET overview_stats':
      strictQuery(req, []);
      return ok({
        kpi: { wecom_customers: d.contacts.length, new_7d: 3, balance: '1322.50', active_groups: d.groups.length },
        growth: ['04-25', '04-26', '04-27', '04-28', '04-29', '04-30', '05-01'].map((date, i) => ({ date, net: [1, 0, 2, 1, 3, 0, 2][i] })),
        funnel: [{ name: '渠道扫码', value: 120 }, { name: '加企微好友', value: 64 }, { name: '绑定会员', value: 30 }, { name: '成交', value: 12 }],
        rfm: [{ name: '高价值', value: 4 }, { name: '潜力', value: 9 }, { name: '一般', value: 14 }, { name: '沉睡', value: 6 }],
        lifecycle: [{ name: '新客', value: 5 }, { name: '活跃', value: 11 }, { name: '沉默', value: 7 }, { name: '流失预警', value: 2 }],
      });
    case 'GET cross_lst':
      return ok(page(req, d.members.filter((m) => has(m.card_no, q.keyword) || has(m.nickname, q.keyword) || has(m.phone, q.keyword)), ['keyword']));
    case 'GET wecom_lst': {
      if (q.merged !== undefined && q.merged !== '0' && q.merged !== '1') throw new BadRequest(400, 'merged must be "0" or "1"');
      const rows = d.contacts
        .filter((c) => (q.merged === undefined || String(c.is_merged) === q.merged) && (has(c.nickname, q.keyword) || has(c.external_userid, q.keyword) || has(c.belong_staff, q.keyword)))
        .map((c) => {
          const m = d.members.find((x) => x.uid === c.uid && x.mer_id === c.mer_id);
          return { ...c, member: m ? { card_no: m.card_no, card_type: m.card_type } : null };
        });
      return ok(page(req, rows, ['keyword', 'merged']));
    }
    case 'POST confirm_merge': {
      const b = expectBody(req, 'json');
      for (const k of ['mer_id', 'id', 'from_uid', 'to_uid']) if (typeof b[k] !== 'number') throw new BadRequest(400, `${k} must be a number`);
      if ((b.to_uid as number) <= 0) return fail(400, '请填写目标会员 UID');
      const c = d.contacts.find((x) => x.id === b.id && x.mer_id === b.mer_id && x.uid === b.from_uid);
      if (!c) return fail(400, '企微好友不存在');
      c.uid = b.to_uid;
      c.is_merged = 1;
      return ok(null, '归并成功');
    }
  }
  const m = /^(\d+)\/detail\/(\d+)$/.exec(tail);
  if (m && req.method === 'GET') return detail(d, Number(m[1]), Number(m[2]));
  return null;
}

const saveInto = (list: Rec[], d: Scrm, b: Rec, row: Rec): Rec => {
  if (b.id !== undefined) {
    const id = needId(b);
    const old = list.find((x) => x.id === id);
    if (!old) throw new BadRequest(400, '记录不存在');
    Object.assign(old, row);
    return old;
  }
  const made = { id: d.next++, ...row };
  list.unshift(made);
  return made;
};

function dataRoute(req: Req, d: Scrm, tail: string): Reply | null {
  const lists: Record<string, Rec[]> = { session_lst: d.sessions, group_lst: d.groups, qrcode_lst: d.codes, sop_lst: d.sops, sensitive_lst: d.words };
  if (req.method === 'GET' && lists[tail]) return ok(page(req, lists[tail]));
  if (req.method === 'GET' && tail === 'task_lst') {
    if (req.query.type !== undefined && req.query.type !== 'calendar') throw new BadRequest(400, 'type must be calendar');
    return ok(page(req, d.tasks.filter((t) => (req.query.type === 'calendar') === (t.type === 'calendar')), ['type']));
  }
  if (req.method !== 'POST') return null;
  const b = storeBody(req);
  switch (tail) {
    case 'group_save': {
      const g = d.groups.find((x) => x.id === needId(b));
      if (!g) return fail(400, '客户群不存在');
      if (typeof b.bot_key !== 'string' || typeof b.owner_staff !== 'string' || typeof b.status !== 'number') throw new BadRequest(400, 'bot_key, owner_staff and status are required');
      Object.assign(g, { bot_key: b.bot_key, owner_staff: b.owner_staff, status: b.status });
      return ok({ data: { message: '客户群配置已保存' } });
    }
    case 'group_sync':
      return ok({ data: { message: '企微凭证未就绪，已保留本地群数据' } });
    case 'qrcode_save': {
      if (!text(b, 'name').trim()) return fail(400, '请填写活码名称');
      if (!Array.isArray(b.staff_list) || b.staff_list.some((s) => typeof s !== 'string')) throw new BadRequest(400, 'staff_list must be a list of names');
      const row = { type: b.type, name: b.name, scene: text(b, 'scene'), staff_list: b.staff_list, landing_url: text(b, 'landing_url'), redirect_after: b.redirect_after, dist_mode: b.dist_mode, status: b.status };
      const made = saveInto(d.codes, d, b, row);
      made.scan_count ??= 0;
      made.qr_token ??= `tok${String(made.id)}`;
      return ok(null, '保存成功');
    }
    case 'qrcode_status':
    case 'qrcode_del':
    case 'sop_delete':
    case 'sensitive_delete': {
      const id = needId(b);
      const list = tail.startsWith('qrcode') ? d.codes : tail.startsWith('sop') ? d.sops : d.words;
      const i = list.findIndex((x) => x.id === id);
      if (i < 0) return fail(400, '记录不存在');
      if (tail === 'qrcode_status') {
        if (b.status !== 0 && b.status !== 1) throw new BadRequest(400, 'status must be 0 or 1');
        list[i].status = b.status;
      } else list.splice(i, 1);
      return ok(null, '操作成功');
    }
    case 'sop_save': {
      if (!text(b, 'name').trim()) return fail(400, '请填写 SOP 名称');
      saveInto(d.sops, d, b, { type: b.type, name: b.name, target_tag: text(b, 'target_tag'), trigger_type: b.trigger_type, steps: b.steps, status: b.status });
      return ok(null, '保存成功');
    }
    case 'mass_send':
      if (!text(b, 'content').trim()) return fail(400, '请填写群发内容');
      d.tasks.unshift({ id: d.next++, title: text(b, 'title'), type: 'mass', run_at: Math.floor(Date.now() / 1000), status: 0, payload: { content: b.content, target: b.target } });
      return ok(null, '创建成功');
    case 'mass_run':
      return ok({ data: { message: '企微凭证未就绪，任务待凭证后下发' } });
    case 'calendar_save':
      if (typeof b.run_at !== 'number' || !Number.isInteger(b.run_at)) throw new BadRequest(400, 'run_at must be whole Unix seconds');
      d.tasks.unshift({ id: d.next++, title: text(b, 'title'), type: 'calendar', run_at: b.run_at, status: 0, payload: { repeat: b.repeat, content: b.content } });
      return ok(null, '创建成功');
    case 'sensitive_save': {
      if (!text(b, 'word').trim()) return fail(400, '请填写敏感词');
      saveInto(d.words, d, b, { word: b.word, category: text(b, 'category'), ...(b.id === undefined ? { hit_count: 0, status: 1 } : {}) });
      return ok(null, '保存成功');
    }
    case 'welcome_send':
    case 'auto_tag_run':
      if (!text(b, 'to_user')) throw new BadRequest(400, 'to_user is required');
      if (tail === 'auto_tag_run' && !text(b, 'tag_id')) throw new BadRequest(400, 'tag_id is required');
      d.sent.push({ tail, ...b });
      return ok({ data: { message: '待凭证：企微通道凭证就绪后将真实执行' } });
    case 'loss_scan':
      return ok({ data: { message: '扫描完成，发现 1 位流失客户', list: [{ external_userid: 'wmA009', belong_staff: '张三', uid: 0 }] } });
  }
  return null;
}

function opsRoute(req: Req, d: Scrm, tail: string): Reply | null {
  const q = req.query;
  if (req.method === 'GET') {
    switch (tail) {
      case 'lst':
        if (!q.scene) throw new BadRequest(400, 'scene is required');
        return ok({ data: page(req, d.configs.filter((c) => c.scene === q.scene && has(c.name, q.keyword)), ['scene', 'keyword']) });
      case 'stats':
        strictQuery(req, []);
        return ok({ data: {
          total: { shop_count: 1, member_count: d.members.length, wecom_friends: d.contacts.length, wecom_groups: d.groups.length, order30: 42 },
          shops: [{ mer_id: 101, mer_name: '旗舰店', member_count: d.members.length, wecom_friends: d.contacts.length, wecom_groups: d.groups.length, order30: 42, cfg_count: d.configs.length }],
        } });
      case 'goods_alias_lst':
        return ok(page(req, d.aliases.filter((a) => has(a.alias, q.keyword) || has(a.product_name, q.keyword)), ['keyword']));
      case 'goods_alias_products':
        strictQuery(req, ['keyword', 'limit']);
        return ok({ list: d.products.filter((p) => has(p.store_name, q.keyword)).slice(0, 20) });
    }
    return null;
  }
  if (req.method !== 'POST') return null;
  const b = expectBody(req, 'json');
  switch (tail) {
    case 'save': {
      if (typeof b.scene !== 'string' || !text(b, 'name').trim()) return fail(400, '请填写名称');
      if (typeof b.payload !== 'object' || b.payload === null || Array.isArray(b.payload)) throw new BadRequest(400, 'payload must be an object');
      const id = needId(b);
      const row = { scene: b.scene, name: b.name, payload: b.payload, status: 1, update_time: Math.floor(Date.now() / 1000) };
      if (id === 0) {
        d.configs.unshift({ id: d.next++, ...row });
        return ok(null, '保存成功');
      }
      const old = d.configs.find((c) => c.id === id);
      if (!old) return fail(400, '配置不存在');
      Object.assign(old, row);
      return ok(null, '保存成功');
    }
    case 'status':
    case 'del':
    case 'goods_alias_status':
    case 'goods_alias_del': {
      const id = needId(b);
      const list = tail.startsWith('goods') ? d.aliases : d.configs;
      const i = list.findIndex((x) => x.id === id);
      if (i < 0) return fail(400, '记录不存在');
      if (tail.endsWith('status')) {
        if (b.status !== 0 && b.status !== 1) throw new BadRequest(400, 'status must be 0 or 1');
        list[i].status = b.status;
      } else list.splice(i, 1);
      return ok(null, '操作成功');
    }
    case 'goods_alias_save': {
      if (!text(b, 'alias').trim()) return fail(400, '请填写别名（口语/简称）');
      const p = d.products.find((x) => x.product_id === b.product_id);
      if (!p) return fail(400, '请选择映射的商品');
      saveInto(d.aliases, d, b, { alias: b.alias, product_id: b.product_id, product_name: p.store_name, mer_id: typeof b.mer_id === 'number' ? b.mer_id : 0, status: b.status });
      return ok(null, '保存成功');
    }
  }
  return null;
}

const SCRM = /^\/api\/admin\/(scrm_member|scrm_data|scrm_ops)\/(.+)$/;

export function scrmRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  const m = SCRM.exec(req.path);
  if (!m) return null;
  return authed((q) => {
    const d = dataOf(state);
    const run = m[1] === 'scrm_member' ? memberRoute : m[1] === 'scrm_data' ? dataRoute : opsRoute;
    return run(q, d, m[2]) ?? fail(404, 'no such SCRM call');
  });
}
