// Rules of the customer pages: the automatic label's rule text and its edit
// values, customer and search-record cells.
import type { Row } from '../../../list/definePage';

type Rec = Record<string, unknown>;
const rec = (v: unknown): Rec => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : {});
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const whole = (v: unknown) => {
  const n = Number.parseFloat(text(v));
  return Number.isFinite(n) ? Math.trunc(n) : 0;
};

export const isAmountRule = (row: Row) => Number(row.type) === 1;

/** "标签规则": never paid, an amount range, or a count range in whole numbers. */
export function labelRuleText(row: Row): string {
  if (text(row.min) === '0.00' && text(row.max) === '0.00') return '从未支付的客户';
  if (isAmountRule(row)) return `订单金额在 ${text(row.min)} - ${text(row.max)} 的客户`;
  return `支付订单数在 ${whole(row.min)} - ${whole(row.max)} 的客户`;
}

/** The range a rule edits as: amounts unchanged, counts as their whole parts. */
export function ruleRange(row: Row | null): [string, string] {
  if (!row) return ['', ''];
  if (isAmountRule(row)) return [text(row.min), text(row.max)];
  return [String(whole(row.min)), String(whole(row.max))];
}

export const USER_TYPES: Record<string, string> = { wechat: '公众号', routine: '小程序', app: 'App', pc: 'PC', h5: 'H5' };
export const userTypeText = (v: unknown) => USER_TYPES[text(v)] ?? text(v);

/** A search record's user facts; a guest (uid 0 or no user) is "未知". */
export function searcher(row: Row): { uid: string; nickname: string; type: string } {
  const u = rec(row.user);
  const guest = Number(row.uid ?? 0) === 0;
  return {
    uid: guest ? '未知' : text(row.uid),
    nickname: text(u.nickname) || '未知',
    type: u.user_type ? userTypeText(u.user_type) : '未知',
  };
}

export const money2 = (v: unknown) => (Number(v) || 0).toFixed(2);
