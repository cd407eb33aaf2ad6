// The SKU rows of a product: the rows of every combination of the attribute values,
// rebuilt whenever the attributes change, keeping what was typed into a row whose
// whole `attr_arr` still exists; and the "批量设置" row copied into every row.
export interface SpecValue {
  value: string;
  pic: string;
}

export interface Spec {
  value: string;
  detail: SpecValue[];
  /** Each value carries a picture ("添加规格图"). */
  withPic?: boolean;
}

/** One SKU row as edited: number fields hold what was typed until the body is built. */
export interface SkuRow {
  image: string;
  price: number | string;
  ot_price: number | string;
  cost: number | string;
  stock: number | string;
  weight: number | string;
  volume: number | string;
  bar_code: string;
  bar_code_number: string;
  svip_price: number | string;
  extension_one: number | string;
  extension_two: number | string;
  unique: string;
  is_default_select: number;
  is_show: number;
  detail: Record<string, string>;
  attr_arr: string[];
  [more: string]: unknown;
}

export const NUMBER_FIELDS = ['price', 'ot_price', 'cost', 'stock', 'weight', 'volume', 'svip_price', 'extension_one', 'extension_two'] as const;

export const freshRow = (): SkuRow => ({
  image: '', price: 0, ot_price: 0, cost: 0, stock: 0, weight: 0, volume: 0, bar_code: '', bar_code_number: '',
  svip_price: 0, extension_one: 0, extension_two: 0, unique: '', is_default_select: 0, is_show: 1, detail: {}, attr_arr: [],
});

/** The batch row starts empty, so only what the user types is copied. */
export const blankBatchRow = (): SkuRow => ({ ...freshRow(), ...Object.fromEntries(NUMBER_FIELDS.map((k) => [k, ''])) });

const keyOf = (arr: readonly string[]) => arr.join('\u0000');

function sameDetail(a: Record<string, string> | undefined, b: Record<string, string>): boolean {
  if (!a) return false;
  const ka = Object.keys(a);
  const kb = Object.keys(b);
  return ka.length === kb.length && kb.every((k, i) => ka[i] === k && a[k] === b[k]);
}

/**
 * The rows of the specs' combinations, spec by spec in order over the values
 * that are not blank. A spec without such a value yields no rows; no spec at
 * all yields one row with an empty combination.
 */
export function buildCombos(specs: readonly Spec[], old: readonly SkuRow[]): SkuRow[] {
  let combos: Array<{ detail: Record<string, string>; arr: string[] }> = [{ detail: {}, arr: [] }];
  for (const s of specs) {
    const values = s.detail.map((v) => v.value).filter((v) => v.trim() !== '');
    const next: typeof combos = [];
    for (const c of combos) for (const v of values) next.push({ detail: { ...c.detail, [s.value]: v }, arr: [...c.arr, v] });
    combos = next;
  }
  const kept = new Map<string, SkuRow>();
  for (const r of old) if (Array.isArray(r.attr_arr)) kept.set(keyOf(r.attr_arr), r);
  return combos.map((c) => {
    const prev = kept.get(keyOf(c.arr));
    // An unchanged row stays the same object, so the table redraws only the rows that changed.
    if (prev && sameDetail(prev.detail, c.detail)) return prev;
    return { ...(prev ?? freshRow()), detail: c.detail, attr_arr: c.arr };
  });
}

const isEmpty = (v: unknown) => v === undefined || v === null || (typeof v === 'string' && v.trim() === '');
const SKIPPED = new Set(['image', 'detail', 'unique', 'attr_arr', 'is_default_select', 'is_show']);

/** Every field of the batch row that is not empty, and its picture when set, copied into every row. */
export function applyBatch(batch: SkuRow, rows: readonly SkuRow[]): SkuRow[] {
  const copy: Record<string, unknown> = {};
  for (const [k, v] of Object.entries(batch)) if (!SKIPPED.has(k) && !isEmpty(v)) copy[k] = v;
  if (batch.image) copy.image = batch.image;
  return rows.map((r) => ({ ...r, ...copy }));
}

/** A typed number: empty or unreadable input is 0. */
export const num = (v: unknown): number => {
  const n = typeof v === 'number' ? v : Number(String(v ?? '').trim());
  return Number.isFinite(n) ? n : 0;
};

/** A row as sent: numbers as numbers. */
export function rowBody(r: SkuRow): Record<string, unknown> {
  const out: Record<string, unknown> = { ...r };
  for (const k of NUMBER_FIELDS) out[k] = num(r[k]);
  out.is_default_select = num(r.is_default_select);
  out.is_show = num(r.is_show);
  out.bar_code = String(r.bar_code ?? '');
  out.bar_code_number = String(r.bar_code_number ?? '');
  return out;
}

/** The title of a row: its values joined, or "规格 " and its number. */
export const rowTitle = (r: SkuRow, i: number) => (r.attr_arr.length ? r.attr_arr.join(' / ') : `规格 ${i + 1}`);
