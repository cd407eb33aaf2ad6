// The retail checkout: candidate lines from the product search, the lines with
// their quantities, and the due, paid and change amounts, all in cents.
import { fromCents, toCents } from '../../../list/erp/format';

type Rec = Record<string, unknown>;

export interface RetailLine { product_id: number; unique_key: string; product_name: string; num: number; price: number; subtotal: number }

const s = (v: unknown): string => (v === null || v === undefined ? '' : String(v));

/** One candidate per SKU (one for a product without SKUs), at most 30. */
export function candidates(products: readonly Rec[]): RetailLine[] {
  const out: RetailLine[] = [];
  for (const p of products) {
    const skus = Array.isArray(p.skus) ? (p.skus as Rec[]) : [];
    const id = Number(p.id) || 0;
    if (skus.length === 0) out.push(line(id, `L1-${id}`, s(p.name), p.price));
    for (const k of skus) out.push(line(id, s(k.unique_key) || `L1-${id}`, `${s(p.name)} / ${s(k.attr_value) || s(k.sku)}`, k.price ?? p.price));
  }
  return out.slice(0, 30);
}

function line(product_id: number, unique_key: string, product_name: string, price: unknown): RetailLine {
  const p = fromCents(toCents(price));
  return { product_id, unique_key, product_name, num: 1, price: p, subtotal: p };
}

/** A quantity as typed: anything below 1 or unreadable is 1. */
export const qtyOf = (v: unknown): number => {
  const q = Math.floor(Number(v));
  return Number.isFinite(q) && q >= 1 ? q : 1;
};

export const withNum = (l: RetailLine, num: unknown): RetailLine => {
  const q = qtyOf(num);
  return { ...l, num: q, subtotal: fromCents(q * toCents(l.price)) };
};

/** Adds a candidate, or raises the line with the same key by one. */
export function addLine(lines: readonly RetailLine[], c: RetailLine): RetailLine[] {
  const at = lines.findIndex((l) => l.unique_key === c.unique_key);
  if (at < 0) return [...lines, withNum(c, 1)];
  return lines.map((l, i) => (i === at ? withNum(l, l.num + 1) : l));
}

export const dueCents = (lines: readonly RetailLine[]): number => lines.reduce((t, l) => t + l.num * toCents(l.price), 0);

/** Paid minus due in cents; negative when short. */
export const changeCents = (lines: readonly RetailLine[], paid: unknown): number => toCents(paid) - dueCents(lines);

export type CheckoutCheck = { warn: string } | { body: Rec };

export function checkoutBody(lines: readonly RetailLine[], f: { pay_type: string; paid: unknown; uid: string; remark: string }): CheckoutCheck {
  if (lines.length === 0) return { warn: '请添加至少一条商品' };
  if (changeCents(lines, f.paid) < 0) return { warn: '实收金额不足' };
  return { body: { items: lines, pay_type: f.pay_type, paid_amount: fromCents(toCents(f.paid)), uid: f.uid.trim(), remark: f.remark.trim() } };
}
