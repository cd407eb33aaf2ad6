// The store the back-office requests carry: the workbench's current store, else
// the one given, else the fallback that the stand-alone "/backoffice" route sets
// from its address.
import { currentSite, currentStoreId } from '../../core/stores/siteStore';

let fallbackStoreId = 0;

/** Sets the store id used while no store is picked in the workbench (the stand-alone route). */
export function setFallbackStoreId(id: number): void {
  fallbackStoreId = Number.isFinite(id) ? id : 0;
}

/** The current store's mer_id: the site store's `currentStoreId()`, else `given`, else the fallback; 0 without one. */
export function storeId(given?: number): number {
  const fromSites = currentStoreId();
  if (fromSites) return fromSites;
  if (given) return given;
  return fallbackStoreId;
}

/** The current store record, when there is one. */
export function currentStore(): Record<string, unknown> | undefined {
  return currentSite() as Record<string, unknown> | undefined;
}
