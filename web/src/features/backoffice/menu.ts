// The store menu and home dashboard of the back office, and the two lookups the
// workbench uses on menus.
import { apiRequest } from '../../core/http';
import { WorkbenchApi } from '../../core/stores/workApi';
import { loadStoreMenu } from '../../core/workbench/menus';
import type { MenuGroup } from './types';
import { isRecord } from '../../core/json';
import { homeRate } from './home/rates';

type Rec = Record<string, unknown>;

/** What the loaders read of a store. */
export interface Site {
  mer_id?: number;
  pz?: string;
}

/** The store's menu (the workbench's one parser and loader); the built-in menu without a store and on any failure. */
export function loadMenu({ site }: { site: Site | null | undefined }): Promise<MenuGroup[]> {
  return loadStoreMenu(site, WorkbenchApi.storeMenu);
}

export interface Kpi {
  l: string;
  v: string;
  d: string;
  up: boolean;
}

export interface Dashboard {
  kpis: Kpi[];
  quick: unknown[];
  todo: unknown[];
  top: unknown[];
  trend: unknown[];
}

const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const listField = (reply: unknown): unknown[] => (Array.isArray(reply) ? reply : isRecord(reply) && Array.isArray(reply.list) ? reply.list : []);

/** The home dashboard: four KPIs with their weekly change, to-dos, top products and the order trend. */
export async function loadDashboard({ site }: { site: Site | null | undefined }): Promise<Dashboard> {
  if (!site?.mer_id) return { kpis: [], quick: [], todo: [], top: [], trend: [] };
  const get = (tail: string, params: Rec = {}) =>
    apiRequest<unknown>({ url: `/api/workbench/merchant/statistics/${tail}`, method: 'get', params: { mer_id: site.mer_id, ...params } });
  const [main, count, top, order] = await Promise.all([
    get('main'), get('get_merchant_count'), get('get_product_sales_price_top', { date: 'lately7' }), get('order', { date: 'lately30' }),
  ]);
  const m = isRecord(main) ? main : {};
  const today = isRecord(m.today) ? m.today : {};
  const rate = isRecord(m.lastWeekRate) ? m.lastWeekRate : {};
  const kpi = (l: string, key: string, v: string): Kpi => {
    const r = homeRate(rate[key]);
    return { l, v, d: r.text, up: r.up };
  };
  return {
    kpis: [
      kpi('支付金额', 'payPrice', `¥${num(today.payPrice).toFixed(2)}`),
      kpi('支付人数', 'payUser', String(num(today.payUser))),
      kpi('访问人数', 'visitNum', String(num(today.visitNum))),
      kpi('关注人数', 'fans', String(num(today.fans))),
    ],
    quick: [],
    todo: listField(count),
    top: listField(top),
    trend: Array.isArray(order) ? order : [],
  };
}

// The menu lookups are the workbench's own: one copy serves both.
export { findMenuItem, sameMenuItem } from '../../core/workbench/menus';
