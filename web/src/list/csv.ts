// CSV exports built in the page: one writer with a few named presets (how
// cells are quoted, line ends, whether the header is quoted, where the header
// comes from, how rows are read, how the rows are paged in), and `exportCsv`,
// which runs a preset's requests, writes the file and tells the outcome. The
// file always starts with a byte-order mark and is typed "text/csv;charset=utf-8";
// it is saved through the desktop's `saveFile`. What to ask and the page's texts
// come from the caller.
import { isRecord } from '../core/json';
import { saveFile } from '../desktop/browser';
import { reportFailure, type ToastKind } from '../core/toast';

export const CSV_TYPE = 'text/csv;charset=utf-8';
const BOM = '\ufeff';

export interface CsvStyle {
  /** "always": every cell in double quotes; "needed": only cells holding a comma, a double quote or a line break. */
  quote: 'always' | 'needed';
  eol: '\r\n' | '\n';
  /** False: the header cells are joined as they are. */
  quoteHeader: boolean;
  /** Cells lose their HTML tags. */
  stripHtml?: boolean;
  /** Text cells a spreadsheet would run as a formula get a leading "'" (plain numbers stay). */
  guardFormulas?: boolean;
}

/** How the rows of an export are asked for. */
export type Paging =
  /** One request. */
  | { kind: 'single' }
  /** Page 1, then pages 2 to ⌈count ÷ limit⌉ one after another. */
  | { kind: 'byCount'; limit: number }
  /** Pages 1, 2, … until the rows reach `count` or a page is empty, at most `maxPages`. */
  | { kind: 'upTo'; limit: number; maxPages: number };

/** Where the header comes from: a key of the reply (the last non-empty one wins), else the fixed header. */
export type HeaderSource = { reply: 'title' | 'header' } | 'fixed';

/** How a row that is not a list of cells is read: by the header's texts as keys, or by position. */
export type RowRead = 'keys' | 'positions';

export interface CsvPreset {
  style: CsvStyle;
  header: HeaderSource;
  rows: RowRead;
  paging: Paging;
}

export const CSV_PRESETS = {
  /** Orders and delivery notes: the reply's `title`, all quoted, CR LF, paged by the reply's count. */
  orders: { style: { quote: 'always', eol: '\r\n', quoteHeader: true }, header: { reply: 'title' }, rows: 'positions', paging: { kind: 'byCount', limit: 50 } },
  /** Refunds: one request, the reply's `header`, quoted when needed, HTML stripped, LF. */
  refunds: { style: { quote: 'needed', eol: '\n', quoteHeader: true, stripHtml: true }, header: { reply: 'header' }, rows: 'positions', paging: { kind: 'single' } },
  /** Money lists (capital flow, bills, profit sharing): up to 20 pages of 50, rows quoted, header plain, LF. */
  ledger: { style: { quote: 'always', eol: '\n', quoteHeader: false }, header: { reply: 'header' }, rows: 'keys', paging: { kind: 'upTo', limit: 50, maxPages: 20 } },
  /** Search records: one request, the reply's `header` else the fixed one, quoted when needed, LF. */
  searchRecords: { style: { quote: 'needed', eol: '\n', quoteHeader: true }, header: { reply: 'header' }, rows: 'positions', paging: { kind: 'single' } },
  /** A table the page holds (the ERP's lists): column titles, all quoted, CR LF. */
  table: { style: { quote: 'always', eol: '\r\n', quoteHeader: true }, header: 'fixed', rows: 'keys', paging: { kind: 'single' } },
} satisfies Record<string, CsvPreset>;

/** A cell as text: nothing for null and undefined, JSON text for objects and lists. */
export function cellText(v: unknown, stripHtml = false): string {
  const t = v === undefined || v === null ? '' : typeof v === 'object' ? JSON.stringify(v) : String(v);
  return stripHtml ? t.replace(/<[^>]*>/g, '') : t;
}

