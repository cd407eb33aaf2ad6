// The back office's links into the workbench frame: the current store id, the
// current store record and the built-in store menu. The frame's stores and menus
// are optional modules here (found at build time), so the back office builds and
// runs on its own, taking the store from a parameter, until the frame is there.
import type { MenuGroup } from './types';

type SiteModule = {
  currentStoreId?: () => number;
  currentSite?: () => Record<string, unknown> | undefined;
};
type MenuModule = { storeKindMenu?: (site: unknown) => MenuGroup[] };

const siteModules = import.meta.glob<SiteModule>('../../core/stores/siteStore.ts', { eager: true });
const menuModules = import.meta.glob<MenuModule>('../workbench/menus.ts', { eager: true });
const siteModule: SiteModule = Object.values(siteModules)[0] ?? {};
const menuModule: MenuModule = Object.values(menuModules)[0] ?? {};

let fallbackStoreId = 0;

/** Sets the store id used while the frame's SiteStore is not there (the stand-alone route). */
export function setFallbackStoreId(id: number): void {
  fallbackStoreId = Number.isFinite(id) ? id : 0;
}

/** The current store's mer_id: the frame's `currentStoreId()`, else `given`, else the fallback; 0 without one. */
export function storeId(given?: number): number {
  const fromFrame = siteModule.currentStoreId?.() ?? 0;
  if (fromFrame) return fromFrame;
  if (given) return given;
  return fallbackStoreId;
}

/** The current store record of the frame, when the frame has one. */
export function currentStore(): Record<string, unknown> | undefined {
  return siteModule.currentSite?.();
}

/** The frame's built-in menu for this store; empty while the frame's menus are not there. */
export function builtInMenu(site: unknown): MenuGroup[] {
  return menuModule.storeKindMenu?.(site) ?? [];
}
