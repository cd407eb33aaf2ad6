// Rows that form a tree (categories, menus): the rows shown for the expanded
// ids, every id of a tree, and the parent choices of an edited node, which
// leave out the node itself and everything below it (a node cannot become its
// own ancestor).
import type { Row, RowId } from './listCore';

export interface TreeRow {
  row: Row;
  depth: number;
  hasChildren: boolean;
  open: boolean;
}

const kids = (row: Row, key: string): Row[] => (Array.isArray(row[key]) ? (row[key] as Row[]) : []);

/** The rows shown, depth first: children only under an expanded row. */
export function visibleTreeRows(rows: readonly Row[], expanded: readonly RowId[], idOf: (r: Row) => RowId | undefined, childrenKey = 'children'): TreeRow[] {
  const out: TreeRow[] = [];
  const walk = (nodes: readonly Row[], depth: number) => {
    for (const row of nodes) {
      const children = kids(row, childrenKey);
      const id = idOf(row);
      const open = id !== undefined && expanded.includes(id);
      out.push({ row, depth, hasChildren: children.length > 0, open });
      if (open) walk(children, depth + 1);
    }
  };
  walk(rows, 0);
  return out;
}

/** Every id in the tree that has children (for "expand all"). */
export function parentIds(rows: readonly Row[], idOf: (r: Row) => RowId | undefined, childrenKey = 'children'): RowId[] {
  const out: RowId[] = [];
  const walk = (nodes: readonly Row[]) => {
    for (const row of nodes) {
      const children = kids(row, childrenKey);
      const id = idOf(row);
      if (children.length > 0 && id !== undefined) out.push(id);
      walk(children);
    }
  };
  walk(rows);
  return out;
}

/** The tree without the node of this id and its descendants. */
export function treeWithout(rows: readonly Row[], id: RowId | undefined, idOf: (r: Row) => RowId | undefined, childrenKey = 'children'): Row[] {
  const same = (a: RowId | undefined) => id !== undefined && a !== undefined && String(a) === String(id);
  return rows
    .filter((r) => !same(idOf(r)))
    .map((r) => (Array.isArray(r[childrenKey]) ? { ...r, [childrenKey]: treeWithout(kids(r, childrenKey), id, idOf, childrenKey) } : r));
}
