// 卡密 over request stubs: deletes only for libraries without a product, the
// key view's requests, and the import of the same file twice.
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { CdkeyPage } from './CdkeyPage';
import { keysToSend } from './cdkey';

type Config = { url: string; method: string; params?: Record<string, unknown>; data?: unknown };
const apiRequest = vi.hoisted(() => vi.fn<(c: Config) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

const LIBRARIES = [
  { id: 1, name: '会员卡', product: { store_name: '年卡' }, attrValue: { sku: '默认' }, total_num: 3, used_num: 1 },
  { id: 2, name: '规格库', product: null, attrValue: { sku: '红' }, total_num: 0, used_num: 0 },
  { id: 3, name: '空库', product: null, attrValue: null, total_num: 0, used_num: 0 },
];

beforeEach(() => {
  apiRequest.mockReset();
  apiRequest.mockImplementation(async (c) => (c.url.endsWith('library/lst') ? { list: LIBRARIES, count: 3 } : c.method === 'get' ? { list: [], count: 0 } : null));
  setFallbackStoreId(101);
});

const rowOf = (name: string) => screen.getByText(name).closest('tr')!;

describe('卡密', () => {
  it.each([['会员卡', false], ['规格库', false], ['空库', true]])('the library %s offers delete: %s', async (name, deletable) => {
    render(<CdkeyPage toast={() => undefined} />);
    await screen.findByText(name);
    expect(within(rowOf(name)).queryByText('删除') !== null).toBe(deletable);
    expect(within(rowOf('会员卡')).getByText('2 / 3')).toBeTruthy();
  });

  it('manages the keys of a library: unsold first, and the same Excel file imported twice', async () => {
    const toast = vi.fn();
    render(<CdkeyPage toast={toast} />);
    fireEvent.click(within(await screen.findByText('会员卡').then(() => rowOf('会员卡'))).getByText('管理卡密'));
    expect(await screen.findByText('暂无卡密')).toBeTruthy();
    const list = apiRequest.mock.calls.map(([c]) => c).find((c) => c.url.endsWith('product/cdkey/lst'))!;
    expect(list.params).toMatchObject({ library_id: 1, status: 1, page: 1 });
    const input = document.querySelector('input[type=file]') as HTMLInputElement;
    const file = new File(['x'], 'keys.xlsx');
    for (let i = 0; i < 2; i++) {
      fireEvent.click(screen.getByText('Excel 导入'));
      Object.defineProperty(input, 'files', { value: [file], configurable: true });
      fireEvent.change(input);
      await waitFor(() => expect(toast).toHaveBeenCalledTimes(i + 1));
    }
    const imports = apiRequest.mock.calls.map(([c]) => c).filter((c) => c.url.endsWith('import/cdkey'));
    expect(imports).toHaveLength(2);
    expect((imports[0].data as FormData).get('library_id')).toBe('1');
    expect(toast).toHaveBeenLastCalledWith('导入成功', 'success');
    const urls = () => apiRequest.mock.calls.map(([c]) => c.url);
    await waitFor(() => expect(urls().lastIndexOf('/api/workbench/product/cdkey/lst')).toBeGreaterThan(urls().lastIndexOf('/api/workbench/product/cdkey/library/import/cdkey')));
  });

  it('sends only the added rows with a key', () => {
    expect(keysToSend([{ key: ' a ', pwd: ' p ' }, { key: ' ', pwd: 'x' }])).toEqual([{ key: 'a', pwd: 'p' }]);
  });
});
