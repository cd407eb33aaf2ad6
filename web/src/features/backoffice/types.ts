// Shapes the back-office frame shares with the workbench: the normalised store
// menu and what a page is given.
import type { ComponentType } from 'react';

// One shape of the store menu for the workbench and the back office.
export type { MenuGroup, MenuItem } from '../../core/workbench/menus';
import type { MenuItem } from '../../core/workbench/menus';
import type { ToastKind } from '../../core/toast';

/** The current store record as the pages read it. */
export interface StoreRecord {
  mer_id?: number;
  n?: string;
  logo?: string;
  role?: string;
  pz?: string;
  d?: unknown;
  [key: string]: unknown;
}

export interface PageContext {
  item: MenuItem;
  cur: StoreRecord | undefined;
  toast(text: string, kind?: ToastKind): void;
  selected: Set<number>;
  setSelected(updater: (prev: Set<number>) => Set<number>): void;
  onAskAi(count: number): void;
  onClearSel(): void;
}

/** What a page receives, by the kind its registry entry names. */
export type PageProps = Partial<Omit<PageContext, 'item'>>;
export type PageComponent = ComponentType<PageProps>;
