import type { AxiosRequestConfig } from 'axios';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { message } from 'antd';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeApi } from '../../test/fakeApi';
import { ProductLibraryPage } from './ProductLibraryPage';

const api = vi.hoisted(() => ({ request: (_c: AxiosRequestConfig): Promise<unknown> => Promise.reject(new Error('unset')) }));
vi.mock('../../core/http', () => ({ apiRequest: (c: AxiosRequestConfig) => api.request(c), wasShown: () => false, forceLogout: vi.fn(), isAuthFailure: () => false }));

const W = '/api/warehouse';
describe('the product library', () => {
  let fake: ReturnType<typeof fakeApi>;
  let routes: Record<string, unknown>;
  beforeEach(() => {
    fake = fakeApi(routes = {
      'GET /api/merchant/my/lst': { list: [{ mer_id: 101, mer_name: '旗舰店', mer_state: 1 }, { mer_id: 102, mer_name: '跨境店', mer_state: 1 }, { mer_id: 103, mer_name: '关店', mer_state: 0 }] },
      [`GET ${W}/setting`]: { price_rate: 0 },
      [`GET ${W}/shared/lst`]: { list: [] },
      [`GET ${W}/product/lst`]: { list: [{ id: 1, name: '清远鸡', barcode: 'P1', status: 1, pushed_mer_ids: [101] }], count: 1 },
      [`GET ${W}/category/lst`]: { list: [] },
      [`GET ${W}/brand/lst`]: { list: [] },
      [`GET ${W}/channel/lst`]: { list: [] },
      [`POST ${W}/product/push`]: { success: 1, fail: 0, errors: [] },
    });
    api.request = fake.request;
  });

  const pushes = () => fake.calls.filter((c) => c.url === `${W}/product/push`).map((c) => c.data);
  const openDrawer = async () => {
    fireEvent.click(await screen.findByText('配置店铺（1）'));
    await screen.findByText('配置店铺 · 清远鸡');
    return (name: string) => [...document.querySelectorAll('.wh-choice')].find((l) => l.textContent?.includes(name))!.querySelector('input')!;
  };

  it('pushes only the newly ticked store; with none ticked it asks for one and pushes nothing', async () => {
    const toast = vi.fn();
    const warn = vi.spyOn(message, 'warning');
    render(<ProductLibraryPage toast={toast} nav={{ setView: vi.fn() } as never} />);
    let box = await openDrawer();
    expect(screen.queryByText('关店')).toBeNull();
    expect(box('旗舰店').checked).toBe(true);
    fireEvent.click(box('跨境店'));
    fireEvent.click(screen.getByText('保存配置'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith('已推送 1 条到 1 家店', 'success'));
    expect(pushes()).toEqual([{ ids: [1], mer_ids: [102], mode: 1, rate: 0 }]);

    box = await openDrawer();
    fireEvent.click(box('旗舰店'));
    fireEvent.click(screen.getByText('保存配置'));
    await waitFor(() => expect(warn).toHaveBeenCalledWith('请选择要推送的店铺'));
    expect(pushes()).toHaveLength(1);
  });

  it('with channel accounts ticked and no store it asks for a store and pushes nothing', async () => {
    fake = fakeApi({
      ...routes,
      [`GET ${W}/channel/lst`]: { list: [{ id: 7, n: '抖音号', pz: '抖音', i: '' }] },
      [`POST ${W}/channel/push`]: { success: 1, message: '' },
    });
    api.request = fake.request;
    const warn = vi.spyOn(message, 'warning');
    render(<ProductLibraryPage toast={vi.fn()} nav={{ setView: vi.fn() } as never} />);
    const box = await openDrawer();
    fireEvent.click(box('旗舰店'));
    fireEvent.click(screen.getByText('渠道'));
    fireEvent.click(box('抖音号'));
    fireEvent.click(screen.getByText('保存配置'));
    await waitFor(() => expect(warn).toHaveBeenCalledWith('请选择要推送的店铺'));
    expect(fake.calls.filter((c) => c.method === 'post')).toEqual([]);
    expect(screen.getByText('分发渠道 · 清远鸡')).toBeTruthy();
  });
});
