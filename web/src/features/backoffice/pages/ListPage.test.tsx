import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { productLabelList } from './productLabel.page';
import { productUnitList } from './productUnit.page';
import { ListPage } from '../../../list/ListPage';
import { userLabelList } from './userLabel.page';
import { autoLabelList } from './autoLabel.page';
import { capitalFlowPage } from './capitalFlow.page';
import { invoiceList } from './invoice.page';
import { transfersList } from './transfers.page';
import { profitSharingList } from './profitSharing.page';
import { staffList } from './staffList.page';
import { operationLogList } from './operationLog.page';
import { printersList } from './printers.page';
import { statementList } from '../finance/StatementPage';

const apiRequest = vi.hoisted(() => vi.fn<(c: { url: string; method: string; data?: unknown }) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

describe('ListPage', () => {
  it('shows server texts as text and edits the row it was given', async () => {
    apiRequest.mockImplementation(async (c) => (c.method === 'get' ? { list: [{ id: 3, name: '<b>箱</b>', sort: 2 }], count: 1 } : null));
    const toast = vi.fn();
    const { container } = render(<ListPage def={productUnitList} toast={toast} />);
    await screen.findByText('<b>箱</b>');
    expect(container.querySelector('tbody b')).toBeNull();
    expect(screen.getByText('共 1 条')).toBeTruthy();

    fireEvent.click(screen.getByText('编辑'));
    expect(screen.getByText('编辑商品单位')).toBeTruthy();
    expect((screen.getByRole('dialog').querySelector('input[name=value]') as HTMLInputElement).value).toBe('<b>箱</b>');
    fireEvent.click(screen.getByText('确定'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith('保存成功', 'success'));
    const post = apiRequest.mock.calls.find(([c]) => c.method === 'post')![0];
    expect([post.url, post.data]).toEqual(['/api/workbench/product/unit/update/3', { value: '<b>箱</b>', sort: 2 }]);
  });

  it('a text switch read from its other name sends the opposite status', async () => {
    apiRequest.mockImplementation(async (c) => (c.method === 'get' ? { list: [{ product_label_id: 8, label_name: 'x', status: 1 }], count: 1 } : null));
    const toast = vi.fn();
    render(<ListPage def={productLabelList} toast={toast} />);
    fireEvent.click(await screen.findByText('显示'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith('已更新', 'success'));
    const post = apiRequest.mock.calls.find(([c]) => c.method === 'post')![0];
    expect([post.url, post.data]).toEqual(['/api/workbench/product/label/status/8', { status: 0 }]);
  });

  it.each([
    { name: '手动标签', def: userLabelList, open: '添加用户标签' },
    { name: '自动标签', def: autoLabelList, open: '设置自动标签' },
  ])('$name: the dialog footer is "取消" and "提交"', async ({ def, open }) => {
    apiRequest.mockImplementation(async () => ({ list: [], count: 0 }));
    render(<ListPage def={def} toast={() => undefined} />);
    fireEvent.click(await screen.findByText(open));
    const buttons = [...screen.getByRole('dialog').querySelectorAll('button.bo-btn')].map((b) => b.textContent);
    expect(buttons).toEqual(['取消', '提交']);
  });

  it.each([
    { name: '资金流水', def: capitalFlowPage },
    { name: '发票管理', def: invoiceList },
    { name: '转账记录', def: transfersList },
    { name: '分账管理', def: profitSharingList },
    { name: '账单管理', def: statementList },
  ])('$name: the filter panel is headed "筛选条件"', async ({ def }) => {
    apiRequest.mockImplementation(async () => ({ list: [], count: 0 }));
    const { container } = render(<ListPage def={def} toast={() => undefined} />);
    expect(container.querySelector('.bo-filter-bar > .bo-filter-title')?.textContent).toBe('筛选条件');
  });

  it('店员列表 colours its status: "开启" green, "关闭" grey', async () => {
    apiRequest.mockImplementation(async () => ({ list: [{ staffs_id: 1, nickname: 'a', status: 1 }, { staffs_id: 2, nickname: 'b', status: 0 }], count: 2 }));
    const { container } = render(<ListPage def={staffList} toast={() => undefined} />);
    await screen.findByText('a');
    const cells = [...container.querySelectorAll('.bo-staff-status')].map((e) => [e.textContent, (e as HTMLElement).style.color]);
    expect(cells).toEqual([['开启', 'rgb(17, 136, 76)'], ['关闭', 'rgb(144, 147, 153)']]);
  });

  it.each([
    { name: '操作日志', def: operationLogList },
    { name: '打印配置', def: printersList },
  ])('$name shows its page title', async ({ name, def }) => {
    apiRequest.mockImplementation(async () => ({ list: [], count: 0 }));
    const { container } = render(<ListPage def={def} toast={() => undefined} />);
    expect(container.querySelector('.bo-page-title')?.textContent).toBe(name);
  });
});
