// WorkbenchApi behalf/...: the calls of the order-on-behalf page, JSON bodies.
import { call } from '../../../list/backoffice/api';
import type { CartOwner } from './behalfCart';

const get = (path: string, params?: Record<string, unknown>) => call('workbench', { method: 'get', path: `behalf/${path}`, params });
const post = (path: string, body: Record<string, unknown>) => call('workbench', { method: 'post', path: `behalf/${path}`, body });

export const behalfApi = {
  categories: () => get('productCategory'),
  products: (q: { page: number; mer_cate_id: unknown; search: string }) => get('productList', { page: q.page, limit: 12, type: 1, mer_cate_id: q.mer_cate_id, search: q.search }),
  detail: (id: unknown) => get(`productDetail/${encodeURIComponent(String(id))}`),
  members: (search: string) => get('userQuery', { search, page: 1, limit: 20 }),
  addresses: (uid: number) => get('userAddressList', { uid, page: 1, limit: 50 }),
  cart: (o: CartOwner) => get('cartList', { ...o }),
  add: (o: CartOwner, b: { product_id: unknown; product_attr_unique: string; cart_num: number }) => post('cartCreate', { ...o, ...b }),
  change: (o: CartOwner, id: number, cart_num: number) => post(`cartChange/${id}`, { ...o, cart_num }),
  remove: (id: number) => call('workbench', { method: 'delete', path: `behalf/cartDelete/${id}` }),
  clear: (o: CartOwner) => post('cartClear', { ...o }),
  check: (o: CartOwner, b: { cart_ids: number[]; address_id: unknown; delivery_way: number }) => post('orderCheck', { ...o, ...b }),
  create: (o: CartOwner, b: { cart_ids: number[]; address_id: unknown; delivery_way: number; key: string }) =>
    post('orderCreate', { ...o, ...b, pay_type: 'offline', mark: '' }),
};
