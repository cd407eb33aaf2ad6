// The ERP report family of the stand-in: report cards and stock warnings, the
// overview by days, saved plans (unique name per user, config as JSON text),
// the workbook export (HTML text), share links with their snapshot, the alert
// centre (read and handled state kept by key) and the AI results.
import { BadRequest, fail, ok, type Req, type Reply } from './http.ts';
import { erpForm, jsonField, nowSec, numField, type Book, type Rec } from './erpState.ts';
import { fields, filtered, nextId, table } from './erpRecords.ts';

type Route = (req: Req, book: Book) => Reply;

const plans = (b: Book) => table(b, 'plan', () => []);
const shares = (b: Book) => table(b, 'share', () => []);
const alertState = (b: Book) => table(b, 'alertState', () => []);

const DAYS = [7, 14, 30, 90];

function overview(days: number): Rec {
  const sales_trend = Array.from({ length: Math.min(days, 7) }, (_, i) => ({ date: `2026-12-${String(20 + i).padStart(2, '0')}`, gmv: 300 + i * 50, orders: i % 3 === 2 ? 0 : 3 }));
  const gmv = sales_trend.reduce((a, t) => a + t.gmv, 0);
  return {
    kpi: { sales_gmv: gmv, sales_orders: sales_trend.reduce((a, t) => a + t.orders, 0), purchase_amount: 3800, purchase_cnt: 1, channel_gmv: 9300, stock_warn: 1, stock_total: 1, received: 1200, receivable: 6000 },
    sales_trend,
  };
}

const ALERTS: Rec[] = [
  { key: 'stock:1', title: '山茶油 500ml 低于安全线', type: 'stock', type_name: '库存', level: 'urgent', ref: 'SC500', trigger_at: '2026-12-26 09:00' },
  { key: 'receivable:501', title: '城东超市应收未结清', type: 'receivable', type_name: '应收', level: 'warning', ref: '城东超市', trigger_at: '2026-12-25 10:00' },
  { key: 'channel:2', title: '抖音商品未映射', type: 'channel', type_name: '渠道异常', level: 'info', ref: '山茶油礼盒', trigger_at: '2026-12-24 15:30' },
];

function alertsOf(b: Book): Rec[] {
  const st = alertState(b);
  return ALERTS.map((a) => {
    const s = st.find((x) => x.key === a.key);
    return { ...a, is_read: s?.is_read ?? 0, handle_status: s?.handle_status ?? 0 };
  });
}

function keep(b: Book, key: string, change: Rec) {
  const st = alertState(b);
  const s = st.find((x) => x.key === key);
  if (s) Object.assign(s, change);
  else st.push({ key, is_read: 0, handle_status: 0, ...change });
}

