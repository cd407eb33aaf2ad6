// The back office's finance family (WorkbenchApi under /api/workbench/): the
// capital flow of a store. Strict about what the page must send: `mer_id` in the
// query, `page` and `limit` (at most 50), empty filters left out, the date as
// "Y/M/D-Y/M/D", a known pay type, and a user searched by nickname or uid, not
// both. Refusals answer {status: 400, msg} as the REST server does.
//
// Seed data: store 101 has five flow records (one whose user text holds a comma
// and double quotes, for the export); other stores have none.
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { queryStore } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;

export interface FlowRecord {
  financial_record_id: number;
  financial_record_sn: string;
  order_sn: string;
  order_id: number;
  orderInfo: { transaction_id: string };
  create_time: string;
  user_info: string;
  uid: number;
  financial_type: string;
  pay_type: number;
  financial_pm: number;
  number: string;
}

const flow = (id: number, f: Partial<FlowRecord>): FlowRecord => ({
  financial_record_id: id, financial_record_sn: `FR2024050${id}`, order_sn: '', order_id: 0, orderInfo: { transaction_id: '' },
  create_time: '', user_info: '', uid: 0, financial_type: 'order', pay_type: 1, financial_pm: 1, number: '0.00', ...f,
});

export const FLOW_SEED: readonly FlowRecord[] = [
  flow(1, { order_sn: 'wx1001', order_id: 1001, orderInfo: { transaction_id: '4200001001' }, create_time: '2024-05-01 10:20:33', user_info: '小明', uid: 7, financial_type: 'order', pay_type: 1, financial_pm: 1, number: '99.00' }),
  flow(2, { order_sn: 'wx1002', order_id: 1002, orderInfo: { transaction_id: '2024050222001' }, create_time: '2024-05-02 09:00:00', user_info: '李"小"红,上海', uid: 8, financial_type: 'order', pay_type: 2, financial_pm: 1, number: '45.50' }),
  flow(3, { order_sn: 'wx1001', order_id: 1001, create_time: '2024-05-03 12:00:00', user_info: '小明', uid: 7, financial_type: 'refund', pay_type: 1, financial_pm: 0, number: '20.00' }),
  flow(4, { create_time: '2024-05-04 08:30:00', user_info: '平台', financial_type: 'mer_accoubts', pay_type: 0, financial_pm: 0, number: '5.00' }),
  flow(5, { order_sn: 'wx1005', order_id: 1005, create_time: '2024-05-05 18:45:00', user_info: '王五', uid: 9, financial_type: 'brokerage_one', pay_type: 3, financial_pm: 0, number: '3.20' }),
];

const KNOWN = new Set(['mer_id', 'page', 'limit', 'date', 'nickname', 'uid', 'order_sn', 'pay_type']);

function flowList(req: Req, rows: readonly FlowRecord[]): Reply {
  const q = req.query;
  for (const [k, v] of Object.entries(q)) {
    if (!KNOWN.has(k)) throw new BadRequest(400, `unknown parameter ${k}`);
    if (v === '') throw new BadRequest(400, `empty filter ${k} must be left out`);
  }
  const page = Number(q.page);
  const limit = Number(q.limit);
  if (!Number.isInteger(page) || page < 1 || !Number.isInteger(limit) || limit < 1 || limit > 50) return fail(400, 'page and limit (1 to 50) are required');
  if (q.nickname !== undefined && q.uid !== undefined) return fail(400, 'search by nickname or uid, not both');
  if (q.pay_type !== undefined && !/^[0-3]$/.test(q.pay_type)) return fail(400, 'pay_type must be 0 to 3');
  let from = '';
  let to = '';
  if (q.date !== undefined) {
    const m = /^(\d{4})\/(\d{2})\/(\d{2})-(\d{4})\/(\d{2})\/(\d{2})$/.exec(q.date);
    if (!m) return fail(400, 'date must be Y/M/D-Y/M/D');
    from = `${m[1]}-${m[2]}-${m[3]}`;
    to = `${m[4]}-${m[5]}-${m[6]}`;
  }
  const hit = rows.filter((r) => (!from || (r.create_time.slice(0, 10) >= from && r.create_time.slice(0, 10) <= to))
    && (q.nickname === undefined || r.user_info.includes(q.nickname))
    && (q.uid === undefined || String(r.uid) === q.uid)
    && (q.order_sn === undefined || r.order_sn === q.order_sn)
    && (q.pay_type === undefined || String(r.pay_type) === q.pay_type));
  return ok({ list: hit.slice((page - 1) * limit, page * limit), count: hit.length });
}

/** The handler of a finance call, or null when the path is not one of these. */
export function financeRoute(_state: StandinState, authed: Authed, req: Req): Handler | null {
  if (req.method !== 'GET' || req.path !== '/api/workbench/financial_record/list') return null;
  return authed((q) => flowList(q, queryStore(q) === 101 ? FLOW_SEED : []));
}
