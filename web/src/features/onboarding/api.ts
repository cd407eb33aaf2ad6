// IntentionApi: the reference lists of the onboarding form, the map key and the
// submit. A failed reference read gives an empty list.
import { apiRequest } from '../../core/http';
import { isRecord } from '../../core/json';
import { refList } from './rules';

type Rec = Record<string, unknown>;
const get = (url: string, params?: Rec) => apiRequest<unknown>({ url, method: 'get', params });
const listOr = (url: string, params?: Rec) => get(url, params).then(refList, () => [] as Rec[]);

export const IntentionApi = {
  categories: () => listOr('/api/intention/cate'),
  types: () => listOr('/api/intention/type'),
  scenes: (typeId: number) => listOr('/api/intention/scene', { type_id: typeId }),
  /** The region tree (a list of roots). */
  circles: () => listOr('/api/intention/circles'),
  brands: () => listOr('/api/intention/business'),
  platformCategories: () =>
    get('/api/store/product/category/lst').then((r) => {
      const d = isRecord(r) && 'data' in r ? r.data : r;
      return Array.isArray(d) ? refList(d) : refList(isRecord(d) ? d.list : null);
    }, () => [] as Rec[]),
  mapKey: async (): Promise<string> => {
    const r = await get('/api/intention/map_key');
    const data = isRecord(r) && isRecord(r.data) ? r.data : null;
    const key = data?.key ?? (isRecord(r) ? r.key : undefined);
    return typeof key === 'string' ? key : '';
  },
  submit: (body: Rec) => apiRequest({ url: '/api/work/store/submit', method: 'post', data: body }),
};
