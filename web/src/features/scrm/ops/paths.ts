// Where the operation pages' calls go, and the guard of calls that need a store.
import { STORE_FIRST, type ScrmPageApi } from '../../../list/scrm/define';

export const DATA = '/api/admin/scrm_data/';
export const OPS = '/api/admin/scrm_ops/';

/** The current store, or null after the refusal toast. */
export function storeOrRefuse(page: ScrmPageApi): number | null {
  const id = page.storeId();
  if (id === 0) {
    page.toast(STORE_FIRST, 'warning');
    return null;
  }
  return id;
}
