// Small readers shared by the back-office pages: list replies, times, trees.
import { isRecord } from '../../core/json';

type Rec = Record<string, unknown>;

export interface ListPage<T = Rec> {
  list: T[];
  count: number;
}

/**
 * A list reply as {list, count}. The reply's `data` is taken when present; a bare
 * list counts itself; a record gives its `list` and `count`. `loose` also reads
 * the rows from `data` and the total from `total` (the staff, role and log pages).
 */
export function toListPage<T = Rec>(reply: unknown, loose = false): ListPage<T> {
  let r = isRecord(reply) && 'data' in reply && reply.data !== undefined && reply.data !== null ? reply.data : reply;
  if (loose && isRecord(r) && !Array.isArray(r.list) && isRecord(r.data)) r = r.data;
  if (Array.isArray(r)) return { list: r as T[], count: r.length };
  if (isRecord(r)) {
    const rows = Array.isArray(r.list) ? r.list : loose && Array.isArray(r.data) ? r.data : null;
    if (rows) {
      const raw = r.count !== undefined && r.count !== null ? r.count : loose ? r.total : undefined;
      const n = Number(raw);
      return { list: rows as T[], count: raw !== undefined && raw !== null && raw !== '' && Number.isFinite(n) ? n : rows.length };
    }
  }
  return { list: [], count: 0 };
}

const two = (n: number) => String(n).padStart(2, '0');

/**
 * Year-month-day hour:minute in local time, or "—" when empty. Numbers are
 * seconds; above 10^11 milliseconds and above 10^14 microseconds. A date-time
 * text is cut to its minutes; anything unreadable comes back unchanged.
 */
export function formatTime(value: unknown): string {
  if (value === null || value === undefined || value === '') return '—';
  if (typeof value === 'number') {
    if (!(value > 0) || !Number.isFinite(value)) return String(value);
    let ms = value * 1000;
    if (value > 1e14) ms = value / 1000;
    else if (value > 1e11) ms = value;
    const d = new Date(ms);
    return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ${two(d.getHours())}:${two(d.getMinutes())}`;
  }
  const text = String(value);
  const trimmed = text.trim();
  if (/^\d{4}-\d{2}-\d{2}/.test(trimmed)) return trimmed.slice(0, 16);
  if (/^\d+(\.\d+)?$/.test(trimmed)) return formatTime(Number(trimmed));
  return text;
}

export interface TreeNode {
  value?: unknown;
  id?: unknown;
  label?: unknown;
  cate_name?: unknown;
  children?: TreeNode[];
  /** Shown but not choosable (e.g. the edited node as its own parent). */
  disabled?: boolean;
}

/** A tree as a flat option list, depth first, labels indented with one ideographic space (U+3000) per level. */
export function indentTree(tree: TreeNode[] | null | undefined): Array<{ value: unknown; label: string; disabled?: boolean }> {
  const out: Array<{ value: unknown; label: string; disabled?: boolean }> = [];
  const walk = (nodes: TreeNode[], depth: number) => {
    for (const n of nodes) {
      out.push({ value: n.value ?? n.id, label: '\u3000'.repeat(depth) + String(n.label ?? n.cate_name ?? ''), ...(n.disabled ? { disabled: true } : {}) });
      if (Array.isArray(n.children)) walk(n.children, depth + 1);
    }
  };
  walk(Array.isArray(tree) ? tree : [], 0);
  return out;
}

/** A [start, end] range as one `date` value "Y/M/D-Y/M/D"; nothing unless both ends are set. */
export function slashDateRange(range: readonly string[] | null | undefined): string | undefined {
  if (!range || !range[0] || !range[1]) return undefined;
  return `${range[0].replace(/-/g, '/')}-${range[1].replace(/-/g, '/')}`;
}

/** The first present id among the record's id names. */
export function rowId(row: Rec | null | undefined, keys: readonly string[]): string | number | undefined {
  if (!row) return undefined;
  for (const k of keys) {
    const v = row[k];
    if (v !== undefined && v !== null && v !== '') return v as string | number;
  }
  return undefined;
}
