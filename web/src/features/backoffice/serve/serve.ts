// Rules of the one-number service pages: which package buttons are enabled,
// the record cells and the hosted SMS page's address.
type Rec = Record<string, unknown>;
const rec = (v: unknown): Rec => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : {});
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

/** Collection packages while its switch is above 0; waybill packages while its switch is 1. */
export function packageButtons(info: Rec): { copy: boolean; dump: boolean } {
  return { copy: Number(info.copy_product_status) > 0, dump: Number(info.export_dump_status ?? info.dump_status) === 1 };
}

export const copyUrl = (r: Rec) => (typeof r.info === 'string' ? r.info : text(r.url ?? r.copy_url));
export const dumpCells = (r: Rec) => {
  const i = rec(r.info);
  return [i.order_sn, i.from_name, i.to_name, i.delivery_id, i.delivery_name].map(text);
};
export const purchaseText = (r: Rec) => `${text(rec(r.order_info).price)}元 / ${text(rec(r.order_info).num)}次`;
export const mealName = (m: Rec) => text(m.meal_name ?? m.name);
export const mealPrice = (m: Rec) => text(m.price ?? m.meal_price);
export const mealCount = (m: Rec) => text(m.total_num ?? m.num);

/** The hosted SMS page with `app_referer`: the URL-encoded base64 of "sms,dump". */
export function smsPageUrl(base: string): string {
  const sep = base.includes('?') ? '&' : '?';
  return `${base}${sep}app_referer=${encodeURIComponent(btoa('sms,dump'))}`;
}
