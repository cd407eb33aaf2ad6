import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { setErpRequest } from '../../list/erp/api';
import type { ViewProps } from '../../core/workbench/views';
import { ErpFrame } from './ErpFrame';

afterEach(() => setErpRequest(null));

it('the goods group opens on its overview; a card opens the goods list with its figures', async () => {
  setErpRequest(async (c) => (c.url.endsWith('goods/list') ? { list: [], count: 0, pages: 1 } : {}));
  const props = { view: { type: 'erp', tab: 'goods' }, toast: vi.fn(), nav: { setView: vi.fn() } } as unknown as ViewProps<'erp'>;
  render(<ErpFrame {...props} />);
  expect(await screen.findByRole('heading', { name: '商品概览' })).toBeTruthy();
  expect(screen.getByRole('button', { name: '商品配置' })).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: /^商品档案/ }));
  expect(await screen.findByText('没有符合条件的商品，换个筛选条件或新增商品')).toBeTruthy();
  expect(screen.getByText('共 0 个商品 · 每页 8 条 · 第 1 / 1 页')).toBeTruthy();
});
