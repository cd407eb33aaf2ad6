// The store-settings families of WorkbenchApi: configuration forms by key and
// their saves, the one-number (serve) configuration, configuration groups, store
// information and its update, the margin payment code, the system forms; and the
// city list under /api/v2/system/city/lst/. Strict like the REST server's pages
// need it: `mer_id` in the query, saves and the store update `formEncode`d (lists
// as repeated "name[]" fields), no field a form did not hand out.
//
// Seed data: store 101 has four configuration forms (店铺配置 with a radio
// that controls two fields, 打印配置, 付费会员配置, 店员配置), the 快递配送 serve form, two
// configuration groups, its store information (open, margin paid, no map key,
// a position) and two system forms. Store 102 owes its margin and is closed.
// Other stores get empty forms. POST /__standin/reset restores it.
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody, queryStore } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { paged, workbenchFamily, type Authed } from './perStore.ts';

type Rec = Record<string, unknown>;
type RuleDef = Rec & { field?: string; type?: string; children?: RuleDef[]; control?: Array<{ value: unknown; rule: unknown[] }> };

const MER_BASE: RuleDef[] = [
  {
    type: 'el-card', title: '基础', children: [
      { type: 'input', field: 'mer_notice', title: '店铺公告', value: '欢迎光临', info: '展示在店铺首页' },
      {
        type: 'radio', field: 'refund_mode', title: '退款方式', value: 1,
        options: [{ value: 1, label: '自动退款' }, { value: 2, label: '人工审核' }],
        control: [{ value: 1, rule: ['refund_minutes'] }, { value: 2, rule: ['refund_reviewer'] }],
      },
      { type: 'inputNumber', field: 'refund_minutes', title: '自动退款时长', value: 30 },
      { type: 'input', field: 'refund_reviewer', title: '审核人', value: '' },
      { type: 'switch', field: 'mer_open_invoice', title: '开具发票', value: 1 },
      { type: 'checkbox', field: 'pay_types', title: '支付方式', value: ['1'], options: [{ value: '1', label: '微信' }, { value: '2', label: '余额' }] },
      { type: 'editor', field: 'mer_extra', title: '扩展设置', value: { theme: 'green' } },
    ],
  },
];
const PRINTER_TABS: RuleDef[] = [
  { type: 'switch', field: 'printing_status', title: '打印开关', value: 0 },
  { type: 'select', field: 'printing_auto', title: '自动打印', value: '', options: [{ value: 1, label: '支付后' }, { value: 2, label: '发货后' }] },
];
const SVIP: RuleDef[] = [
  { type: 'switch', field: 'svip_switch_status', title: '付费会员', value: 1 },
  { type: 'inputNumber', field: 'svip_store_rate', title: '会员折扣', value: 9, suffix: { props: { info: '单位：折' } } },
];
const SERVE: RuleDef[] = [
  { type: 'input', field: 'serve_account', title: '一号通账号', value: '' },
  { type: 'password', field: 'serve_token', title: '一号通密钥', value: '' },
];
const SERVICE_SWITCH: RuleDef[] = [
  {
    type: 'radio', field: 'mer_service_type', title: '商户客服管理', value: 1, suffix: { props: { info: '选择顾客联系商户的方式' } },
    options: [{ value: 1, label: '系统客服' }, { value: 2, label: '拨打电话' }, { value: 3, label: '跳转链接' }],
    control: [{ value: 2, rule: ['mer_service_phone'] }, { value: 3, rule: ['mer_service_link'] }],
  },
  { type: 'input', field: 'mer_service_phone', title: '客服电话', value: '' },
  { type: 'input', field: 'mer_service_link', title: '客服链接', value: '' },
];
const FORMS: Record<string, RuleDef[]> = { mer_base: MER_BASE, printer_tabs: PRINTER_TABS, svip: SVIP, mer_service_switch: SERVICE_SWITCH };

interface SystemForm { form_id: number; name: string; create_time: string; update_time: string; fields: Array<{ title: string; type: string; required: boolean }> }
interface StoreSettings { saved: Record<string, Rec>; serve: Rec; info: Rec; forms: SystemForm[] }

