// The back office's page registry in resolution order: one entry per page,
// either a declaration from pages/index.ts (placed with `built`) or a row of a
// page not built yet, which still resolves so that the frame can say which
// page an entry belongs to. The three lookup tables (menu id, route, ordered
// title rules) are built once from this one list.
import { DECLARED } from './pages';
import type { RegistryRow, TitleRule } from './page';
import type { MenuItem } from './types';

export type { Receives, RegistryRow, TitleRule } from './page';

const declaredByKey = new Map(DECLARED.map((d) => [d.key, d]));

/** The declared page of this key, in its place of the order; an unknown key stops the start-up. */
function built(key: string): RegistryRow {
  const d = declaredByKey.get(key);
  if (!d) throw new Error(`back office: no declared page "${key}"`);
  return d;
}

export const REGISTRY: readonly RegistryRow[] = [
  built('dashboard'),
  built('productStatistics'),
  built('orderStatistics'),
  built('productList'),
  built('productClassify'),
  built('productAttr'),
  built('productSpecs'),
  built('productUnit'),
  built('productLabel'),
  built('guarantee'),
  built('cdkey'),
  built('orderList'),
  built('orderRefund'),
  built('orderReservation'),
  built('reservationSetting'),
  built('productReviews'),
  built('promoterUser'),
  built('promoterOrder'),
  built('promoterBill'),
  built('promoterLevel'),
  built('promoterPrivilege'),
  built('promoterPoster'),
  built('promoterGift'),
  built('promoterConfig'),
  built('couponList'),
  built('couponUser'),
  built('couponSend'),
  built('studioList'),
  built('broadcastList'),
  built('studioAssistant'),
  built('seckillProduct'),
  built('seckillActivity'),
  built('presell'),
  built('assistProduct'),
  built('assistActivity'),
  built('combinationGoods'),
  built('combinationList'),
  built('integralOrder'),
  built('integralGoods'),
  built('integralCategory'),
  built('integralConfig'),
  built('integralLog'),
  built('topic'),
  built('topic94'),
  built('topic95'),
  built('discounts'),
  built('community'),
  built('capitalFlow'),
  built('invoice'),
  built('transferRecord'),
  built('payType'),
  built('statement'),
  built('applyList'),
  built('applyments'),
  built('userLabel'),
  built('userMaticLabel'),
  built('userList'),
  built('searchRecord'),
  built('staffList'),
  built('serviceSwitch'),
  built('serviceList'),
  built('serviceReply'),
  built('deliveryPersonnel'),
  built('deliveryStatistic'),
  built('serviceStaff'),
  built('serviceStatistic'),
  built('designerPages'),
  built('picture'),
  built('systemForm'),
  built('storeInfo'),
  built('merBase'),
  built('configSetting'),
  built('openAuth'),
  built('svipRecords'),
  built('printerList'),
  built('smsAccount'),
  built('oneNumber'),
  built('expressConfig'),
  built('shippingTemplates'),
  built('express'),
  built('roles'),
  built('admins'),
  built('operationLog'),
  built('deliveryPoint'),
  built('deliveryUsage'),
  built('deliverySetting'),
  built('notice'),
  { key: 'behalfOrder', label: '代客下单', routes: ['/order/customer'] },
  built('orderCancellation'),
  built('orderMember'),
  built('agreementCommission'),
  built('agreementRetail'),
  built('categoryStyle'),
  built('svipConfig'),
  built('printerConfig'),
  built('smsDumpConfig'),
];

export function buildTables(rows: readonly RegistryRow[]) {
  const byMenuId = new Map<number, RegistryRow>();
  const byRoute = new Map<string, RegistryRow>();
  const byTitle: Array<{ rule: TitleRule; row: RegistryRow }> = [];
  for (const row of rows) {
    for (const id of row.menuIds ?? []) if (!byMenuId.has(id)) byMenuId.set(id, row);
    for (const r of row.routes ?? []) if (!byRoute.has(r)) byRoute.set(r, row);
    for (const t of row.titles ?? []) byTitle.push({ rule: typeof t === 'string' ? { has: t } : t, row });
  }
  return { byMenuId, byRoute, byTitle };
}

export const { byMenuId: pageByMenuId, byRoute: pageByRoute, byTitle: pageByTitle } = buildTables(REGISTRY);

const titleMatches = (rule: TitleRule, title: string) => title.includes(rule.has) && !(rule.not && title.includes(rule.not));

/** The registry row of a menu entry: by menu id, else by route, else by the first title rule that matches. */
export function resolvePage(item: Pick<MenuItem, 'id' | 'route' | 'n'>): RegistryRow | undefined {
  if (item.id !== undefined && item.id !== null && item.id !== '') {
    const row = pageByMenuId.get(Number(item.id));
    if (row) return row;
  }
  if (item.route) {
    const row = pageByRoute.get(item.route);
    if (row) return row;
  }
  const title = item.n ?? '';
  return pageByTitle.find((t) => titleMatches(t.rule, title))?.row;
}
