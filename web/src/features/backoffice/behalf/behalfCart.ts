// The pure part of order on behalf: who owns the server cart, the reading of
// the cart and catalogue replies, and the quantity steps.
type Rec = Record<string, unknown>;
const rec = (v: unknown): Rec => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : {});
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export interface Customer { uid: number; nickname: string; phone: string }
export const WALK_IN: Customer = { uid: 0, nickname: '散客', phone: '' };

/** The walk-in key of a window: "tk_" and the time the page opened, in ms. */
export const walkInKey = (openedAt: number) => `tk_${openedAt}`;

export interface CartOwner { uid: number; tourist_unique_key: string }
export const cartOwner = (c: Customer, key: string): CartOwner => ({ uid: c.uid, tourist_unique_key: c.uid === 0 ? key : '' });

export interface CartLine { cart_id: number; cart_num: number; image: string; name: string; sku: string; price: string }

/** The cart's lines: the reply's `list`, else `validList`, else the reply when it is a list. */
export function cartLines(reply: unknown): CartLine[] {
  const r = rec(reply);
  const list = Array.isArray(r.list) ? r.list : Array.isArray(r.validList) ? r.validList : Array.isArray(reply) ? reply : [];
  return (list as unknown[]).map((x) => {
    const l = rec(x);
    const attr = rec(l.productAttr);
    const prod = Object.keys(rec(l.product)).length > 0 ? rec(l.product) : rec(rec(l.cart_info).product);
    return {
      cart_id: Number(l.cart_id), cart_num: Number(l.cart_num) || 0, image: text(attr.image || prod.image),
      name: text(prod.store_name), sku: text(attr.sku) || '默认', price: text(attr.price || prod.price),
    };
  });
}

/** The quantity after a step, or null when it would fall below 1 (nothing is sent). */
export const stepped = (n: number, delta: number): number | null => (n + delta < 1 ? null : n + delta);

export interface SpecValue { value: string; unique: string; price: string }

/** The first attribute group of a product detail: its name and values. */
export function specsOf(detail: unknown): { name: string; values: SpecValue[]; firstUnique: string } {
  const d = rec(detail);
  const attrs = (Array.isArray(d.attrs) ? d.attrs : Array.isArray(d.productAttr) ? d.productAttr : []) as unknown[];
  const g = rec(attrs[0]);
  const values = (Array.isArray(g.attrValueArr) ? g.attrValueArr : []).map((v) => ({ value: text(rec(v).attrValue), unique: text(rec(v).unique), price: text(rec(v).price) }));
  const firstUnique = text(rec((Array.isArray(d.attrValue) ? d.attrValue : [])[0]).unique);
  return { name: text(g.attrName ?? g.attr_name) || '规格', values, firstUnique };
}
