// The product calls of WorkbenchApi (/api/workbench/product/, JSON bodies).
import { call } from '../../../list/backoffice/api';
import { toListPage, type TreeNode } from '../../../list/backoffice/format';
import type { Row, RowId, Values } from '../../../list/definePage';

type Rec = Record<string, unknown>;
const get = (path: string, params?: Rec) => call('workbench', { method: 'get', path: `product/${path}`, params });
const post = (path: string, body: Rec) => call('workbench', { method: 'post', path: `product/${path}`, body });
const rows = async (path: string, params?: Rec): Promise<Row[]> => toListPage<Row>(await get(path, params), true).list;
const FIRST_100 = { page: 1, limit: 100 };

export const productApi = {
  categoryTree: async () => ((await get('category/select')) ?? []) as TreeNode[],
  brands: () => rows('category/brandlist'),
  units: () => rows('unit/list', FIRST_100),
  labels: () => rows('label/lst', FIRST_100),
  guarantees: () => rows('guarantee/lst', FIRST_100),
  shipping: () => rows('shipping/lst'),
  forms: () => rows('form/select'),
  paramTemplates: () => rows('params/temp/lst', FIRST_100),
  tabCounts: (filters: Values) => get('lst_filter', { ...filters, activity_label_ids: '' }),
  detail: (id: RowId) => get(`detail/${id}`) as Promise<Rec>,
  edit: (id: RowId) => get(`edit/${id}`) as Promise<Rec>,
  create: (body: Rec) => post('create', body),
  update: (id: RowId, body: Rec) => post(`update/${id}`, body),
  preview: (body: Rec) => post('preview', body),
  batchStatus: (ids: RowId[], status: number) => post('batch_status', { ids, status }),
  batchLabels: (ids: RowId[], labels: number[]) => post('batch_labels', { ids, mer_labels: labels }),
  labelsOf: (id: RowId, labels: number[]) => post(`labels/${id}`, { mer_labels: labels }),
  batchHot: (ids: RowId[]) => post('batch_hot', { ids }),
  remove: (id: RowId) => call('workbench', { method: 'delete', path: `product/delete/${id}` }),
  collect: (url: string) => get('copy', { url }) as Promise<Rec>,
  collectRecords: (page: number) => get('copy_record', { page, limit: 10 }),
  /** The server's contract fixes `sort` 0, `is_show` 1 and `is_good` 0 here: it can put an off-shelf product on sale. */
  quickEdit: (id: RowId, merCateId: number[], specType: number, attrValue: Rec[]) =>
    post(`free_trial/${id}`, { mer_cate_id: merCateId, spec_type: specType, attrValue, sort: 0, is_show: 1, is_good: 0, attr: [] }),
  reviews: (productId: RowId, page: number) => get('reply/lst', { product_id: productId, page, limit: 10 }),
};

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

/** A label of the store as the pages show it: id `id` or `product_label_id`, name `name` or `label_name`. */
export const labelOption = (l: Row) => ({ value: Number(l.id ?? l.product_label_id), label: text(l.name ?? l.label_name) });
