// The people families of AdminApi: `staff` (shop assistants), `service`
// (customer-service accounts, their customer picker, desk login and chats),
// `service_reply` (keyword auto-replies), `delivery` (delivery people and
// their statistics) and `staffs` (service staff). Bodies are flat forms;
// records inside them (`uid` {id, src}) come as JSON text. Passwords are kept
// only as a SHA-256 digest and never answered.
//
// Seed data of store 101: two shop assistants; two customer-service accounts
// (the second one's customer was closed) with one conversation; one auto-reply;
// one delivery person and one service staff member; five customers to pick;
// other stores start empty.
import { createHash } from 'node:crypto';
import { BadRequest, fail, ok, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import { adminRoute, type AdminRoute, type Authed } from './adminApi.ts';
import { now, pagedRows, perStore, str, strictQuery } from './storeData.ts';
import type { StandinState } from './state.ts';

type Rec = Record<string, unknown>;
interface Service { service_id: number; uid: number; user: Rec | null; avatar: string; nickname: string; account: string; phone: string; is_open: number; status: number; create_time: string; pwd: string }
interface Data { staff: Rec[]; services: Service[]; replies: Rec[]; delivery: Rec[]; staffs: Rec[]; next: number }

const T0 = '2024-05-01 10:00:00';
const digest = (s: string) => createHash('sha256').update(s).digest('hex');
export const PICKABLE = [
  { uid: 7, nickname: '小明', avatar: '', phone: '13800000007' }, { uid: 8, nickname: '小红', avatar: '', phone: '13800000008' },
  { uid: 9, nickname: '王五', avatar: '', phone: '13800000009' }, { uid: 10, nickname: '赵六', avatar: '', phone: '13800000010' },
  { uid: 11, nickname: '', avatar: '', phone: '13800000011' },
];
const CHATS: Record<string, Rec[]> = {
  '1/7': [
    { send_type: 0, user: { nickname: '小明' }, service: { nickname: '客服甲' }, msn_type: 1, msn: '你好', msn_info: '你好', create_time: '2024-05-01 10:00:00' },
    { send_type: 1, user: { nickname: '小明' }, service: { nickname: '客服甲' }, msn_type: 2, msn: '微笑', msn_info: '', create_time: '2024-05-01 10:01:00' },
  ],
};

const data = perStore<Data>((merId) => (merId !== 101 ? { staff: [], services: [], replies: [], delivery: [], staffs: [], next: 1 } : {
  staff: [
    { staffs_id: 1, nickname: '阿丽', phone: '13900000001', role_name: '店长', status: 1, create_time: T0 },
    { staffs_id: 2, nickname: '阿强', phone: '13900000002', role: '导购', status: 0, create_time: T0 },
  ],
  services: [
    { service_id: 1, uid: 7, user: { nickname: '小明', avatar: '', cancel_time: null }, avatar: '', nickname: '客服甲', account: 'kf01', phone: '', is_open: 1, status: 1, create_time: T0, pwd: digest('secret1') },
    { service_id: 2, uid: 8, user: { nickname: '小红', avatar: '', cancel_time: '2024-05-02 10:00:00' }, avatar: '', nickname: '客服乙', account: 'kf02', phone: '', is_open: 1, status: 1, create_time: T0, pwd: digest('secret2') },
  ],
  replies: [{ service_reply_id: 1, keyword: '发货,快递', type: 1, content: '下单后48小时内发货', status: 1 }],
  delivery: [{ service_id: 1, uid: 9, avatar: '', name: '王师傅', nickname: '王五', phone: '13700000001', remark: '', sort: 0, status: 1, create_time: T0, serviceFee: '12', pendingNum: 1, orderCount: 3, productCount: 5, user: { nickname: '王五', uid: 9 } }],
  staffs: [{ staffs_id: 1, uid: 10, photo: '', name: '赵技师', user: { nickname: '赵六', uid: 10 }, phone: '13700000002', remark: '', sort: 0, status: 1, create_time: T0, serviceFee: '30', pendingNum: 0, orderCount: 2, productCount: 2 }],
  next: 100,
}));

const shown = ({ pwd: _p, ...s }: Service) => s;

/** A JSON-text record of a flat body. */
function jsonField(b: Rec, name: string): Rec {
  try {
    const v = JSON.parse(str(b[name]));
    if (v && typeof v === 'object' && !Array.isArray(v)) return v as Rec;
  } catch { /* refused below */ }
  throw new BadRequest(400, `${name} must be a JSON record`);
}

function saveService(req: Req, d: Data, id: number): Reply {
  const b = expectBody(req, 'flat');
  const uid = jsonField(b, 'uid');
  const customer = PICKABLE.find((u) => u.uid === Number(uid.id));
  if (!customer) return fail(400, '请选择客服用户');
  if (!str(b.nickname)) return fail(400, '请输入客服名称');
  if (!str(b.account)) return fail(400, '请输入客服账号');
  const pwd = str(b.pwd);
  if (pwd && pwd !== str(b.confirm_pwd)) return fail(400, '两次输入的密码不一致');
  for (const k of ['customer', 'is_verify', 'is_goods', 'notify', 'sort']) if (b[k] !== '0') return fail(400, `${k} must be 0`);
  if (b.is_open !== '0' && b.is_open !== '1') return fail(400, 'is_open must be 0 or 1');
  const fields = { uid: customer.uid, user: { nickname: customer.nickname, avatar: customer.avatar, cancel_time: null }, avatar: str(b.avatar), nickname: str(b.nickname), account: str(b.account), phone: str(b.phone), is_open: Number(b.is_open), status: 1 };
  if (!id) {
    if (!pwd) return fail(400, '请输入登录密码');
    d.services.push({ service_id: d.next++, ...fields, create_time: now(), pwd: digest(pwd) });
    return ok(null, '添加成功');
  }
  const s = d.services.find((x) => x.service_id === id);
  if (!s) return fail(400, '数据不存在');
  Object.assign(s, fields, pwd ? { pwd: digest(pwd) } : {});
  return ok(null, '修改成功');
}


/** A delivery person or service staff member from its flat body. */
function savePerson(rows: () => Rec[], idKey: string, uidAsRecord: boolean) {
  return (req: Req, d: Data, id: number): Reply => {
    const b = expectBody(req, 'flat');
    const uid = uidAsRecord ? Number(jsonField(b, 'uid').id) : Number(b.uid);
    if (!str(b.name)) return fail(400, '请输入姓名');
    if (!/^1\d{10}$/.test(str(b.phone))) return fail(400, '请输入正确的手机号');
    if (uidAsRecord && !uid) return fail(400, '请输入关联用户ID');
    const user = PICKABLE.find((u) => u.uid === uid);
    const fields: Rec = {
      uid, name: str(b.name), phone: str(b.phone), remark: str(b.remark), sort: Number(b.sort) || 0, status: Number(b.status) ? 1 : 0,
      nickname: user?.nickname ?? '', user: { nickname: user?.nickname ?? '', uid },
      ...(uidAsRecord ? { photo: str(b.photo) } : { avatar: str(b.avatar) }),
    };
    const list = rows();
    if (!id) list.push({ [idKey]: d.next++, ...fields, create_time: now(), serviceFee: '0', pendingNum: 0, orderCount: 0, productCount: 0 });
    else {
      const r = list.find((x) => x[idKey] === id);
      if (!r) return fail(400, '数据不存在');
      Object.assign(r, fields);
    }
    return ok(null, '保存成功');
  };
}

const setStatus = (rows: Rec[], key: string, key2: string) => (req: Req, _d: Data, id: number): Reply => {
  const b = expectBody(req, 'flat');
  if (b[key2] !== '0' && b[key2] !== '1') return fail(400, `${key2} must be 0 or 1`);
  const r = rows.find((x) => x[key] === id);
  if (!r) return fail(400, '数据不存在');
  r[key2] = Number(b[key2]);
  return ok(null, '修改成功');
};

const FAMILIES: Record<string, AdminRoute<Data>[]> = {
  staff: [
    { method: 'GET', pattern: /^lst$/, run: (req, d) => pagedRows(req, d.staff.filter((s) => (!req.query.status || String(s.status) === req.query.status) && (!req.query.keyword || JSON.stringify(s).includes(req.query.keyword)))) },
    { method: 'POST', pattern: /^status\/(\d+)$/, run: (req, d, id) => setStatus(d.staff, 'staffs_id', 'status')(req, d, id) },
    { method: 'DELETE', pattern: /^delete\/(\d+)$/, run: (_q, d, id) => { d.staff = d.staff.filter((s) => s.staffs_id !== id); return ok(null); } },
  ],
  service: [
    {
      method: 'GET', pattern: /^list$/, run: (req, d) => {
        strictQuery(req, ['page', 'limit', 'status', 'keyword'], { noEmpty: true });
        return pagedRows(req, d.services.filter((s) => (req.query.status === undefined || String(s.is_open) === req.query.status) && (req.query.keyword === undefined || s.nickname.includes(req.query.keyword))).map(shown), 50);
      },
    },
    {
      method: 'GET', pattern: /^user_lst$/, run: (req) => {
        const k = req.query.keyword ?? '';
        return pagedRows(req, PICKABLE.filter((u) => !k || u.nickname.includes(k) || u.phone.includes(k)), 10);
      },
    },
    { method: 'POST', pattern: /^create$/, run: (req, d) => saveService(req, d, 0) },
    { method: 'POST', pattern: /^update\/(\d+)$/, run: (req, d, id) => saveService(req, d, id) },
    {
      method: 'POST', pattern: /^status\/(\d+)$/, run: (req, d, id) => {
        const b = expectBody(req, 'flat');
        const s = d.services.find((x) => x.service_id === id);
        if (!s) return fail(400, '数据不存在');
        if (s.user?.cancel_time) return fail(400, '该用户已注销');
        if (b.status !== '0' && b.status !== '1') return fail(400, 'status must be 0 or 1');
        s.is_open = Number(b.status);
        return ok(null, '修改成功');
      },
    },
    { method: 'DELETE', pattern: /^delete\/(\d+)$/, run: (_q, d, id) => { d.services = d.services.filter((s) => s.service_id !== id); return ok(null, '删除成功'); } },
    {
      method: 'POST', pattern: /^login\/(\d+)$/, run: (_q, d, id) => {
        const s = d.services.find((x) => x.service_id === id);
        if (!s || !s.is_open || s.user?.cancel_time) return fail(400, '该客服不可登录');
        return ok({ url: '/chat/kefu/desk', token: `desk-${id}-token` });
      },
    },
    {
      method: 'GET', pattern: /^(\d+)\/user$/, run: (req, d, id) => {
        const partners = Object.keys(CHATS).filter((k) => k.startsWith(`${id}/`)).map((k) => PICKABLE.find((u) => u.uid === Number(k.split('/')[1]))!);
        return d.services.some((s) => s.service_id === id) ? pagedRows(req, partners.map((u) => ({ uid: u.uid, user: u })), 10) : fail(400, '数据不存在');
      },
    },
    { method: 'GET', pattern: /^(\d+)\/(\d+)\/lst$/, run: (req, _d, id, m) => pagedRows(req, CHATS[`${id}/${m[2]}`] ?? [], 10) },
  ],
  service_reply: [
    { method: 'GET', pattern: /^list$/, run: (req, d) => pagedRows(req, d.replies) },
    ...(['create', 'update'] as const).map((verb): AdminRoute<Data> => ({
      method: 'POST', pattern: verb === 'create' ? /^create$/ : /^update\/(\d+)$/, run: (req, d, id) => {
        const b = expectBody(req, 'flat');
        if (!str(b.keyword)) return fail(400, '请输入关键字');
        if (b.type !== '1' && b.type !== '2') return fail(400, 'type must be 1 or 2');
        const rec = { keyword: str(b.keyword), type: Number(b.type), content: str(b.content), status: Number(b.status) ? 1 : 0 };
        if (verb === 'create') d.replies.push({ service_reply_id: d.next++, ...rec });
        else {
          const r = d.replies.find((x) => x.service_reply_id === id);
          if (!r) return fail(400, '数据不存在');
          Object.assign(r, rec);
        }
        return ok(null, '保存成功');
      },
    })),
    { method: 'POST', pattern: /^status\/(\d+)$/, run: (req, d, id) => setStatus(d.replies, 'service_reply_id', 'status')(req, d, id) },
    { method: 'DELETE', pattern: /^delete\/(\d+)$/, run: (_q, d, id) => { d.replies = d.replies.filter((r) => r.service_reply_id !== id); return ok(null); } },
  ],
  delivery: [
    { method: 'GET', pattern: /^service\/lst$/, run: (req, d) => { strictQuery(req, ['page', 'limit', 'name', 'status', 'nickname', 'uid', 'phone'], { noEmpty: true }); return pagedRows(req, d.delivery); } },
    { method: 'POST', pattern: /^service\/create$/, run: (req, d) => savePerson(() => d.delivery, 'service_id', false)(req, d, 0) },
    { method: 'POST', pattern: /^service\/update\/(\d+)$/, run: (req, d, id) => savePerson(() => d.delivery, 'service_id', false)(req, d, id) },
    { method: 'GET', pattern: /^service\/statisticsList$/, run: (req, d) => pagedRows(req, d.delivery) },
    { method: 'GET', pattern: /^service\/statisticsDetail\/(\d+)$/, run: () => ok({ deliveryOrder: [{ storeOrder: { order_sn: 'wx1001', pay_price: '99.00', orderProduct: [{ product_name: '绿茶礼盒', product_num: 2 }] }, service_fee: '4.00', status: 4, create_time: T0, station: { station_name: '城南店' } }] }) },
    { method: 'POST', pattern: /^service\/status\/(\d+)$/, run: (req, d, id) => setStatus(d.delivery, 'service_id', 'status')(req, d, id) },
    { method: 'DELETE', pattern: /^service\/delete\/(\d+)$/, run: (_q, d, id) => { d.delivery = d.delivery.filter((r) => r.service_id !== id); return ok(null); } },
  ],
  staffs: [
    { method: 'GET', pattern: /^list$/, run: (req, d) => pagedRows(req, d.staffs) },
    { method: 'POST', pattern: /^create$/, run: (req, d) => savePerson(() => d.staffs, 'staffs_id', true)(req, d, 0) },
    { method: 'POST', pattern: /^update\/(\d+)$/, run: (req, d, id) => savePerson(() => d.staffs, 'staffs_id', true)(req, d, id) },
    { method: 'GET', pattern: /^statisticsList$/, run: (req, d) => pagedRows(req, d.staffs) },
    { method: 'GET', pattern: /^statisticsDetail\/(\d+)$/, run: () => ok({ order: [{ orderProduct: [{ product_name: '上门保洁', product_num: 1, image: '' }], reservation_date: '2024-05-03', order_sn: 'wx2001', pay_price: '30.00', settlement_price: '30.00', status: 3 }] }) },
    { method: 'POST', pattern: /^status\/(\d+)$/, run: (req, d, id) => setStatus(d.staffs, 'staffs_id', 'status')(req, d, id) },
    { method: 'DELETE', pattern: /^delete\/(\d+)$/, run: (_q, d, id) => { d.staffs = d.staffs.filter((r) => r.staffs_id !== id); return ok(null); } },
  ],
};

export function staffRoute(state: StandinState, authed: Authed, req: Req) {
  return adminRoute(FAMILIES, data, state, authed, req);
}
