// "打印配货单": the checked orders of this page as a document of their own in
// a new window, printed from there. The window is an empty page of the app
// (print.html), since the desktop shell opens pop-ups only for its own pages;
// every text taken from an order is escaped before it is written.
import { openWindow } from '../../../desktop/browser';
import { money, orderLines } from './orderValues';

type Row = Record<string, unknown>;

const ESC: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
export const escapeHtml = (v: unknown) => String(v ?? '').replace(/[&<>"']/g, (c) => ESC[c]);

const STYLE = 'body{font-family:sans-serif;margin:16px}h2{font-size:16px}table{border-collapse:collapse;width:100%;font-size:12px}'
  + 'th,td{border:1px solid #ddd;padding:4px 6px;text-align:left;vertical-align:top}th{background:#f2f2f2}';

export function pickingSheetHtml(orders: readonly Row[]): string {
  const rows = orders.map((o) => {
    const goods = orderLines(o).map((l) => `<div>${escapeHtml(l.name)}× ${escapeHtml(l.num)}</div>`).join('');
    return `<tr><td>${escapeHtml(o.order_sn)}</td><td>${escapeHtml(o.real_name)}</td><td>${goods}</td><td>${escapeHtml(money(o.pay_price))}</td></tr>`;
  }).join('');
  return `<!doctype html><html><head><meta charset="utf-8"><title>配货单</title><style>${STYLE}</style></head><body>`
    + `<h2>配货单（${orders.length} 单）</h2><table><thead><tr><th>订单编号</th><th>收货人</th><th>商品信息</th><th>实付</th></tr></thead>`
    + `<tbody>${rows}</tbody></table></body></html>`;
}

export const PRINT_PAGE = 'print.html';

/** Opens the window and prints the sheet once its page has loaded; false when the window was refused. */
export function printPickingSheet(orders: readonly Row[], open: (url: string) => Window | null = openWindow): boolean {
  const w = open(new URL(PRINT_PAGE, window.location.href).href);
  if (!w) return false;
  const html = pickingSheetHtml(orders);
  const write = () => {
    w.document.open();
    w.document.write(html); // sanitised: pickingSheetHtml escapes every order text
    w.document.close();
    w.focus();
    w.print();
  };
  if (w.document.readyState === 'complete' && w.location.href !== 'about:blank') write();
  else w.addEventListener('load', write, { once: true });
  return true;
}
