// Channels: the channel calls under /api/agent/<mer_id>/channel/ (JSON bodies)
// and the ERP's service-provider authorisation under
// /api/work/erp/channel/auth/ (form-encoded, lists as JSON text). Keeps the
// posted credentials and bindings.
//
// Seed data: store 101 has wechat connected (30 days of data) and three top
// posts; the other platforms start unbound. The QR links of wechat, douyin and
// wecom are configured, xhs answers unconfigured. Service-provider platforms:
// douyin and xhs configured, kuaishou not; own shops 旗舰店 and 二店.
// An authorisation attempt walks a scripted status sequence, one step per poll:
// the switch "channel_auth.script" (a list of statuses, default [0, 0, 1]); the
// last status repeats.
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;

interface Binding { platform: string; app_id: string; access_token: string; time: string; auth_status?: number }
interface Attempt { platform: string; polls: number; script: number[] }
interface Channels { bindings: Binding[]; attempts: Map<string, Attempt>; shopBinds: Array<{ auth_id: string; open_shop_ids: string[] }>; pulls: string[]; next: number }

const CRED_KEYS = ['platform', 'app_id', 'app_secret', 'open_id', 'access_token', 'refresh_token', 'expire_at'] as const;

function seed(): Channels {
  return { bindings: [{ platform: 'wechat', app_id: 'wx_standin_101', access_token: '', time: '2024-06-01 10:00:00' }], attempts: new Map(), shopBinds: [], pulls: [], next: 1 };
}

const all = new WeakMap<StandinState, { data: Channels }>();
function channelsOf(state: StandinState): Channels {
  let slot = all.get(state);
  if (!slot) {
    const made = { data: seed() };
    slot = made;
    all.set(state, made);
    state.onReset.push(() => void (made.data = seed()));
  }
  return slot.data;
}

const now = () => new Date().toISOString().replace('T', ' ').slice(0, 19);
const host = (req: Req) => `http://${req.headers.host ?? '127.0.0.1'}`;

const TOP_NOTES = [
  { note_id: 'n1', platform: 'wechat', title: '夏季新品上架', cover: '', like_cnt: 1280, comment_cnt: 96, hot_score: 8800 },
  { note_id: 'n2', platform: 'wechat', title: '会员日福利', cover: '', like_cnt: 640, comment_cnt: 40, hot_score: 5200 },
  { note_id: 'n3', platform: 'wechat', title: '', cover: '', like_cnt: 12, comment_cnt: 0, hot_score: 300 },
];

function channelRoute(req: Req, d: Channels, merId: number, tail: string): Reply | null {
  const store = merId === 101;
  switch (`${req.method} ${tail}`) {
    case 'GET metric':
      return ok(store && d.bindings.length > 0
        ? { connected: true, platforms: d.bindings.map((b) => ({ platform: b.platform, rows: b.platform === 'wechat' ? 30 : 0, last_date: b.platform === 'wechat' ? '2024-06-30' : '' })) }
        : { connected: false, message: '尚未接入任何渠道' });
    case 'GET top_note':
      return ok({ list: store ? TOP_NOTES : [] });
    case 'GET accounts':
      return ok({ list: d.bindings.map((b) => ({ platform: b.platform, app_id: b.app_id, app_id_mask: b.app_id.replace(/(.{3}).+(.{2})/, '$1***$2'), agent_id: '', auth_status: b.auth_status ?? 1, auth_time: b.time })) });
    case 'POST pull': {
      const b = expectBody(req, 'json');
      if (typeof b.platform !== 'string') return fail(400, 'platform must be a text');
      d.pulls.push(b.platform);
      return ok({ message: `已拉取 ${b.platform || '全部'} 渠道数据` });
    }
    case 'POST bind': {
      const b = expectBody(req, 'json');
      // The SCRM panel's cancel: the platform's authorisation state as JSON text.
      if (typeof b.ext_config === 'string') {
        let ext: unknown;
        try { ext = JSON.parse(b.ext_config); } catch { throw new BadRequest(400, 'ext_config must be JSON text'); }
        for (const k of ['platform', 'app_id', 'app_secret']) if (typeof b[k] !== 'string') return fail(400, `${k} must be a text`);
        const status = Number((ext as Record<string, unknown> | null)?.auth_status);
        const platform = String(b.platform);
        const old = d.bindings.find((x) => x.platform === platform);
        d.bindings = [...d.bindings.filter((x) => x.platform !== platform), { platform, app_id: String(b.app_id), access_token: old?.access_token ?? '', time: '', auth_status: Number.isFinite(status) ? status : 0 }];
        return ok(null, '保存成功');
      }
      for (const k of CRED_KEYS) if (typeof b[k] !== 'string') return fail(400, `${k} must be a text`);
      const platform = String(b.platform);
      d.bindings = [...d.bindings.filter((x) => x.platform !== platform), { platform, app_id: String(b.app_id), access_token: String(b.access_token), time: now() }];
      return ok(null, '保存成功');
    }
  }
  const qr = /^GET (wechat|douyin|xhs|wecom)\/qr$/.exec(`${req.method} ${tail}`);
  if (qr) {
    if (qr[1] === 'xhs') return ok({ configured: false, auth_url: '', message: '小红书服务商未配置' });
    return ok({ configured: true, auth_url: `${host(req)}/standin-auth/${qr[1]}?mer_id=${merId}`, message: '' });
  }
  return null;
}

