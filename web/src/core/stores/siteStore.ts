// The stores the user can work in (own, partner and pending openings) and which
// one is current. The current id also lives under the LocalStore key
// "hv_cur_store", which the request interceptor and many pages read.
import { create } from 'zustand';
import { LocalStore } from '../localStore';
import { getSessionToken } from '../session';
import { listOf, listPage, MerchantAccountApi, WorkApi, type Json } from './workApi';

import { CUR_STORE_KEY, storedStoreId } from './storedStore';

export { CUR_STORE_KEY };

export type SiteOwner = 'self' | 'partner' | 'pending';

export interface Site {
  mer_id: number;
  n: string;
  pz: string;
  i: string;
  bg: string;
  logo: string;
  owner: SiteOwner;
  storeStage?: string;
  staff_name?: string;
  staff_phone?: string;
  staff_role?: string;
  pendingOpen?: boolean;
  openOrderId?: number | string;
  intentionStatus?: number;
}

interface SiteState {
  sites: Site[];
  current: number;
  loading: boolean;
  loaded: boolean;
  /** Stores the replies counted but did not send (a paged or capped list). */
  hiddenSites: number;
  fetchSites(): Promise<void>;
  setCurrent(index: number): void;
}

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

function pendingKind(status: number): string {
  if (status === -1) return '已驳回';
  if (status === 1) return '营业中';
  if (status === 0) return '审核中';
  return '待完善';
}

/** Sites from the three replies; pending openings end up first in reverse reply order. */
export function buildSites(own: Json[], partners: Json[], workStores: Json[], openOrders: Json[]): Site[] {
  const stage = new Map<number, { stage: unknown; title: unknown }>();
  for (const w of workStores) {
    const id = Number(w.mer_id);
    if (id > 0 && !stage.has(id)) stage.set(id, { stage: w.stage, title: w.module_title });
  }
  const sites: Site[] = [
    ...own.map((s): Site => {
      const id = Number(s.mer_id);
      const w = stage.get(id);
      return {
        mer_id: id, n: text(s.mer_name) || '未命名店铺', pz: text(w?.title) || '我的店', i: 'iconxiaochengxu',
        bg: '#e6f9f6', logo: text(s.mer_avatar), owner: 'self', storeStage: w?.stage === undefined ? undefined : text(w.stage),
      };
    }),
    ...partners.map((s): Site => ({
      mer_id: Number(s.mer_id), n: text(s.mer_name) || '未命名店铺', pz: '协作店', i: 'iconxiaochengxu', bg: '#eef4ff',
      logo: text(s.mer_avatar), owner: 'partner',
      staff_name: text(s.staff_name), staff_phone: text(s.staff_phone), staff_role: text(s.staff_role),
    })),
  ];
  for (const o of openOrders) {
    const status = Number(o.intention_status);
    sites.unshift({
      mer_id: 0, n: text(o.app_title) || '待完善店铺', pz: pendingKind(status), i: 'iconstore', bg: '#fff7e6',
      logo: text(o.logo), owner: 'pending', pendingOpen: true, openOrderId: o.open_order_id as number | string,
      intentionStatus: status,
    });
  }
  return sites;
}

export const SiteStore = create<SiteState>((set, get) => ({
  sites: [],
  current: 0,
  loading: false,
  loaded: false,
  hiddenSites: 0,

  async fetchSites() {
    set({ loading: true });
    const token = getSessionToken();
    if (!token || token === 'dev-preview') {
      set({ sites: [], loading: false });
      return;
    }
    try {
      const [own, partners, work] = await Promise.all([
        MerchantAccountApi.myStores(),
        MerchantAccountApi.partnerStores(),
        WorkApi.stores().catch(() => []),
      ]);
      const openOrders = await WorkApi.openOrders().then(listOf, () => []);
      const ownPage = listPage<Json>(own);
      const partnerPage = listPage<Json>(partners);
      const hiddenSites = ownPage.total - ownPage.rows.length + (partnerPage.total - partnerPage.rows.length);
      const sites = buildSites(ownPage.rows, partnerPage.rows, listOf(work), openOrders);
      if (sites.length === 0) {
        set({ sites: [], current: 0, loaded: true, hiddenSites });
        return;
      }
      const wanted = own?.current_mer_id ?? LocalStore.get(CUR_STORE_KEY);
      const found = wanted === undefined || wanted === null || wanted === '' ? -1 : sites.findIndex((s) => s.mer_id === Number(wanted));
      const current = found < 0 ? 0 : found;
      LocalStore.set(CUR_STORE_KEY, String(sites[current].mer_id));
      set({ sites, current, loaded: true, hiddenSites });
    } catch {
      set({ sites: [], current: 0, loaded: true, hiddenSites: 0 });
    } finally {
      set({ loading: false });
    }
  },

  setCurrent(index) {
    const site = get().sites[index];
    if (site && site.mer_id) {
      LocalStore.set(CUR_STORE_KEY, String(site.mer_id));
      void MerchantAccountApi.setCurrent(site.mer_id).catch(() => undefined);
    }
    set({ current: index });
  },
}));

/** The current store's id for pages that put it into their requests; 0 without one. */
export function currentStoreId(): number {
  const stored = storedStoreId();
  if (stored !== 0) return stored;
  const { sites, current } = SiteStore.getState();
  return sites[current]?.mer_id ?? 0;
}

/** The site at `current`, else the first, else none. */
export function currentSite(state: Pick<SiteState, 'sites' | 'current'> = SiteStore.getState()): Site | undefined {
  return state.sites[state.current] ?? state.sites[0];
}
