// The REST server's endpoints that the pages call, with the envelope
// {status, msg, data} (200 is success).
import { TINY_PNG_B64, USERS } from './fixtures.ts';
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { workbenchRoutes } from './workbench.ts';
import { backofficeRoute } from './backoffice.ts';


function jsonBody(req: Req): Record<string, unknown> {
  if (!req.contentType?.startsWith('application/json') || typeof req.body !== 'object' || req.body === null) {
    throw new BadRequest(415, 'expected a JSON object body');
  }
  return req.body as Record<string, unknown>;
}

function formBody(req: Req): Record<string, string> {
  if (!req.contentType?.startsWith('application/x-www-form-urlencoded')) {
    throw new BadRequest(415, 'expected a form-encoded body');
  }
  return (req.body ?? {}) as Record<string, string>;
}

/** The expired-login answer in the form the switch "auth.expired" asks for. */
export function expiredLogin(form: unknown): Reply {
  if (form === 'http401') return { status: 401, json: { status: 401, msg: 'unauthorized' } };
  if (form === 'message') return { json: { status: 400, msg: '登录已过期' } };
  return { json: { status: 410000, msg: '登录已过期' } };
}

export function restRoutes(state: StandinState) {
  const authed = (handler: (req: Req, user: FixtureUser) => Reply): Handler => (req) => {
    const expired = state.switches['auth.expired'];
    const user = state.userByToken(req.token);
    if (expired || !user) return expiredLogin(expired);
    return handler(req, user);
  };

  const issue = (u: FixtureUser) => ok({ token: u.token, user: u.record });

  const table: Record<string, Handler> = {
    ...workbenchRoutes(state, authed),
    'POST /api/auth/login': (req) => {
      const { account, password } = jsonBody(req);
      const u = USERS.find((x) => x.record.account === account || x.record.phone === account);
      if (!u || u.password !== password) return fail(400, '账号或密码错误');
      return issue(u);
    },
    'GET /api/user': authed((_req, u) => ok(u.record)),
    'GET /api/user/login_log': authed(() => ok([{ id: 1, ip: '127.0.0.1', add_time: '2024-01-01 10:00:00' }])),
    'GET /api/ajcaptcha': (req) => {
      if (req.query.captchaType !== 'blockPuzzle') return fail(400, 'captchaType must be blockPuzzle');
      return ok({ token: 'cap-1', secretKey: 'abcdefghijklmnop', originalImageBase64: TINY_PNG_B64, jigsawImageBase64: TINY_PNG_B64 });
    },
    'POST /api/ajcheck': (req) => {
      const b = jsonBody(req);
      if (!b.token || !b.pointJson || b.captchaType !== 'blockPuzzle') return fail(400, '验证失败');
      return ok({ result: true });
    },
    'POST /api/auth/verify': (req) => {
      const b = jsonBody(req);
      if (!/^1[3-9]\d{9}$/.test(String(b.phone ?? ''))) return fail(400, '手机号格式错误');
      return ok(null, '验证码已发送');
    },
    'POST /api/auth/register': (req) => {
      const b = jsonBody(req);
      const u = USERS.find((x) => x.record.phone === b.phone);
      if (!u || !b.sms_code || !b.pwd) return fail(400, '注册失败');
      return issue(u);
    },
    'GET /api/merchant/qr_login/create': () => ok({ key: `qr-${++state.qrCounter}`, qrcode: `data:image/png;base64,${TINY_PNG_B64}`, timeout: 300 }),
    'POST /api/stat/track': (req) => {
      formBody(req);
      return ok(null);
    },
    'POST /api/stat/biz': (req) => {
      formBody(req);
      return ok(null);
    },
  };

  return (req: Req): Handler | null => {
    const key = `${req.method} ${req.path}`;
    const qr = /^\/api\/merchant\/qr_login\/check\/([^/]+)$/.exec(req.path);
    if (req.method === 'GET' && qr) {
      return () => {
        const s = String(state.switches['qr.state'] ?? 'waiting');
        return ok(s === 'confirmed' ? { status: s, token: USERS[0].token, user: USERS[0].record } : { status: s });
      };
    }
    return table[key] ?? backofficeRoute(state, authed, req);
  };
}
