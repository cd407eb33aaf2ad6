// The report centre's rules: the gross total row and subtitle, the filter by
// name, the CSV rows of the shown sections, the plan page's range and plan
// choice, the share address, and which outside addresses may be opened.
type Rec = Record<string, unknown>;
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const str = (v: unknown) => (v === null || v === undefined ? '' : String(v));

export { webAddress } from '../../../core/webAddress';

export interface GrossTotal { amount: number; cost: number; profit: number; margin: number; rate: number }

/** Sums in cents; `margin` has one decimal (the "合计" row), `rate` is whole (the subtitle); 0 without sales. */
export function grossTotal(rows: readonly Rec[]): GrossTotal {
  const c = (k: string) => rows.reduce((a, r) => a + Math.round(num(r[k]) * 100), 0);
  const amount = c('amount');
  const cost = c('cost');
  const profit = c('profit');
  const ratio = amount ? (profit / amount) * 100 : 0;
  return { amount: amount / 100, cost: cost / 100, profit: profit / 100, margin: Math.round(ratio * 10) / 10, rate: Math.round(ratio) };
}

export const matches = (name: unknown, q: string): boolean => !q.trim() || str(name).toLowerCase().includes(q.trim().toLowerCase());

export type Section = 'warn' | 'gross' | 'aging' | 'abc' | 'top';

export interface Cards { gross: Rec[]; aging: Rec[]; abc: Rec[]; top_sales: Rec[] }

/** The CSV rows (项目, 数据) of the shown sections, filtered as on screen; stock warnings are not exported. */
export function reportCsvRows(cards: Cards, type: '' | Section, q: string): string[][] {
  const on = (s: Section) => type === '' || type === s;
  const out: string[][] = [];
  if (on('gross')) for (const r of cards.gross.filter((x) => matches(x.name, q))) out.push([str(r.name), `销量${num(r.qty)} 销售额${num(r.amount)} 成本${num(r.cost)} 毛利${num(r.profit)} 毛利率${num(r.margin)}%`]);
  if (on('aging')) for (const r of cards.aging) out.push([str(r.range), `数量${num(r.qty)} 金额${num(r.amount)}`]);
  if (on('abc')) for (const r of cards.abc.filter((x) => matches(x.name, q))) out.push([str(r.name), `库存金额${num(r.value)} 累计占比${num(r.pct)}% 等级${str(r.grade)}`]);
  if (on('top')) for (const r of cards.top_sales.filter((x) => matches(x.name, q))) out.push([str(r.name), `销量${num(r.qty)} 销售额${num(r.amount)}`]);
  return out;
}

export interface Plan { id: number; name: string; days: number }

export function planOf(r: Rec): Plan {
  let cfg: unknown = r.config;
  if (typeof cfg === 'string') {
    try { cfg = JSON.parse(cfg); } catch { cfg = {}; }
  }
  const days = num((cfg as Rec | null)?.days) || 30;
  return { id: num(r.id), name: str(r.name), days };
}

export interface Range { days: number; plan: number | null }

/** A chip sets the days and clears the plan; a plan sets itself and its days; clearing the picker keeps the days. */
export function chooseDays(_s: Range, days: number): Range {
  return { days, plan: null };
}

export function choosePlan(s: Range, plans: readonly Plan[], id: number | null): Range {
  const p = plans.find((x) => x.id === id);
  return p ? { days: p.days, plan: p.id } : { ...s, plan: null };
}

/** The share address: the public base (default: this page's origin and path) with the encoded token. */
export function shareUrl(base: string, token: string): string {
  return `${base}?erp_share=${encodeURIComponent(token)}`;
}

export const pageBase = (loc: Pick<Location, 'origin' | 'pathname'>): string => `${loc.origin}${loc.pathname}`;

/** The GMV per order with two decimals; 0 without orders. */
export const perOrder = (gmv: unknown, orders: unknown): number => (num(orders) ? Math.round((num(gmv) / num(orders)) * 100) / 100 : 0);

/** A share snapshot: the reply itself (its own `data` is the overview), or the snapshot inside `data`. */
export function snapshotOf(reply: unknown): Rec {
  if (!reply || typeof reply !== 'object') return {};
  const r = reply as Rec;
  if ('expire_at' in r || 'days' in r) return r;
  return r.data && typeof r.data === 'object' ? (r.data as Rec) : {};
}
