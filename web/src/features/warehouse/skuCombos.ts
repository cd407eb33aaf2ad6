// The SKU table of a multi-specification product: the cartesian product of the
// named groups' values, the first group varying slowest. Money is integer cents.

export interface SpecGroup { name: string; values: string[] }

export interface SkuRow {
  attr: Record<string, string>;
  price: number;
  cost: number;
  stock: number;
  barcode: string;
}

const keyOf = (attr: Record<string, string>): string => JSON.stringify(Object.entries(attr).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));

/** The combinations of `groups`; a combination keeps its row from `existing`, a new one comes from `fresh`. */
export function combineRows<R extends { attr: Record<string, string> }>(groups: readonly SpecGroup[], existing: readonly R[], fresh: (attr: Record<string, string>) => R): R[] {
  const named = groups.filter((g) => g.name.trim() !== '');
  if (named.length === 0) return [];
  // A group of any kind with no value left means the product cannot be combined yet.
  if (groups.some((g) => !g.values.some((v) => v.trim() !== ''))) return [];
  const axes = named.map((g) => ({ name: g.name.trim(), values: g.values.map((v) => v.trim()).filter((v) => v !== '') }));
  let combos: Array<Record<string, string>> = [{}];
  for (const axis of axes) combos = combos.flatMap((c) => axis.values.map((v) => ({ ...c, [axis.name]: v })));
  const kept = new Map(existing.map((r) => [keyOf(r.attr), r]));
  return combos.map((attr) => {
    const old = kept.get(keyOf(attr));
    return old ? { ...old, attr } : fresh(attr);
  });
}

export const skuCombinations = (groups: readonly SpecGroup[], existing: readonly SkuRow[] = []): SkuRow[] =>
  combineRows(groups, existing, (attr) => ({ attr, price: 0, cost: 0, stock: 0, barcode: '' }));

/** The groups a stored product opens with: the first SKU's names, each with its values in order of first appearance. */
export function groupsOf(skus: ReadonlyArray<{ attr: Record<string, string> }>): SpecGroup[] {
  const names = Object.keys(skus[0]?.attr ?? {});
  return names.map((name) => {
    const values: string[] = [];
    for (const s of skus) {
      const v = s.attr[name];
      if (v !== undefined && !values.includes(v)) values.push(v);
    }
    return { name, values };
  });
}

/** Yuan text to integer cents; blank or unreadable is 0. */
export function toCents(text: string | number): number {
  const n = typeof text === 'number' ? text : Number(String(text).trim());
  return Number.isFinite(n) ? Math.round(n * 100) : 0;
}

/** Cents as the yuan number the server stores. */
export const toYuan = (cents: number): number => Math.round(cents) / 100;

/** Cents as display text without trailing zeros ("12.5", "3"). */
export const yuanText = (cents: number): string => String(toYuan(cents));
