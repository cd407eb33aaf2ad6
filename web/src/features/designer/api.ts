// The designer's calls of WorkbenchApi (the store's mer_id goes into the query).
// Posts are flat forms: records and lists as JSON text under their plain name.
import { call } from '../../list/backoffice/api';
import type { DiyPage } from './model/types';

type Rec = Record<string, unknown>;
const get = <T = unknown>(path: string, params?: Rec) => call<T>('workbench', { method: 'get', path, params });

export interface DiyApi {
  list(params: { page: number; limit: number; name?: string }): Promise<unknown>;
  library(params: { page: number; limit: number }): Promise<unknown>;
  home(): Promise<unknown>;
  detail(id: number): Promise<unknown>;
  save(id: number, page: Partial<DiyPage>): Promise<unknown>;
  setHome(id: number): Promise<unknown>;
  recover(id: number): Promise<unknown>;
  remove(id: number): Promise<unknown>;
  copy(id: number): Promise<unknown>;
  review(id: number): Promise<unknown>;
}

export const diyApi: DiyApi = {
  list: (p) => get('diy/lst', p.name ? p : { page: p.page, limit: p.limit }),
  library: (p) => get('diy/default_lst', p),
  home: () => get('diy/show'),
  detail: (id) => get(`diy/detail/${id}`),
  save: (id, page) => call('workbench', { method: 'post', path: `diy/create/${id}`, body: page as Rec, encoding: 'flat' }),
  setHome: (id) => call('workbench', { method: 'post', path: `diy/status/${id}` }),
  recover: (id) => get(`diy/recovery/${id}`),
  remove: (id) => call('workbench', { method: 'delete', path: `diy/delete/${id}` }),
  copy: (id) => get(`diy/copy/${id}`),
  review: (id) => get(`diy/review/${id}`),
};

/** The reply's message when there is one, else the fixed text. */
export function replyMessage(reply: unknown, fallback: string): string {
  const r = reply as Rec | null;
  const m = r && typeof r === 'object' ? r.message ?? (r.data as Rec | undefined)?.message : undefined;
  return typeof m === 'string' && m ? m : fallback;
}

/** The page id in a save's reply (its data, else the reply), 0 when none. */
export function replyId(reply: unknown): number {
  const r = reply as Rec | null;
  const d = (r && typeof r === 'object' && 'data' in r ? r.data : r) as Rec | null;
  const id = Number(d && typeof d === 'object' ? d.id : undefined);
  return Number.isFinite(id) && id > 0 ? id : 0;
}

export const SAVED_SIGNAL = 'hv_diy_saved';
export const SAVED_CHANNEL = 'hv_diy';

/** Tells the page list that the editor saved. */
export function signalSaved(): void {
  if (typeof BroadcastChannel === 'undefined') return;
  const ch = new BroadcastChannel(SAVED_CHANNEL);
  ch.postMessage(SAVED_SIGNAL);
  ch.close();
}
