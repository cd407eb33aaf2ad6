// The store dashboard's request groups, each driven by its own period, and
// how its KPI cards read the main statistics.
import { dashboardRate } from '../home/rates';
import type { Period } from './options';

type Rec = Record<string, unknown>;

export type Group = 'p1' | 'p2' | 'p3';

/** Each group's endpoints (below merchant/statistics/) and whether they take the period. */
export const GROUPS: Record<Group, { initial: Period; calls: Array<{ key: string; path: string; period: boolean }> }> = {
  p1: {
    initial: 'lately30',
    calls: [
      { key: 'main', path: 'main', period: false },
      { key: 'todo', path: 'get_merchant_count', period: false },
      { key: 'top', path: 'get_product_sales_price_top', period: true },
      { key: 'order', path: 'order', period: true },
    ],
  },
  p2: { initial: 'lately30', calls: [{ key: 'user', path: 'user', period: true }, { key: 'userRate', path: 'user_rate', period: true }] },
  p3: {
    initial: 'year',
    calls: [
      { key: 'pay', path: 'product', period: true }, { key: 'visit', path: 'product_visit', period: true }, { key: 'cart', path: 'product_cart', period: true },
    ],
  },
};

const rec = (v: unknown): Rec => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : {});
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

export interface KpiCard {
  label: string;
  unit: string;
  today: string;
  yesterday: string;
  month: string;
  rate: { text: string; up: boolean; arrow: string };
}

const CARDS: Array<{ label: string; unit: string; keys: string[]; money?: boolean }> = [
  { label: '支付金额', unit: '支付金额', keys: ['payPrice'], money: true },
  { label: '支付人数', unit: '支付人数', keys: ['payUser'] },
  { label: '访客数', unit: '访客数', keys: ['visitNum'] },
  { label: '关注人数', unit: '关注店铺', keys: ['likeStore', 'fans'] },
];

/** The four KPI cards of the main statistics; 关注人数 reads `fans` when `likeStore` is missing. */
export function kpiCards(main: unknown): KpiCard[] {
  const m = rec(main);
  const pick = (part: unknown, keys: string[]) => {
    const r = rec(part);
    const k = keys.find((x) => r[x] !== undefined && r[x] !== null);
    return k === undefined ? 0 : num(r[k]);
  };
  return CARDS.map((c) => {
    const v = (part: unknown, dec = false) => {
      const n = pick(part, c.keys);
      return dec ? n.toFixed(2) : String(n);
    };
    return {
      label: c.label, unit: c.unit, today: v(m.today, c.money), yesterday: v(m.yesterday), month: v(m.month),
      rate: dashboardRate(pick(m.lastWeekRate, c.keys)),
    };
  });
}
