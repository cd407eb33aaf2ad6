import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { DiyApi } from '../api';
import { SAVED_CHANNEL, SAVED_SIGNAL } from '../api';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { DesignerPageList } from './DesignerPageList';

function fakeApi() {
  return {
    list: vi.fn(async () => ({ list: [{ id: 1, name: '商户首页', status: 1, is_diy: 1, is_default: 0, add_time: '2024-05-01 10:00:00' }], count: 1 })),
    home: vi.fn(async () => ({ info: { value: { 0: { name: 'guide' }, 1: { name: 'pages_foot' } } } })),
    detail: vi.fn(async () => ({ value: [] })),
    library: vi.fn(async () => ({ list: [], count: 0 })),
  } as unknown as DiyApi & Record<'list' | 'home', ReturnType<typeof vi.fn>>;
}

afterEach(() => {
  vi.restoreAllMocks();
  setFallbackStoreId(0);
});

describe('DesignerPageList', () => {
  it('shows the rows with their actions and the home page, and reads both again on the saved signal', async () => {
    const api = fakeApi();
    render(<DesignerPageList api={api} />);
    expect(await screen.findByText('商户首页')).toBeTruthy();
    expect(screen.getByText('当前店铺首页')).toBeTruthy();
    expect(screen.getByText('共 1 条')).toBeTruthy();
    expect(['编辑', '预览', '复制'].every((t) => screen.getAllByText(t).length > 0)).toBe(true);
    expect(screen.queryByText('删除')).toBeNull();
    expect(screen.queryByText('设为首页')).toBeNull();
    const lists = api.list.mock.calls.length;
    const homes = api.home.mock.calls.length;
    await act(async () => {
      window.dispatchEvent(new MessageEvent('message', { data: SAVED_SIGNAL }));
    });
    await waitFor(() => expect(api.list.mock.calls.length).toBe(lists + 1));
    expect(api.home.mock.calls.length).toBe(homes + 1);
    expect(SAVED_CHANNEL).toBe('hv_diy');
  });

  it('warns without a store and opens nothing', async () => {
    render(<DesignerPageList api={fakeApi()} />);
    fireEvent.click(await screen.findByText('＋ 添加'));
    expect(await screen.findByText('请先选择店铺')).toBeTruthy();
    expect(document.querySelector('[data-editor="diy"]')).toBeNull();
  });

  it('outside the shell shows the editor in place; its back returns to the list and reads it again', async () => {
    setFallbackStoreId(101);
    const api = fakeApi();
    render(<DesignerPageList api={api} />);
    fireEvent.click(await screen.findByText('编辑'));
    await waitFor(() => expect(document.querySelector('[data-editor="diy"]')).not.toBeNull());
    expect(api.detail).toHaveBeenCalledWith(1);
    const lists = api.list.mock.calls.length;
    fireEvent.click(screen.getByLabelText('back'));
    expect(await screen.findByText('模板库')).toBeTruthy();
    await waitFor(() => expect(api.list.mock.calls.length).toBe(lists + 1));
  });
});
