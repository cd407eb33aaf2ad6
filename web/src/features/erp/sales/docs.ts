// The sales document list: five sources mapped onto one row shape (rule A for
// orders), the type views, the filters, the figures' counts and the ids a bulk
// status change may send.
type Rec = Record<string, unknown>;

export type Source = 'mirror' | 'erp' | 'retail' | 'ai' | 'aftersale';
export type DocState = '待处理' | '待拣货' | '待发货' | '已发货' | '已完成' | '已退款' | '已取消';

export interface DocRow {
  key: string; source: Source; no: string; store: string; product: string; qty: number; amount: number;
  pay: string; warehouse: string; state: DocState; time: number; raw: Rec;
}

const n = (v: unknown): number => {
  const x = Number(v);
  return Number.isFinite(x) ? x : 0;
};
const s = (v: unknown): string => (v === null || v === undefined ? '' : String(v));
const first = (r: Rec): Rec => (Array.isArray(r.items) && r.items[0] && typeof r.items[0] === 'object' ? (r.items[0] as Rec) : {});

/** Unix seconds of a number or a date text ("-" read as "/"); else 0. */
export function timeOf(v: unknown): number {
  if (typeof v === 'number') return Number.isFinite(v) ? Math.floor(v) : 0;
  if (typeof v === 'string' && v.trim()) {
    if (/^\d+$/.test(v.trim())) return Number(v.trim());
    const ms = new Date(v.replace(/-/g, '/')).getTime();
    return Number.isFinite(ms) ? Math.floor(ms / 1000) : 0;
  }
  return 0;
}

/** Rule A: the state of a store or own order. */
export function ruleA(r: Rec): DocState {
  const st = n(r.status);
  if (st < 0) return '已取消';
  if (n(r.refund_status) === 1 || n(r.is_refund) === 1 || n(r.refund_amount) > 0) return '已退款';
  if (st === 0) return '待处理';
  if (st === 1) return n(r.picked) === 1 ? '待发货' : '待拣货';
  if (st === 2) return '已发货';
  return '已完成';
}

const orderProduct = (r: Rec): string => {
  const it = first(r);
  return s(it.product_name) || (it.product_id !== undefined && it.product_id !== '' ? `#${s(it.product_id)}` : '') || s(r.remark) || '—';
};

export function mapRow(source: Source, r: Rec): DocRow {
  const base = { source, raw: r, warehouse: s(r.warehouse_name ?? r.warehouse) };
  switch (source) {
    case 'mirror':
    case 'erp': {
      const mirror = source === 'mirror';
      return {
        ...base, key: `${source}-${s(mirror ? r.src_id : r.id)}`, no: s(mirror ? r.order_sn : r.order_no),
        store: mirror ? s(r.store_name) || s(r.mer_name) || '私域小店' : 'ERP 自有', product: orderProduct(r),
        qty: n(r.total_num), amount: n(r.pay_price) || n(r.total_price), pay: mirror ? (n(r.paid) ? '在线支付' : '待支付') : '账期',
        state: ruleA(r), time: mirror ? timeOf(r.pay_time) || timeOf(r.add_time) : timeOf(r.add_time),
      };
    }
    case 'retail':
      return {
        ...base, key: `retail-${s(r.id)}`, no: s(r.order_no), store: '收银台', product: s(first(r).product_name) || s(r.remark) || '零售商品',
        qty: n(r.total_num), amount: n(r.total_amount), pay: s(r.pay_type) || '现金',
        state: n(r.status) < 0 || n(r.refund_status) === 1 ? '已退款' : '已完成', time: timeOf(r.created_at),
      };
    case 'ai': {
      const st = n(r.status);
      const src = s(r.source);
      return {
        ...base, key: `ai-${s(r.id)}`, no: s(r.order_no) || `AI-${src}-${s(r.source_id) || s(r.id)}`,
        store: src === 'vision' ? 'Vision 意向' : src === 'quickorder' ? '消息开单' : '手工意向',
        product: s(r.title) || s(first(r).product_name) || s(r.raw_text) || 'AI 意向',
        qty: n(r.total_num), amount: n(r.total_amount), pay: st === 1 ? '账期' : '待确认',
        state: st === 1 ? '已完成' : st < 0 ? '已取消' : '待处理', time: timeOf(r.created_at),
      };
    }
    case 'aftersale': {
      const items = Array.isArray(r.items) ? (r.items as Rec[]) : [];
      return {
        ...base, key: `aftersale-${s(r.id)}`, no: s(r.after_no) || `AS-${s(r.id)}`, store: '售后管理',
        product: s(r.reason) || s(r.type) || '售后单', qty: items.reduce((t, i) => t + n(i?.num), 0), amount: n(r.amount),
        pay: s(r.type) || '退款', state: n(r.status) === 0 ? '待处理' : '已退款', time: timeOf(r.created_at),
      };
    }
  }
}

