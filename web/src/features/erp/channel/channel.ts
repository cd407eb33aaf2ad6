// The channel pages' small rules: platform labels, review stars, the auto-match
// notice, the statement flow, the price rule's cell, a promotion's validity.
import type { Choice } from '../../../list/erp/pickerOptions';

export const PLATFORMS: readonly Choice[] = [
  { value: 'douyin', label: '抖音' }, { value: 'xhs', label: '小红书' }, { value: 'wechat', label: '微信公众号' }, { value: 'wecom', label: '企业微信' },
];

const METRIC_ONLY: Record<string, string> = { channel_mp: '微信公众号' };

export function platformLabel(key: unknown): string {
  const k = key === null || key === undefined ? '' : String(key);
  if (!k) return '未知平台';
  return PLATFORMS.find((p) => p.value === k)?.label ?? METRIC_ONLY[k] ?? k;
}

/** Five stars, the count filled; a missing or zero count shows five; two or fewer is bad. */
export function stars(star: unknown): { text: string; bad: boolean } {
  const n = Math.min(5, Math.max(0, Math.round(Number(star) || 0)));
  const filled = n === 0 ? 5 : n;
  return { text: '★'.repeat(filled) + '☆'.repeat(5 - filled), bad: n > 0 && n <= 2 };
}

export function autoMatchText(r: { message?: unknown; matched?: unknown; scanned?: unknown }): string {
  const m = r.message ? String(r.message) : '自动匹配完成';
  return `${m}（匹配 ${Number(r.matched) || 0}/${Number(r.scanned) || 0}）`;
}

export const RECON_STATES = ['待对账', '已对账', '已结算'] as const;

/** The flow action a statement offers: reconcile at 0, settle at 1, view at 2. */
export function reconStep(status: unknown): { text: '对账' | '结算' | '查看'; path?: string; ok?: string } {
  const s = Number(status) || 0;
  if (s === 0) return { text: '对账', path: 'channel/recon/do', ok: '已对账' };
  if (s === 1) return { text: '结算', path: 'channel/recon/settle', ok: '已结算并归集资金' };
  return { text: '查看' };
}

export const RULE_TYPES: Record<number, { name: string; unit: string }> = { 1: { name: '加价率', unit: '%' }, 2: { name: '固定价', unit: '元' }, 3: { name: '折扣', unit: '%' } };

export function priceCell(rule: { rule_type?: unknown; rate?: unknown; price?: unknown }): string {
  const t = Number(rule.rule_type) || 1;
  if (t === 2) return `¥${(Number(rule.price) || 0).toFixed(2)}`;
  return `${Number(rule.rate) || 0}${RULE_TYPES[t]?.unit ?? '%'}`;
}

export function validity(start: unknown, end: unknown): string {
  const s = start ? String(start) : '';
  const e = end ? String(end) : '';
  if (s === '长期') return '长期';
  if (!s && !e) return '—';
  return `${s || '—'}~${e || '—'}`;
}

/** The mean of some numbers with one decimal; 0 for none. */
export const mean1 = (xs: readonly number[]): string => (xs.length ? (xs.reduce((a, b) => a + b, 0) / xs.length) : 0).toFixed(1);