function quoted(t: string, quote: CsvStyle['quote']): string {
  if (quote === 'needed' && !/[",\r\n]/.test(t)) return t;
  return `"${t.replace(/"/g, '""')}"`;
}

const PLAIN_NUMBER = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:e[+-]?\d+)?$/i;

/** "=1+2" → "'=1+2": a cell starting with =, +, - or @ that is not a plain number. */
export function guardFormula(t: string): string {
  return /^[=+\-@]/.test(t) && !PLAIN_NUMBER.test(t) ? `'${t}` : t;
}

/** The cells of a row: a list as it is, a record by the header's keys or positions. */
export function rowCells(row: unknown, header: readonly string[], read: RowRead): unknown[] {
  if (Array.isArray(row)) return row;
  if (!isRecord(row)) return [row];
  if (read === 'keys') return header.map((h) => row[h]);
  const values = Object.values(row);
  return header.map((_, i) => values[i]);
}

/** The file's text: a byte-order mark, the header line and one line per row, without a final line end. */
export function csvText(style: CsvStyle, header: readonly unknown[], rows: readonly unknown[][]): string {
  const line = (cells: readonly unknown[], quote: boolean) =>
    cells.map((c) => {
      const raw = cellText(c, style.stripHtml);
      const t = style.guardFormulas ? guardFormula(raw) : raw;
      return quote ? quoted(t, style.quote) : t;
    }).join(',');
  return BOM + [line(header, style.quoteHeader), ...rows.map((r) => line(r, true))].join(style.eol);
}

/** One page of an export as the page reads its reply. */
export interface ExportPage {
  rows: unknown[];
  count?: number;
  header?: string[];
  filename?: string;
}

/** The usual export reply: rows under `export`, header under `header` or `title`, `count`, `filename`. */
export function exportReply(reply: unknown, headerKey: 'header' | 'title' = 'header'): ExportPage {
  const r = isRecord(reply) ? reply : {};
  const header = Array.isArray(r[headerKey]) ? (r[headerKey] as unknown[]).map((h) => cellText(h)) : undefined;
  const n = Number(r.count);
  return {
    rows: Array.isArray(r.export) ? r.export : [],
    count: r.count !== undefined && r.count !== null && r.count !== '' && Number.isFinite(n) ? n : undefined,
    header,
    filename: typeof r.filename === 'string' && r.filename !== '' ? r.filename : undefined,
  };
}

export interface Collected {
  rows: unknown[];
  /** The last non-empty header of a reply. */
  header?: string[];
  /** The last file name a reply gave. */
  filename?: string;
}

/** Asks for the pages of an export as `paging` says; rejects when a request fails. */
export async function collectPages(paging: Paging, fetchPage: (page: number, limit: number) => Promise<ExportPage>): Promise<Collected> {
  const out: Collected = { rows: [] };
  const take = (p: ExportPage) => {
    out.rows.push(...p.rows);
    if (p.header && p.header.length > 0) out.header = p.header;
    if (p.filename) out.filename = p.filename;
  };
  if (paging.kind === 'single') {
    take(await fetchPage(1, 0));
    return out;
  }
  const { limit } = paging;
  const first = await fetchPage(1, limit);
  take(first);
  if (paging.kind === 'byCount') {
    const last = Math.ceil((first.count ?? 0) / limit);
    // A page without rows ends it early: a count larger than the rows would only ask for nothing.
    for (let p = 2, more = first.rows.length > 0; p <= last && more; p++) {
      const next = await fetchPage(p, limit);
      take(next);
      more = next.rows.length > 0;
    }
    return out;
  }
  let page = first;
  for (let p = 2; p <= paging.maxPages; p++) {
    if (page.rows.length === 0 || out.rows.length >= (page.count ?? Infinity)) break;
    page = await fetchPage(p, limit);
    take(page);
  }
  out.rows = out.rows.slice(0, paging.maxPages * limit);
  return out;
}

export interface ExportTexts {
  /** Toasted before the first request, when given. */
  start?: string;
  empty: string;
  done: string;
  failed: string;
}

export interface ExportJob {
  preset: CsvPreset;
  fetchPage(page: number, limit: number): Promise<ExportPage>;
  /** The header when the replies bring none (and the only one for `header: 'fixed'`). */
  header?: string[];
  /** Turns a row of the replies into its cells; by default the preset's row reading. */
  cells?(row: unknown, header: readonly string[]): unknown[];
  /** The file name without ".csv" when the replies name none. */
  name: string;
  texts: ExportTexts;
  toast(text: string, kind?: ToastKind): void;
  save?: typeof saveFile;
}

/** The outcome of an export: the file's name and text, or why there is none. */
export type ExportOutcome = { ok: true; name: string; text: string } | { ok: false; reason: 'empty' | 'failed' };

/** Runs an export: start toast, the requests, the file, then the outcome's toast. Never rejects. */
export async function exportCsv(job: ExportJob): Promise<ExportOutcome> {
  const { preset, texts, toast } = job;
  if (texts.start) toast(texts.start, 'info');
  try {
    const got = await collectPages(preset.paging, job.fetchPage);
    if (got.rows.length === 0) {
      toast(texts.empty, 'warning');
      return { ok: false, reason: 'empty' };
    }
    const header = (preset.header !== 'fixed' ? got.header : undefined) ?? job.header ?? [];
    const rows = got.rows.map((r) => (job.cells ? job.cells(r, header) : rowCells(r, header, preset.rows)));
    const text = csvText(preset.style, header, rows);
    const base = got.filename ?? job.name;
    const name = /\.csv$/i.test(base) ? base : `${base}.csv`;
    (job.save ?? saveFile)(text, name, CSV_TYPE);
    toast(texts.done, 'success');
    return { ok: true, name, text };
  } catch (e) {
    // One error toast: the page's text with the request's reason.
    reportFailure(toast, e, texts.failed);
    return { ok: false, reason: 'failed' };
  }
}

/** A CSV file of rows the page already holds. */
export function tableCsv(header: readonly string[], rows: readonly unknown[][], style: CsvStyle = CSV_PRESETS.table.style): Blob {
  return new Blob([csvText(style, header, rows)], { type: CSV_TYPE });
}