function seedInfo(merId: number): Rec {
  const base: Rec = {
    mer_name: `店铺 ${merId}`, mer_phone: '13800000000', real_name: '张三', create_time: '2024-01-02 10:00:00',
    merchantCategory: { category_name: '服饰', commission_rate: '0.05' }, merchantType: { type_name: '旗舰店' }, is_trader: 1,
    mer_state: 1, is_margin: 0, margin: '0', commission_rate: 0, is_audit: 1, is_bro_room: 0, is_bro_goods: 1, is_best: 0, offline_switch: 1,
    tx_map_key: '', mer_banner: '', mer_avatar: '', mini_banner: '', mer_info: '', mer_keyword: '', mer_address: '',
    mer_certificate: [], delivery_way: '2', mer_take_time: ['09:00', '21:00'], mer_take_location: [], lat: '', long: '',
  };
  if (merId === 101) Object.assign(base, { is_margin: 10, margin: '1000', mer_address: '北京市海淀区中关村大街 1 号', lat: '39.98', long: '116.31', delivery_way: '1,2', mer_certificate: ['https://img.example/c1.png'] });
  if (merId === 102) Object.assign(base, { is_margin: 1, margin: '500', mer_state: 0 });
  return base;
}

function seed(merId: number): StoreSettings {
  const forms: SystemForm[] = merId !== 101 ? [] : [
    { form_id: 1, name: '活动报名表', create_time: '2024-04-01 09:00:00', update_time: '2024-04-02 10:00:00', fields: [{ title: '姓名', type: 'input', required: true }, { title: '电话', type: 'input', required: true }] },
    { form_id: 2, name: '售后问卷', create_time: '2024-04-03 09:00:00', update_time: '2024-04-03 09:00:00', fields: [] },
  ];
  return { saved: {}, serve: {}, info: seedInfo(merId), forms };
}

const GROUPS = [
  { config_classify_id: 1, classify_name: '店铺配置', info: '店铺的基础设置', classify_key: 'mer_base' },
  { config_classify_id: 2, classify_name: '打印配置', info: '', classify_key: 'printer_tabs' },
];

const REGIONS: Record<number, Array<{ id: number; name: string; snum: number }>> = {
  0: [{ id: 1, name: '北京市', snum: 1 }, { id: 2, name: '上海市', snum: 1 }],
  1: [{ id: 11, name: '海淀区', snum: 0 }],
  2: [{ id: 21, name: '浦东新区', snum: 0 }],
};

/** Every rule with a field, containers and control entries included. */
function fieldRules(rules: RuleDef[]): RuleDef[] {
  return rules.flatMap((r) => [
    ...(r.field ? [r] : []),
    ...fieldRules(r.children ?? []),
    ...fieldRules((r.control ?? []).flatMap((c) => c.rule.filter((x): x is RuleDef => typeof x === 'object' && x !== null))),
  ]);
}

const withValues = (rules: RuleDef[], saved: Rec): RuleDef[] =>
  rules.map((r) => ({ ...r, ...(r.field && r.field in saved ? { value: saved[r.field] } : {}), ...(r.children ? { children: withValues(r.children, saved) } : {}) }));

/** A form save read against its rules: a list field only as "name[]", no unknown field. */
function readSave(body: Rec, rules: RuleDef[]): Rec {
  const byField = new Map(fieldRules(rules).map((r) => [r.field!, r]));
  const out: Rec = {};
  for (const [k, v] of Object.entries(body)) {
    const list = k.endsWith('[]');
    const name = list ? k.slice(0, -2) : k;
    const rule = byField.get(name);
    if (!rule) throw new BadRequest(400, `unknown field ${name}`);
    const wantsList = String(rule.type).toLowerCase() === 'checkbox';
    if (wantsList !== list) throw new BadRequest(400, `${name} must be sent ${wantsList ? 'as name[] entries' : 'as one value'}`);
    out[name] = list ? (v as string[]).filter((x) => x !== '') : v;
  }
  return out;
}

const listField = (b: Rec, name: string): string[] | undefined => {
  if (name in b) throw new BadRequest(400, `${name} must be sent as ${name}[] entries`);
  const v = b[`${name}[]`];
  return v === undefined ? undefined : (v as string[]).filter((x) => x !== '');
};

