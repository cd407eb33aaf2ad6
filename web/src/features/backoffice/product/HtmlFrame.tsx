// A product's server HTML in a frame sandboxed without scripts and without the
// app's origin, so the description can neither run code nor reach the bridge;
// it is cleaned as well.
import { sanitizeHtml } from '../../../core/sanitizeHtml';

export const frameDocument = (html: string, width: number) =>
  `<!doctype html><html><head><meta charset="utf-8"><style>body{margin:0;max-width:${width}px;font:14px/1.6 sans-serif;word-break:break-word}img,video{max-width:100%;height:auto}</style></head><body>${sanitizeHtml(html)}</body></html>`;

export function HtmlFrame({ html, width, title, height = 480 }: { html: string; width: number; title: string; height?: number }) {
  // sanitised: frameDocument cleans the description.
  return <iframe className="pe-html" title={title} sandbox="" srcDoc={frameDocument(html, width)} style={{ width, height, border: 0 }} />;
}
