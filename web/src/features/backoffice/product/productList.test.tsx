// The list page's filters ask for each shared list once, though two filters show it.
import { render, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { pageOf } from '../page';

type Config = { url: string; method: string; params?: Record<string, unknown> };
const apiRequest = vi.hoisted(() => vi.fn<(c: Config) => Promise<unknown>>(async (c) => (c.url.endsWith('/category/select') ? [{ id: 1, cate_name: '服装', children: [] }] : { list: [], count: 0 })));
vi.mock('../../../core/http', () => ({ apiRequest }));

const { productListPage } = await import('./productList.page');

describe('productList filters', () => {
  it('loads the category tree and the labels once each for the two filters that show them', async () => {
    setFallbackStoreId(101);
    const Page = pageOf(productListPage)!;
    const { container } = render(<Page toast={() => undefined} selected={new Set()} setSelected={() => undefined} />);
    const asked = (end: string) => apiRequest.mock.calls.filter(([c]) => c.url.endsWith(end)).length;
    // Every filter asks as it mounts, all in one go; the list's own request comes with them.
    await waitFor(() => expect(asked('/product/category/select')).toBeGreaterThan(0));
    await waitFor(() => expect(container.textContent).toContain('共 0 条'));
    expect([asked('/product/category/select'), asked('/product/label/lst')]).toEqual([1, 1]);
  });
});
