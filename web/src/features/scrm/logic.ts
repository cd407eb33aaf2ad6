// Pure rules of the SCRM console pages.

/** The merge target as typed: its leading whole number; null unless above 0. */
export function mergeTarget(text: string): number | null {
  const n = parseInt(text.trim(), 10);
  return Number.isFinite(n) && n > 0 ? n : null;
}

/** Funnel bar widths in percent of the largest value (at least 1): never under 3. */
export function funnelWidths(values: readonly number[]): number[] {
  const top = Math.max(1, ...values);
  return values.map((v) => Math.max(3, (v / top) * 100));
}

/** A member card's card number with its type in full-width brackets, each "—" when missing. */
export function cardLine(member: { card_no?: unknown; card_type?: unknown } | null | undefined): string {
  if (!member) return '—';
  const t = (v: unknown) => (v === null || v === undefined || String(v) === '' ? '—' : String(v));
  return `${t(member.card_no)}（${t(member.card_type)}）`;
}
