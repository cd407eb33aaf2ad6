// The sub-merchant application family of AdminApi (`applyments`): the stored
// application, create and update (flat forms whose objects come as JSON
// text, `type` 1), the bank, region and branch lists, and uploads that answer
// a list whose first element is the stored file.
//
// Seed data: store 101 has no application yet; banks, provinces, cities and
// branches are fixed lists.
import { BadRequest, fail, ok, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import { adminRoute, type AdminRoute, type Authed } from './adminApi.ts';
import { perStore } from './storeData.ts';
import type { StandinState } from './state.ts';

type Rec = Record<string, unknown>;
interface Data { app: { mer_applyments_id: number; info: Rec; status: number } | null; files: number }

const data = perStore<Data>(() => ({ app: null, files: 0 }));

const BANKS = [
  { bank_alias: '招商银行', bank_alias_code: '1000009561', account_bank: '招商银行', need_bank_branch: false },
  { bank_alias: '宁波银行', bank_alias_code: '1000009547', account_bank: '其他银行', need_bank_branch: true },
];
const PROVINCES = [{ province_code: 33, province_name: '浙江省' }, { province_code: 31, province_name: '上海市' }];
const CITIES: Record<string, Rec[]> = { 33: [{ city_code: 331, city_name: '宁波市' }], 31: [{ city_code: 290, city_name: '上海市' }] };
const BRANCHES = [{ bank_branch_id: '313332000011', bank_branch_name: '宁波银行总行营业部' }];
const OBJECTS = ['contact_info', 'subject_info', 'business_info', 'settlement_info', 'bank_account_info', 'addition_info'];

function readApplication(req: Req): Rec {
  const b = expectBody(req, 'flat');
  if (b.type !== '1') throw new BadRequest(400, 'type must be 1');
  const info: Rec = {};
  for (const [k, v] of Object.entries(b)) {
    if (k === 'type') continue;
    if (!OBJECTS.includes(k)) throw new BadRequest(400, `unknown field ${k}`);
    try {
      info[k] = JSON.parse(String(v));
    } catch {
      throw new BadRequest(400, `${k} must be JSON text`);
    }
  }
  if (JSON.stringify(info).includes('wework_info')) throw new BadRequest(400, 'wework_info is not accepted');
  return info;
}

const page = (req: Req, rows: Rec[]) => {
  const offset = Number(req.query.offset);
  const limit = Number(req.query.limit);
  if (!Number.isInteger(offset) || offset < 0 || limit !== 10) throw new BadRequest(400, 'offset and limit 10 are required');
  return ok({ data: rows.slice(offset, offset + limit), total_count: rows.length });
};

const upload = (video: boolean) => (req: Req, d: Data): Reply => {
  const parts = ((req.body ?? {}) as { parts?: Array<{ name: string; filename: string | null }> }).parts ?? [];
  if (!(req.contentType ?? '').startsWith('multipart/form-data') || !Array.isArray(parts) || !parts.some((p) => p.name === 'file' && p.filename)) return fail(400, 'a multipart file is required');
  d.files += 1;
  return ok([{ dir: `/uploads/applyment/${d.files}.${video ? 'mp4' : 'png'}`, media_id: `m${d.files}` }]);
};

const FAMILIES: Record<string, AdminRoute<Data>[]> = {
  applyments: [
    { method: 'GET', pattern: /^detail$/, run: (_q, d) => ok(d.app ?? { info: null, mer_applyments_id: 0, status: null }) },
    {
      method: 'POST', pattern: /^create$/, run: (req, d) => {
        const info = readApplication(req);
        if (d.app) return fail(400, '已有申请记录');
        d.app = { mer_applyments_id: 1, info, status: 0 };
        return ok(null, '提交申请成功');
      },
    },
    {
      method: 'POST', pattern: /^update\/(\d+)$/, run: (req, d, id) => {
        const info = readApplication(req);
        if (!d.app || d.app.mer_applyments_id !== id) return fail(400, '申请不存在');
        d.app.info = info;
        return ok(null, '更新申请成功');
      },
    },
    { method: 'GET', pattern: /^banks$/, run: (req) => (['0', '1'].includes(String(req.query.type)) ? page(req, BANKS) : fail(400, 'type must be 0 or 1')) },
    { method: 'GET', pattern: /^banks\/branches$/, run: (req) => (req.query.city_code && req.query.bank_alias_code ? page(req, BRANCHES) : fail(400, 'city_code and bank_alias_code are required')) },
    { method: 'GET', pattern: /^areas$/, run: (req) => ok(req.query.province_code ? CITIES[req.query.province_code] ?? [] : PROVINCES) },
    { method: 'POST', pattern: /^upload\/file$/, run: (req, d) => upload(false)(req, d) },
    { method: 'POST', pattern: /^upload\/video\/file$/, run: (req, d) => upload(true)(req, d) },
  ],
};

export function applymentsRoute(state: StandinState, authed: Authed, req: Req) {
  return adminRoute(FAMILIES, data, state, authed, req);
}
