// Pure rules of exported-file cards and their previews: the kind line, the
// size text, where the "more" menu goes, the preview URL, which files must not
// be started by the system, and the preview document around a file's HTML.
import { sanitizeHtml } from '../../../core/sanitizeHtml';

export function fileKind(name: string): string {
  const ext = /\.([^./\\]+)$/.exec(name)?.[1]?.toLowerCase() ?? '';
  if (ext === 'doc' || ext === 'docx') return 'Word 文档';
  if (ext === 'xlsx') return 'Excel 表格';
  if (ext === 'pdf') return 'PDF 文档';
  return '文件';
}

export function sizeText(bytes: number | undefined): string {
  const n = Number(bytes);
  if (!Number.isFinite(n) || n <= 0) return '';
  if (n >= 1048576) return `${(n / 1048576).toFixed(1)} MB`;
  if (n >= 1024) return `${Math.round(n / 1024)} KB`;
  return `${n} B`;
}

/** The card's sub-line: the kind, then " · " and the size when there is one. */
export function cardSubLine(name: string, size?: number): string {
  const s = sizeText(size);
  return s ? `${fileKind(name)} · ${s}` : fileKind(name);
}

export const MENU_WIDTH = 160;
export const MENU_HEIGHT = 210;

/** The top-left corner of the "more" menu for a button rectangle and the window size. */
export function menuPosition(button: { right: number; top: number; bottom: number }, win: { width: number; height: number }): { left: number; top: number } {
  const left = Math.max(8, Math.min(button.right - MENU_WIDTH, win.width - 170));
  const below = win.height - button.bottom > MENU_HEIGHT;
  const top = below ? button.bottom + 6 : Math.max(8, button.top - MENU_HEIGHT - 6);
  return { left, top };
}

export function previewUrlOf(url: string): string {
  return url.replace('/export/file/', '/export/preview/');
}

// Names the system would run rather than show: opening one with the default
// program would start downloaded code.
const EXECUTABLE = /\.(?:exe|com|bat|cmd|msi|msp|scr|pif|cpl|ps1|psm1|vbs|vbe|js|jse|wsf|wsh|hta|jar|lnk|reg|sh|bash|run|bin|appimage|app|command|desktop|deb|rpm|py|pl|rb)$/i;

export function isExecutableName(name: string): boolean {
  return EXECUTABLE.test(name.trim().replace(/[.\s]+$/, ''));
}

const PAGE_CSS = `
html,body{margin:0;background:#eef0f2;color:#2c3237;font-family:"Microsoft YaHei","PingFang SC",sans-serif}
.page{background:#fff;margin:0 auto;max-width:820px;padding:56px 64px;min-height:1000px;box-shadow:0 2px 12px rgba(0,0,0,.12);box-sizing:border-box}
h1{font-size:22px}h2{font-size:16px;border-bottom:1px solid #dfe3e6;padding-bottom:6px}h3{font-size:14px}
p,li{font-size:13.5px;line-height:1.9}
table{border-collapse:collapse;width:100%;font-size:12.5px}
th,td{border:1px solid #dfe3e6;padding:7px 10px}th{background:#f5f7f8}
@media print{.page{box-shadow:none;max-width:none}}`;
const COMPACT_CSS = `
html,body{margin:0;background:#eef0f2;color:#2c3237;font-family:"Microsoft YaHei","PingFang SC",sans-serif}
.page{background:#fff;padding:18px 20px;box-sizing:border-box}
h1{font-size:22px}h2{font-size:16px;border-bottom:1px solid #dfe3e6;padding-bottom:6px}h3{font-size:14px}
p,li{font-size:13.5px;line-height:1.9}
table{border-collapse:collapse;width:100%;font-size:12.5px}
th,td{border:1px solid #dfe3e6;padding:7px 10px}th{background:#f5f7f8}
@media print{.page{box-shadow:none;max-width:none}}`;

/**
 * The whole preview document. The frame that shows it is sandboxed without
 * scripts, a content policy in the document forbids them as well, and the
 * agent's HTML is cleaned (its own style sheets kept) before it goes in.
 */
export function previewDocument(html: string, compact: boolean): string {
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><meta http-equiv="Content-Security-Policy" content="default-src 'none'; img-src data: http: https:; style-src 'unsafe-inline'"><style>${compact ? COMPACT_CSS : PAGE_CSS}</style></head><body><div class="page">${sanitizeHtml(html, { styleSheets: true })}</div></body></html>`;
}