function updateStore(req: Req, d: StoreSettings): Reply {
  const b = expectBody(req, 'form');
  const type = String(b.type ?? '');
  if (type === '1') {
    const open = String(b.mer_state) === '1';
    if (open && Number(d.info.is_margin) === 1 && Number(d.info.mer_state) !== 1) return fail(400, '请先缴纳保证金');
    d.info.mer_state = open ? 1 : 0;
    return ok(null, '修改成功');
  }
  if (type !== '2') return fail(400, 'type must be 1 or 2');
  const loc = listField(b, 'mer_take_location');
  if (!b.lat || !b.log || !loc || loc.length !== 2) return fail(400, '请通过查找位置获取经纬度后再进行提交');
  const texts = ['mer_banner', 'mer_avatar', 'mini_banner', 'mer_info', 'mer_keyword', 'mer_address'];
  for (const k of texts) if (k in b) d.info[k] = String(b[k]);
  d.info.mer_certificate = listField(b, 'mer_certificate') ?? [];
  d.info.delivery_way = (listField(b, 'delivery_way') ?? []).join(',');
  d.info.mer_take_time = listField(b, 'mer_take_time') ?? [];
  Object.assign(d.info, { lat: String(b.lat), long: String(b.log), mer_take_location: loc });
  return ok(null, '修改成功');
}

type Route = { method: string; pattern: RegExp; run(req: Req, d: StoreSettings, m: RegExpExecArray): Reply };

const ROUTES: Route[] = [
  { method: 'GET', pattern: /^config\/classify\/lst$/, run: () => ok(GROUPS) },
  {
    method: 'GET', pattern: /^config\/([a-z_]+)$/, run: (_req, d, m) => {
      const rules = FORMS[m[1]];
      return rules ? ok({ rule: withValues(rules, d.saved[m[1]] ?? {}) }) : fail(400, '配置不存在');
    },
  },
  {
    method: 'POST', pattern: /^config\/save\/([a-z_]+)$/, run: (req, d, m) => {
      const rules = FORMS[m[1]];
      if (!rules) return fail(400, '配置不存在');
      d.saved[m[1]] = { ...d.saved[m[1]], ...readSave(expectBody(req, 'form'), rules) };
      return ok(null, '保存成功');
    },
  },
  { method: 'GET', pattern: /^serve\/config$/, run: (_req, d) => ok({ rule: withValues(SERVE, d.serve) }) },
  {
    method: 'POST', pattern: /^serve\/config$/, run: (req, d) => {
      d.serve = { ...d.serve, ...readSave(expectBody(req, 'form'), SERVE) };
      return ok(null, '保存成功');
    },
  },
  { method: 'GET', pattern: /^store\/info$/, run: (_req, d) => ok(d.info) },
  { method: 'POST', pattern: /^store\/update$/, run: (req, d) => updateStore(req, d) },
  {
    method: 'GET', pattern: /^margin\/code$/, run: (_req, d) => Number(d.info.is_margin) === 1
      ? ok({ config: { code_url: 'weixin://wxpay/bizpayurl?pr=standin' }, price: d.info.margin, endtime: '2030-01-01 00:00:00' })
      : fail(400, '无需缴纳保证金'),
  },
  {
    method: 'GET', pattern: /^form\/lst$/, run: (req, d) => {
      const name = (req.query.name ?? '').trim();
      return paged(req, d.forms.filter((f) => !name || f.name.includes(name)).map(({ fields: _f, ...row }) => row));
    },
  },
  {
    method: 'GET', pattern: /^form\/detail\/(\d+)$/, run: (_req, d, m) => {
      const f = d.forms.find((x) => x.form_id === Number(m[1]));
      return f ? ok(f) : fail(400, '表单不存在');
    },
  },
  {
    method: 'DELETE', pattern: /^form\/delete\/(\d+)$/, run: (_req, d, m) => {
      const before = d.forms.length;
      d.forms = d.forms.filter((x) => x.form_id !== Number(m[1]));
      return d.forms.length < before ? ok(null, '删除成功') : fail(400, '表单不存在');
    },
  },
];



const family = workbenchFamily(ROUTES, seed, (m): [RegExpExecArray] => [m]);

/** The handler of a store-settings or city-list call, or null when the path is not one of these. */
export function storeSettingsRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  const city = req.method === 'GET' ? /^\/api\/v2\/system\/city\/lst\/(\d+)$/.exec(req.path) : null;
  if (city) return authed(() => ok(REGIONS[Number(city[1])] ?? []));
  return family(state, authed, req);
}