/** All sources mapped and merged, newest first. */
export function mergeSources(lists: Partial<Record<Source, readonly Rec[]>>): DocRow[] {
  const out: DocRow[] = [];
  for (const src of ['mirror', 'erp', 'retail', 'ai', 'aftersale'] as Source[]) for (const r of lists[src] ?? []) out.push(mapRow(src, r));
  return out.sort((a, b) => b.time - a.time);
}

export type DocType = 'all' | 'sale' | 'ai' | 'retail' | 'after';

export function ofType(rows: readonly DocRow[], type: DocType): DocRow[] {
  switch (type) {
    case 'sale': return rows.filter((r) => r.source === 'mirror');
    case 'ai': return rows.filter((r) => r.source === 'ai' || (r.source === 'erp' && n(r.raw.type) === 2));
    case 'retail': return rows.filter((r) => r.source === 'retail');
    case 'after': return rows.filter((r) => r.source === 'aftersale');
    default: return [...rows];
  }
}

export function stateChips(type: DocType): string[] {
  if (type === 'retail') return ['全部', '已完成', '已退款'];
  if (type === 'after') return ['全部', '待处理', '已退款'];
  return ['全部', type === 'ai' ? '待确认' : '待处理', '待拣货', '待发货', '已发货', '已完成', '已退款', '已取消'];
}

export interface DocFilters { state: string; search: string; store: string; warehouse: string; channel: string; pay: string; time: string }
export const NO_FILTERS: DocFilters = { state: '全部', search: '', store: '', warehouse: '', channel: '', pay: '', time: '' };

const SEARCHED = ['consignee', 'receiver_name', 'waybill', 'remark', 'uid', 'title', 'raw_text'];
const DAYS: Record<string, number> = { '近 7 天': 7, '近 30 天': 30, '近 90 天': 90 };

function sameDay(a: number, b: number): boolean {
  const x = new Date(a * 1000);
  const y = new Date(b * 1000);
  return x.getFullYear() === y.getFullYear() && x.getMonth() === y.getMonth() && x.getDate() === y.getDate();
}

export function applyFilters(rows: readonly DocRow[], f: DocFilters, now: number): DocRow[] {
  const q = f.search.trim().toLowerCase();
  const state = f.state === '待确认' ? '待处理' : f.state;
  return rows.filter((r) => {
    if (state !== '全部' && r.state !== state) return false;
    if (q && ![r.no, r.store, r.product, ...SEARCHED.map((k) => s(r.raw[k]))].some((t) => t.toLowerCase().includes(q))) return false;
    if (f.store && r.store !== f.store) return false;
    if (f.warehouse && r.warehouse !== f.warehouse) return false;
    if (f.channel && s(r.raw.channel) !== f.channel) return false;
    if (f.pay && r.pay !== f.pay) return false;
    if (f.time) {
      if (!r.time) return false;
      if (f.time === '今日' ? !sameDay(r.time, now) : now - r.time > (DAYS[f.time] ?? 0) * 86400) return false;
    }
    return true;
  });
}

/** The distinct non-empty values of a column, sorted, "—" left out. */
export function choicesOf(rows: readonly DocRow[], pick: (r: DocRow) => string): string[] {
  return [...new Set(rows.map(pick).filter((v) => v && v !== '—'))].sort();
}

/** The ids a bulk status change sends: the selected own orders with an id above 0. */
export function bulkIds(rows: readonly DocRow[], selected: ReadonlySet<string>): number[] {
  return rows.filter((r) => selected.has(r.key) && r.source === 'erp' && n(r.raw.id) > 0).map((r) => n(r.raw.id));
}

export const PAGE_SIZE = 20;
export const SOURCE_CAP = 500;

/** "商品" cells longer than 18 characters are cut with "…". */
export const shortProduct = (t: string): string => (t.length > 18 ? `${t.slice(0, 18)}…` : t);
