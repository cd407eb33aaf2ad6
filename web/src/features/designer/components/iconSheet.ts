// The palette's icon sheet: our symbol drawings, fetched once from the asset
// table and put into the document, so that `<use href="#iconzujian-…">` finds
// them. Without it the palette shows each name's glyph instead.
import { designerIconSheet } from '../../../assets';

const SVG_NS = 'http://www.w3.org/2000/svg';
export const ICON_SHEET_ID = 'hv-designer-icons';

/** The symbols of a sheet's text as a hidden `<svg>` of `doc`; null when the text is no SVG sheet. */
export function sheetElement(text: string, doc: Document): SVGSVGElement | null {
  const parsed = new DOMParser().parseFromString(text, 'image/svg+xml');
  const root = parsed.documentElement;
  if (root.namespaceURI !== SVG_NS || root.localName !== 'svg' || parsed.getElementsByTagName('parsererror').length) return null;
  const sheet = doc.createElementNS(SVG_NS, 'svg');
  sheet.id = ICON_SHEET_ID;
  sheet.setAttribute('aria-hidden', 'true');
  sheet.setAttribute('style', 'position:absolute;width:0;height:0;overflow:hidden');
  // Only the symbols come along: nothing in the sheet runs or shows by itself.
  for (const s of Array.from(root.getElementsByTagNameNS(SVG_NS, 'symbol'))) {
    if (s.id) sheet.appendChild(doc.importNode(s, true));
  }
  return sheet.childElementCount ? sheet : null;
}

// XMLHttpRequest, since Qt 6.4's engine lets fetch() reach no custom scheme.
const fetchSheet = (): Promise<string> =>
  new Promise((resolve, reject) => {
    const x = new XMLHttpRequest();
    x.open('GET', designerIconSheet);
    x.onload = () => (x.status === 200 ? resolve(x.responseText) : reject(new Error(`icon sheet ${x.status}`)));
    x.onerror = () => reject(new Error('icon sheet unreachable'));
    x.send();
  });

const installs = new WeakMap<Document, Promise<boolean>>();

/**
 * Puts the icon sheet into the document once (calls share the pending load);
 * true once it is there, false when it could not be had.
 */
export function installIconSheet(doc: Document = document, load: () => Promise<string> = fetchSheet): Promise<boolean> {
  if (doc.getElementById(ICON_SHEET_ID)) return Promise.resolve(true);
  let pending = installs.get(doc);
  if (!pending) {
    pending = load().then(
      (text) => {
        if (doc.getElementById(ICON_SHEET_ID)) return true;
        const sheet = sheetElement(text, doc);
        if (!sheet) return false;
        doc.body.insertBefore(sheet, doc.body.firstChild);
        return true;
      },
      () => {
        installs.delete(doc); // a later call tries again
        return false;
      },
    );
    installs.set(doc, pending);
  }
  return pending;
}
