// The verification records' readings: the statistics cards (colour pairs in
// turn, an icon by the words of the item's class name) and a row's type,
// verifier and state.
type Row = Record<string, unknown>;
const num = (v: unknown) => Number(v ?? 0);
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

const ICON_WORDS = ['goods', 'order', 'cooperation', 'finance', 'edit', 'present', 'warning'] as const;
export type StatIcon = (typeof ICON_WORDS)[number];

/** The first icon word found in the class name; cooperation when none is. */
export const statIcon = (className: unknown): StatIcon => ICON_WORDS.find((w) => text(className).includes(w)) ?? 'cooperation';

export const ICON_GLYPHS: Record<StatIcon, string> = { goods: '🛍', order: '📋', cooperation: '🤝', finance: '💰', edit: '✎', present: '🎁', warning: '⚠' };

/** Foreground and background of the cards, in turn. */
export const CARD_COLORS: Array<[string, string]> = [
  ['#1890ff', '#e6f4ff'], ['#00c050', '#e8f8ee'], ['#ffab2b', '#fff6e5'], ['#b37feb', '#f5eeff'], ['#ef5350', '#fdecec'],
];

export interface StatCard { count: string; unit: string; name: string; icon: StatIcon; color: [string, string] }

export function statCards(reply: unknown): StatCard[] {
  const list = Array.isArray(reply) ? (reply as Row[]) : [];
  return list.map((it, i) => ({ count: text(it.count), unit: text(it.field), name: text(it.name), icon: statIcon(it.className), color: CARD_COLORS[i % CARD_COLORS.length] }));
}

export const verifyOrderType = (r: Row) => (num(r.order_type) === 0 ? '普通订单' : '核销订单');
export const verifier = (r: Row) => (num(r.paid) !== 0 ? text((r.verifyService as Row | undefined)?.nickname) || '管理员核销' : '--');
export const verifyState = (r: Row) => (num(r.refunding) === 2 ? '部分退款' : num(r.status) === -1 ? '已退款' : '已核销');
