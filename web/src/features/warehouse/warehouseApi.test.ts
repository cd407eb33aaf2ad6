import type { AxiosRequestConfig } from 'axios';
import { expect, it, vi } from 'vitest';
import { fakeApi } from '../../test/fakeApi';
import { PRODUCT_PAGE, WarehouseApi } from './warehouseApi';

const api = vi.hoisted(() => ({ request: (_c: AxiosRequestConfig): Promise<unknown> => Promise.reject(new Error('unset')) }));
vi.mock('../../core/http', () => ({ apiRequest: (c: AxiosRequestConfig) => api.request(c), wasShown: () => false }));

const stock = (n: number) => Array.from({ length: n }, (_x, i) => ({ id: i + 1, name: `P${i + 1}` }));

it.each([
  ['one short page', 3, undefined, [1]],
  ['past 200: the next page too', PRODUCT_PAGE + 1, undefined, [1, 2]],
  ['exactly 200 with a count: stops at the count', PRODUCT_PAGE, PRODUCT_PAGE, [1]],
])('the product list reads every page: %s', async (_n, total, count, pages) => {
  const all = stock(total);
  const fake = fakeApi({
    'GET /api/warehouse/product/lst': (c: AxiosRequestConfig) => {
      const { page, limit } = c.params as { page: number; limit: number };
      return { list: all.slice((page - 1) * limit, page * limit), ...(count === undefined ? {} : { count }) };
    },
  });
  api.request = fake.request;
  const rows = await WarehouseApi.products(1002);
  expect(rows).toHaveLength(total);
  expect(fake.calls.map((c) => c.params)).toEqual(pages.map((page) => ({ page, limit: PRODUCT_PAGE, owner_uid: 1002 })));
});
