// Small readers shared by the back-office pages: list replies, times, trees.
import { dateTimeText } from '../read';

export { rowId, toListPage, type ListPage } from '../read';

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
    return dateTimeText(new Date(ms));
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
