// The notes' exports: a Word document (HTML Word opens), a print window for
// PDF, and Markdown. The title is escaped wherever it goes into HTML, since the
// print window is a page of the app's origin; the body printed there is cleaned.
import { sanitizeHtml } from '../../../core/sanitizeHtml';
import { escapeHtml, exportName, htmlToMarkdown } from './noteText';

export function wordDocument(title: string, html: string): { name: string; text: string; type: string } {
  const t = escapeHtml(title);
  const text = `\uFEFF<html xmlns:o="urn:schemas-microsoft-com:office:office" xmlns:w="urn:schemas-microsoft-com:office:word"><head><meta charset="utf-8"><title>${t}</title></head><body><h2>${t}</h2>${html}</body></html>`;
  return { name: exportName(title, '.doc'), text, type: 'application/msword;charset=utf-8' };
}

const PRINT_CSS = 'body{font-family:"Microsoft YaHei",sans-serif;line-height:1.8;color:#222;padding:32px;max-width:760px;margin:0 auto}'
  + 'h1,h2,h3,h4{color:#111}blockquote{border-left:3px solid #ddd;margin:0;padding-left:12px;color:#555}'
  + 'pre{background:#f5f5f5;padding:10px;border-radius:6px}';

export function printDocument(title: string, html: string): string {
  const t = escapeHtml(title);
  return `<!doctype html><html><head><meta charset="utf-8"><title>${t}</title><style>${PRINT_CSS}</style></head><body><h1>${t}</h1>${sanitizeHtml(html)}</body></html>`;
}

export function markdownDocument(title: string, html: string): { name: string; text: string; type: string } {
  return { name: exportName(title, '.md'), text: `# ${title}\n\n${htmlToMarkdown(html)}`, type: 'text/markdown;charset=utf-8' };
}
