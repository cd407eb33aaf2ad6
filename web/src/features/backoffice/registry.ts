// The back office's page registry: the one list of pages in resolution order
// (pages/index.ts), with the three lookup tables (menu id, route, ordered title
// rules) built once from it. An entry without a page still resolves, so that
// the frame can say which page a menu entry belongs to.
import { PAGES } from './pages';
import type { RegistryRow, TitleRule } from './page';
import type { MenuItem } from './types';

export type { Receives, RegistryRow, TitleRule } from './page';

export const REGISTRY: readonly RegistryRow[] = PAGES;

export function buildTables(rows: readonly RegistryRow[]) {
  const byMenuId = new Map<number, RegistryRow>();
  const byRoute = new Map<string, RegistryRow>();
  const byTitle: Array<{ rule: TitleRule; row: RegistryRow }> = [];
  for (const row of rows) {
    for (const id of row.menuIds ?? []) if (!byMenuId.has(id)) byMenuId.set(id, row);
    for (const r of row.routes ?? []) if (!byRoute.has(r)) byRoute.set(r, row);
    for (const t of row.titles ?? []) byTitle.push({ rule: typeof t === 'string' ? { has: t } : t, row });
  }
  return { byMenuId, byRoute, byTitle };
}

export const { byMenuId: pageByMenuId, byRoute: pageByRoute, byTitle: pageByTitle } = buildTables(REGISTRY);

const titleMatches = (rule: TitleRule, title: string) => title.includes(rule.has) && !(rule.not && title.includes(rule.not));

/** The registry row of a menu entry: by menu id, else by route, else by the first title rule that matches. */
export function resolvePage(item: Pick<MenuItem, 'id' | 'route' | 'n'>): RegistryRow | undefined {
  if (item.id !== undefined && item.id !== null && item.id !== '') {
    const row = pageByMenuId.get(Number(item.id));
    if (row) return row;
  }
  if (item.route) {
    const row = pageByRoute.get(item.route);
    if (row) return row;
  }
  const title = item.n ?? '';
  return pageByTitle.find((t) => titleMatches(t.rule, title))?.row;
}
