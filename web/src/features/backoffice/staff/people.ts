// Rules of the people pages: the delivery person's phone check, sort numbers,
// statistics figures, order states and the auto-reply's keyword chips.
export const validPhone = (v: unknown) => /^1\d{10}$/.test(String(v ?? '').trim());
export const sortNumber = (v: unknown) => {
  const n = Number(v);
  return String(v ?? '').trim() !== '' && Number.isFinite(n) ? n : 0;
};
export const digitsOnly = (v: unknown) => String(v ?? '').replace(/\D+/g, '');
export const yuan = (v: unknown) => `¥${(Number(v) || 0).toFixed(2)}`;
export const DELIVERY_STATES: Record<string, string> = { 3: '配送中', 4: '已完成' };
export const SERVICE_STATES: Record<string, string> = { 1: '待服务', 20: '服务中', 2: '待评价', 3: '已完成', '-1': '已退款' };

/** The chips after Enter: the trimmed word added unless empty or already there. */
export function addKeyword(words: readonly string[], typed: string): string[] {
  const w = typed.trim();
  return !w || words.includes(w) ? [...words] : [...words, w];
}
export const keywordsOf = (v: unknown) => String(v ?? '').split(',').map((s) => s.trim()).filter(Boolean);
