// NotesApi: the REST server's note calls (JSON bodies).
import { apiRequest } from '../../../core/http';

type Saved = { id?: number; update_time?: number } | null;
const P = '/api/work-points/note';

export const NotesApi = {
  list: (status: 0 | 1) => apiRequest<{ list?: unknown[] } | null>({ url: `${P}/lst`, method: 'get', params: { status } }),
  save: (n: { id?: number; title: string; body: string; tags: string[] }) => apiRequest<Saved>({ url: `${P}/save`, method: 'post', data: n }),
  trash: (id: number) => apiRequest({ url: `${P}/trash`, method: 'post', data: { id } }),
  restore: (id: number) => apiRequest({ url: `${P}/restore`, method: 'post', data: { id } }),
  destroy: (id: number) => apiRequest({ url: `${P}/destroy`, method: 'post', data: { id } }),
  toKb: (id: number) => apiRequest<{ msg?: string; message?: string } | null>({ url: `${P}/to_kb`, method: 'post', data: { id } }),
};
