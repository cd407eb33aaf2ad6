// Prints a barcode label: the label page in a window of the app's own blank
// page (print.html: the desktop shell opens pop-ups only for its own pages),
// written once that page has loaded, then printed from there.
import { openWindow } from '../../../desktop/browser';
import { labelHtml } from './catalogue';

type Rec = Record<string, unknown>;

export function printLabel(b: Rec, open: (url: string) => Window | null = openWindow): boolean {
  const w = open(new URL('print.html', window.location.href).href);
  if (!w) return false;
  const html = labelHtml(b);
  const write = () => {
    w.document.open();
    w.document.write(html); // sanitised: labelHtml escapes every field
    w.document.close();
    try {
      w.resizeTo(520, 360);
    } catch {
      /* the window keeps its size */
    }
    w.focus();
    w.print();
  };
  if (w.document.readyState === 'complete' && w.location.href !== 'about:blank') write();
  else w.addEventListener('load', write, { once: true });
  return true;
}