function formOf(req: Req): Record<string, string> {
  return expectBody(req, 'flat') as Record<string, string>;
}

function erpRoute(state: StandinState, req: Req, d: Channels, tail: string): Reply | null {
  switch (`${req.method} ${tail}`) {
    // The ERP home and the channel overview count the bound shops.
    case 'GET list':
      return ok({ list: d.shopBinds.map((b, i) => ({ id: i + 1, auth_id: b.auth_id, auth_status: 1, shops: b.open_shop_ids })) });
    case 'GET platforms':
      return ok([{ platform: 'douyin', name: '抖音小店', configured: true }, { platform: 'xhs', name: '小红书', configured: true }, { platform: 'kuaishou', name: '快手小店', configured: false }]);
    case 'GET my_shops':
      return ok([{ open_shop_id: 'S1', shop_name: '旗舰店', shop_avatar: '' }, { open_shop_id: 'S2', shop_name: '二店', shop_avatar: '' }]);
    case 'POST qr': {
      const platform = formOf(req).platform;
      if (!platform) return fail(400, 'platform is required');
      if (platform === 'kuaishou') return ok({ configured: false, message: '快手服务商凭证未配置' });
      const raw = state.switches['channel_auth.script'];
      const script = Array.isArray(raw) && raw.every((x) => typeof x === 'number') && raw.length > 0 ? (raw as number[]) : [0, 0, 1];
      const session_id = `sess-${d.next++}`;
      d.attempts.set(session_id, { platform, polls: 0, script });
      return ok({ session_id, auth_url: `${host(req)}/standin-auth/sp/${session_id}`, configured: true, message: '' });
    }
    case 'GET session': {
      const a = d.attempts.get(req.query.session_id ?? '');
      if (!a) return fail(400, '授权会话不存在');
      const status = a.script[Math.min(a.polls, a.script.length - 1)];
      a.polls++;
      return ok({ status, message: status === 0 ? '等待扫码…' : '', auth_id: status === 1 ? `AUTH-${req.query.session_id}` : '' });
    }
    case 'POST bind_shops': {
      const b = formOf(req);
      let ids: unknown;
      try { ids = JSON.parse(b.open_shop_ids ?? ''); } catch { throw new BadRequest(400, 'open_shop_ids must be JSON text'); }
      if (!b.auth_id || !Array.isArray(ids) || ids.length === 0) return fail(400, 'auth_id and open_shop_ids are required');
      d.shopBinds.push({ auth_id: b.auth_id, open_shop_ids: ids.map(String) });
      return ok(null, '绑定成功');
    }
  }
  return null;
}

const AGENT = /^\/api\/agent\/(-?\d+)\/channel\/(.+)$/;
const ERP = '/api/work/erp/channel/auth/';
// The ERP family (erp.ts) answers the other calls under that prefix, such as the list.
const ERP_CALLS = new Set(['GET platforms', 'GET my_shops', 'POST qr', 'GET session', 'POST bind_shops']);

export function channelsRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  const m = AGENT.exec(req.path);
  if (m) return authed((q) => channelRoute(q, channelsOf(state), Number(m[1]), m[2]) ?? fail(404, 'no such channel call'));
  if (req.path.startsWith(ERP) && ERP_CALLS.has(`${req.method} ${req.path.slice(ERP.length)}`)) return authed((q) => erpRoute(state, q, channelsOf(state), req.path.slice(ERP.length)) ?? fail(404, 'no such channel call'));
  return null;
}
