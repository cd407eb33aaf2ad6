// The account view's families: the user's profile changes (info, password and
// phone against the SMS code the login family sent), the login log, the
// notification subscriptions and the logout (the work-points services live with
// the workbench's families, the picture upload with the notes'). Bodies are JSON.
//
// Seed data per user: one unread notice and the template 库存预警; two login
// records. POST /__standin/reset restores it.
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import { authFamily } from './auth.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;
type Rec = Record<string, unknown>;

interface UserData {
  profile: Rec;
  password: string | null;
  notices: Rec[];
  rules: Rec[];
  next: number;
}

const T0 = 1714528800; // 2024-05-01 10:00:00 +08:00

function seed(): UserData {
  return {
    profile: {},
    password: null,
    notices: [{ id: 1, message: '商品「茶具」库存不足', status: 0, source: 'ERP', channel: '站内信', time: '2024-05-01 10:00', level: '预警' }],
    rules: [],
    next: 100,
  };
}

const memories = new WeakMap<StandinState, Map<string, UserData>>();

function dataOf(state: StandinState, u: FixtureUser): UserData {
  let m = memories.get(state);
  if (!m) {
    const made = new Map<string, UserData>();
    m = made;
    memories.set(state, made);
    state.onReset.push(() => made.clear());
  }
  const key = String(u.record.uid ?? u.token);
  let d = m.get(key);
  if (!d) {
    d = seed();
    m.set(key, d);
  }
  return d;
}

const PHONE = /^1\d{10}$/;
const text = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');

export function accountRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  const sms = authFamily(state).smsSent;
  const json = (r: Req) => expectBody(r, 'json');
  /** Whether `sent` is the code last sent to `phone`; a code is used once. */
  const codeOk = (phone: string, sent: unknown): boolean => {
    const want = sms.get(phone);
    if (!want || text(sent) !== want) return false;
    sms.delete(phone);
    return true;
  };
  const guarded = (fn: (r: Req, u: FixtureUser, d: UserData) => Reply): Handler => authed((r, u) => fn(r, u, dataOf(state, u)));

  const table: Record<string, Handler> = {
    'GET /api/user/login_log': guarded(() => ok([{ id: 2, login_time: T0 + 3600, ip: '127.0.0.1' }, { id: 1, login_time: T0, ip: '10.0.0.8' }])),
    'POST /api/user/change/info': guarded((r, _u, d) => {
      const b = json(r);
      const keys = Object.keys(b);
      if (keys.length !== 1 || !['avatar', 'nickname'].includes(keys[0])) throw new BadRequest(400, 'send avatar or nickname alone');
      const v = text(b[keys[0]]);
      if (keys[0] === 'nickname' && ([...v].length === 0 || [...v].length > 20)) return fail(400, '昵称长度不正确');
      d.profile[keys[0]] = v;
      return ok(null, '修改成功');
    }),
    'POST /api/change/password': guarded((r, u, d) => {
      const b = json(r);
      if (typeof b.password !== 'string' || b.password.length < 6 || b.password !== b.repassword) return fail(400, '密码格式错误');
      if (!codeOk(text(d.profile.phone ?? u.record.phone), b.sms_code)) return fail(400, '短信验证码错误');
      d.password = b.password;
      return ok(null, '修改成功');
    }),
    'POST /api/change/phone': guarded((r, _u, d) => {
      const b = json(r);
      const phone = text(b.phone);
      if (!PHONE.test(phone)) return fail(400, '手机号格式错误');
      if (!codeOk(phone, b.sms_code)) return fail(400, '短信验证码错误');
      d.profile.phone = phone;
      return ok(null, '修改成功');
    }),
    'POST /api/logout': guarded(() => ok(null, '已退出')),
    'GET /api/work/erp/notify/overview': guarded((_r, _u, d) => ok({ messages: d.notices, templates: [{ id: 7, name: '库存预警' }], rules: d.rules })),
    'POST /api/work/erp/notify/read': guarded((r, _u, d) => {
      const id = Number(json(r).id);
      for (const n of d.notices) if (n.id === id) n.status = 1;
      return ok(null);
    }),
    'POST /api/work/erp/notify/delete': guarded((r, _u, d) => {
      const id = Number(json(r).id);
      d.notices = d.notices.filter((n) => n.id !== id);
      return ok(null, '已删除');
    }),
    'POST /api/work/erp/extra/save': guarded((r, _u, d) => {
      const b = json(r);
      if (b.module !== 'notify_rule') return fail(400, '未知模块');
      if (!text(b.event_key) || !text(b.channel) || b.status !== 1) return fail(400, '参数错误');
      d.rules.push({ event_key: b.event_key, channel: b.channel, template_id: b.template_id, status: 1 });
      return ok(null);
    }),
  };
  return table[`${req.method} ${req.path}`] ?? null;
}
