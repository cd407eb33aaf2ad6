// A back-office page as one declared resource: its registry entry (key, label,
// routes, menu ids, title rules, what it receives from `PageContext`, fixed
// props) together with the page itself, a declared list page or a component.
// pages/index.ts lists the declarations; registry.ts places them in the
// resolution order and builds the lookup tables from that one list.
import { createElement } from 'react';
import { ListPage } from '../../list/ListPage';
import type { ListPageDef } from '../../list/definePage';
import type { PageComponent, PageProps } from './types';

/** What the page receives from `PageContext`. */
export type Receives = 'selection' | 'dashboard' | 'nothing' | 'toast';

export interface TitleRule {
  has: string;
  /** The title must not also contain this. */
  not?: string;
}

/** A registry entry; without `list` or `component` it names a page not built yet. */
export interface RegistryRow {
  key: string;
  label: string;
  routes?: string[];
  menuIds?: number[];
  titles?: Array<string | TitleRule>;
  receives?: Receives;
  /** Fixed props of the page (a topic group, an agreement kind, a configuration key). */
  props?: Record<string, unknown>;
  list?: ListPageDef;
  component?: PageComponent;
}

export type PageDecl = RegistryRow & ({ list: ListPageDef; component?: never } | { component: PageComponent; list?: never });

export const definePage = (decl: PageDecl): PageDecl => decl;

const noToast = () => undefined;
const components = new WeakMap<ListPageDef, PageComponent>();

/** The component of a declared list page (one per definition, so React keeps its state). */
function listComponent(def: ListPageDef): PageComponent {
  let Page = components.get(def);
  if (!Page) {
    const made = (p: PageProps) => createElement(ListPage, { def, toast: p.toast ?? noToast, setSelected: p.setSelected, onAskAi: p.onAskAi, onClearSel: p.onClearSel });
    made.displayName = `ListPage(${def.key})`;
    components.set(def, made);
    Page = made;
  }
  return Page;
}

/** The page of a registry entry, or none for an entry not built yet. */
export function pageOf(row: RegistryRow): PageComponent | undefined {
  if (row.component) return row.component;
  return row.list ? listComponent(row.list) : undefined;
}