function reports(): Record<string, Route> {
  return {
    'GET report/cards': () => ok({
      kpi: { warn_count: 1, sold_amount: 150, gross: 40, gross_rate: 26.7 },
      gross: [{ name: '山茶油 500ml', qty: 2, amount: 100, cost: 70, profit: 30, margin: 30 }, { name: '山茶油礼盒', qty: 1, amount: 50, cost: 40, profit: 10, margin: 20 }],
      aging: [{ range: '0-30天', qty: 20, amount: 760 }],
      abc: [{ name: '山茶油 500ml', value: 760, pct: 100, grade: 'A' }],
      top_sales: [{ name: '山茶油 500ml', qty: 2, amount: 100 }],
    }),
    'GET stock/warning': () => ok({ list: [{ product_name: '山茶油 500ml', stock: 4, safe: 5 }], warn_line: 10 }),
    'GET report/overview': (q) => {
      const days = Number(q.query.days);
      if (!DAYS.includes(days)) throw new BadRequest(400, 'days must be 7, 14, 30 or 90');
      return ok(overview(days));
    },
    'GET report/cfg': (_q, b) => ok({ list: plans(b) }),
    'POST report/cfg': (q, b) => {
      const f = fields(q, ['name', 'config']);
      const cfg = jsonField<Rec>(f, 'config');
      const days = Number(cfg?.days);
      if (!DAYS.includes(days)) throw new BadRequest(400, 'config.days must be 7, 14, 30 or 90');
      const name = f.name.trim();
      if (!name || name.length > 64) return fail(400, '请输入方案名');
      if (plans(b).some((p) => p.name === name)) return fail(400, '方案名已存在');
      const id = nextId(b);
      plans(b).unshift({ id, name, config: { days } });
      return ok({ id });
    },
    'POST report/cfg/delete': (q, b) => {
      const id = numField(erpForm(q), 'id');
      const list = plans(b);
      const at = list.findIndex((p) => p.id === id);
      if (at < 0) return fail(400, '方案不存在');
      list.splice(at, 1);
      return ok({});
    },
    'POST report/export': (q, b) => {
      const f = fields(q, ['id', 'days']);
      const plan = plans(b).find((p) => p.id === numField(f, 'id'));
      const days = plan ? Number((plan.config as Rec).days) : numField(f, 'days');
      if (!DAYS.includes(days)) throw new BadRequest(400, 'days must be 7, 14, 30 or 90');
      return ok({ html: `<table><tr><td>近 ${days} 天</td><td><script>alert(1)</script></td></tr></table>`, filename: `${plan ? String(plan.name) : `近${days}天`}经营报表.xls` });
    },
    'GET report/share/list': (_q, b) => ok({ list: shares(b).map((s) => ({ ...s, expired: Number(s.expire_at) < nowSec() ? 1 : 0 })) }),
    'POST report/share/create': (q, b) => {
      const f = fields(q, ['id', 'expire_days']);
      const plan = plans(b).find((p) => p.id === numField(f, 'id'));
      if (!plan) return fail(400, '请先选择已保存的报表方案');
      const expire = numField(f, 'expire_days');
      if (![1, 7, 30].includes(expire)) throw new BadRequest(400, 'expire_days must be 1, 7 or 30');
      const days = Number((plan.config as Rec).days);
      // A token with characters outside the URL-safe set, so the page's encoding shows.
      const token = `rs+${nextId(b)}/${days}`;
      shares(b).unshift({ id: nextId(b), name: plan.name, token, expire_at: nowSec() + expire * 86400, views: 0, days, data: overview(days) });
      return ok({ token });
    },
    'GET report/share/view': (q, b) => {
      const s = shares(b).find((x) => x.token === q.query.token);
      if (!s) return fail(400, '分享链接不存在或已撤回');
      if (Number(s.expire_at) < nowSec()) return fail(400, '分享链接已过期');
      s.views = Number(s.views) + 1;
      return ok({ name: s.name, days: s.days, expire_at: s.expire_at, views: s.views, data: s.data });
    },
    'POST report/share/delete': (q, b) => {
      const id = numField(erpForm(q), 'id');
      const list = shares(b);
      const at = list.findIndex((s) => s.id === id);
      if (at >= 0) list.splice(at, 1);
      return ok({});
    },
  };
}

function alerts(): Record<string, Route> {
  return {
    'GET alert/list': (q, b) => {
      const all = alertsOf(b);
      const page = Math.max(1, Number(q.query.page) || 1);
      const limit = Number(q.query.limit);
      if (limit !== 20 && limit !== 100) throw new BadRequest(400, 'limit must be 20 or 100');
      const rows = filtered(all, q.query, ['title', 'ref'], ['type', 'level']);
      return ok({
        list: rows.slice((page - 1) * limit, page * limit), count: rows.length,
        kpi: { urgent: all.filter((a) => a.level === 'urgent').length, warning: all.filter((a) => a.level === 'warning').length, pending: all.filter((a) => a.handle_status === 0).length, today: 1, unread: all.filter((a) => a.is_read === 0).length },
      });
    },
    'POST alert/read': (q, b) => {
      const keys = jsonField<unknown>(erpForm(q), 'keys');
      if (!Array.isArray(keys) || keys.length === 0) throw new BadRequest(400, 'keys must be a non-empty JSON list');
      for (const k of keys) keep(b, String(k), { is_read: 1 });
      return ok({ updated: keys.length });
    },
    'POST alert/handle': (q, b) => {
      const f = fields(q, ['key', 'status']);
      const status = numField(f, 'status');
      if (status !== 0 && status !== 1) throw new BadRequest(400, 'status must be 0 or 1');
      if (!ALERTS.some((a) => a.key === f.key)) return fail(400, '预警项不存在');
      keep(b, f.key, { handle_status: status, is_read: 1 });
      return ok({});
    },
  };
}

function ai(): Record<string, Route> {
  return {
    'GET ai/overview': () => ok({
      abilities: [
        { ability: '销量预测', object: '山茶油 500ml', result: '未来 30 天预计 42 瓶', status: 1, status_text: '已完成', op: 'view' },
        { ability: '智能补货', object: '山茶油 500ml', result: '建议补货 30 瓶', status: 0, status_text: '待确认', op: 'po' },
        { ability: '异常检测', object: '抖音旗舰店', result: '履约超时 2 单', status: 2, status_text: '已推送', op: 'alert' },
      ],
      kpi: { forecast_sku: 1, replenish: 1, anomaly: 1, accuracy: 87 },
    }),
    'POST ai/refresh': (q) => (erpForm(q), ok({ message: '' })),
  };
}

export function erpReportRoutes(): Record<string, Route> {
  return { ...reports(), ...alerts(), ...ai() };
}
