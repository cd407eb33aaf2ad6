// The store the user last picked, as kept in local storage: read by the HTTP
// client (which cannot wait for the site list) and by the site store.
import { LocalStore } from '../localStore';

export const CUR_STORE_KEY = 'hv_cur_store';

/** The stored mer_id; 0 when none or not a number. */
export function storedStoreId(): number {
  const n = Number(LocalStore.get(CUR_STORE_KEY));
  return Number.isFinite(n) ? n : 0;
}
