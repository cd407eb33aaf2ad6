// The ERP's display formats and small rules shared by its pages: money, times,
// sizes, the pager's page window, status tones, and the CSV file of a table.
import { CSV_PRESETS, CSV_TYPE, csvText, type CsvStyle } from '../csv';
import { saveFile } from '../../desktop/browser';
import { num } from '../read';

export { fmtMoney, fmtTime } from '../read';

/** A price as integer cents, so sums and rates do not gather binary fractions. */
export const toCents = (v: unknown): number => {
  const n = Number(v);
  return Number.isFinite(n) ? Math.round(n * 100) : 0;
};

export const fromCents = (c: number): number => c / 100;

/** Bytes as "512 B", "2 KB", "5.5 MB". */
export function fmtSize(bytes: unknown): string {
  const n = Math.max(0, Number(bytes) || 0);
  if (n < 1024) return `${n} B`;
  if (n < 1048576) return `${Math.round(n / 1024)} KB`;
  return `${Math.round((n / 1048576) * 10) / 10} MB`;
}

export type PagerCell = number | 'gap';

/** The page numbers a pager shows: all up to seven pages, else 1–3, the last two and the current ±1, one gap per hole. */
export function pagerWindow(page: number, pages: number): PagerCell[] {
  const last = Math.max(1, pages);
  if (last <= 7) return Array.from({ length: last }, (_, i) => i + 1);
  const keep = new Set<number>([1, 2, 3, last - 1, last, page - 1, page, page + 1].filter((p) => p >= 1 && p <= last));
  const out: PagerCell[] = [];
  let prev = 0;
  for (const p of [...keep].sort((a, b) => a - b)) {
    if (p - prev > 1) out.push('gap');
    out.push(p);
    prev = p;
  }
  return out;
}

export type Tone = 'danger' | 'ok' | 'info' | 'warn' | 'violet' | 'off';

export function toneOf(t: string | undefined): Tone {
  if (t === 'red' || t === 'danger') return 'danger';
  if (t === 'green' || t === 'ok') return 'ok';
  if (t === 'blue' || t === 'info') return 'info';
  if (t === 'warn') return 'warn';
  if (t === 'violet') return 'violet';
  return 'off';
}

/** The ERP's CSV style: every field quoted, CR LF, and no cell a spreadsheet would run as a formula. */
export const ERP_CSV: CsvStyle = { ...CSV_PRESETS.table.style, guardFormulas: true };

export function erpCsvText(header: readonly string[], rows: readonly unknown[][]): string {
  return csvText(ERP_CSV, header, rows);
}

/** Writes and downloads a table as CSV under `name`. */
export function downloadCsv(name: string, header: readonly string[], rows: readonly unknown[][]): void {
  saveFile(erpCsvText(header, rows), name, CSV_TYPE);
}

/** A count with the thousands separators of zh-CN. */
export const fmtCount = (v: unknown): string => num(v).toLocaleString('zh-CN');
