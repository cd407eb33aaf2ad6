// The catalogue pages as rendered over request stubs: the category dialog's
// parent choices and its flat body, a template saved with its split values,
// and a reviews filter that sends no half date range.
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { filterQuery } from '../../../list/definePage';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { ListPage } from '../../../list/ListPage';
import { productCategoryList } from './productCategory.page';
import { specTemplateList } from './productTemplates.page';
import { productReviewsList } from './productReviews.page';

type Config = { url: string; method: string; params?: Record<string, unknown>; data?: unknown };
const apiRequest = vi.hoisted(() => vi.fn<(c: Config) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

const TREE = [
  { store_category_id: 1, pid: 0, cate_name: '服装', sort: 0, is_show: 1, children: [{ store_category_id: 2, pid: 1, cate_name: '上衣', sort: 0, is_show: 1 }] },
  { store_category_id: 3, pid: 0, cate_name: '食品', sort: 0, is_show: 1 },
];

const posts = () => apiRequest.mock.calls.map(([c]) => c).filter((c) => c.method === 'post');

beforeEach(() => {
  apiRequest.mockReset();
  setFallbackStoreId(101);
});

describe('商品分类', () => {
  it.each([
    ['上衣', ['顶级分类', '服装', '食品']],
    ['服装', ['顶级分类', '食品']],
    ['食品', ['顶级分类', '服装', '上衣']],
  ])('editing %s offers the other nodes as parent', async (name, offered) => {
    apiRequest.mockImplementation(async (c) => (c.method === 'get' ? TREE : null));
    render(<ListPage def={productCategoryList} toast={() => undefined} />);
    fireEvent.click(within((await screen.findByText(new RegExp(`^${name} \\[`))).closest('tr')!).getByText('编辑'));
    fireEvent.click(screen.getByRole('dialog').querySelector('[data-field=pid] button')!);
    const labels = Array.from(document.querySelectorAll('.hv-sel-opt')).map((o) => o.textContent?.replace('✓', '').trim());
    expect(labels).toEqual(offered);
  });

  it('saves a child as a flat form body with the trimmed name', async () => {
    apiRequest.mockImplementation(async (c) => (c.method === 'get' ? TREE : null));
    render(<ListPage def={productCategoryList} toast={() => undefined} />);
    await screen.findByText(/^上衣 \[/);
    expect(screen.getByText(/^上衣 \[/).closest('td')!.textContent).toContain('└ ');
    fireEvent.click(screen.getByText('添加商品分类', { selector: 'button' }));
    const dialog = await screen.findByRole('dialog');
    fireEvent.change(dialog.querySelector('[data-field=cate_name] input')!, { target: { value: ' 裤子 ' } });
    fireEvent.click(dialog.querySelector('[data-field=pid] button')!);
    fireEvent.click(Array.from(document.querySelectorAll('.hv-sel-opt')).find((o) => o.textContent?.includes('服装'))!);
    fireEvent.click(within(dialog).getByText('确定'));
    await waitFor(() => expect(posts()).toHaveLength(1));
    const [post] = posts();
    expect(post.url).toBe('/api/workbench/product/category/create');
    expect(Object.fromEntries(post.data as URLSearchParams)).toEqual({ pid: '1', cate_name: '裤子', pic: '', sort: '0', is_show: '1' });
  });
});

describe('商品规格', () => {
  it('saves the rows split at both commas and line breaks', async () => {
    apiRequest.mockImplementation(async (c) => (c.method === 'get' ? { list: [], count: 0 } : null));
    render(<ListPage def={specTemplateList} toast={() => undefined} />);
    fireEvent.click(await screen.findByText('添加商品规格', { selector: 'button' }));
    const dialog = await screen.findByRole('dialog');
    fireEvent.change(dialog.querySelector('[data-field=template_name] input')!, { target: { value: '服装' } });
    fireEvent.change(dialog.querySelector('[name=row-name-0]')!, { target: { value: '颜色' } });
    fireEvent.change(dialog.querySelector('[name=row-values-0]')!, { target: { value: '红，蓝, 绿\n白' } });
    fireEvent.click(within(dialog).getByText('确定'));
    await waitFor(() => expect(posts()).toHaveLength(1));
    expect(posts()[0].data).toEqual({ template_name: '服装', sort: 0, template_value: [{ value: '颜色', detail: ['红', '蓝', '绿', '白'] }] });
  });
});

describe('商品评价', () => {
  it.each([
    [{ date: ['2024-05-01', ''] }, {}],
    [{ date: ['', '2024-05-31'] }, {}],
    [{ date: ['2024-05-01', '2024-05-31'], is_reply: 0 }, { date: '2024/05/01-2024/05/31', is_reply: 0 }],
    [{ is_reply: '', keyword: ' 12 ', nickname: '' }, { keyword: '12' }],
  ])('the filters %j send %j', (applied, sent) => {
    expect(filterQuery(productReviewsList, applied)).toEqual(sent);
  });

  it('replies with the trimmed text and reloads', async () => {
    apiRequest.mockImplementation(async (c) => (c.method === 'get' ? { list: [{ reply_id: 7, product_id: 3, merchant_reply_content: '' }], count: 1 } : null));
    const toast = vi.fn();
    render(<ListPage def={productReviewsList} toast={toast} />);
    expect(await screen.findByText('商品ID 3')).toBeTruthy();
    expect(screen.getByText('匿名用户')).toBeTruthy();
    fireEvent.click(screen.getByText('回复', { selector: 'button.bo-link' }));
    const dialog = await screen.findByRole('dialog');
    fireEvent.click(within(dialog).getByText('回复', { selector: 'button' }));
    expect(toast).toHaveBeenLastCalledWith('请输入回复内容', 'warning');
    fireEvent.change(dialog.querySelector('textarea')!, { target: { value: ' 谢谢 ' } });
    fireEvent.click(within(dialog).getByText('回复', { selector: 'button' }));
    await waitFor(() => expect(toast).toHaveBeenLastCalledWith('回复成功', 'success'));
    expect(posts()[0]).toMatchObject({ url: '/api/workbench/product/reply/reply/7', data: { content: '谢谢' } });
    await waitFor(() => expect(apiRequest.mock.calls.filter(([c]) => c.method === 'get')).toHaveLength(2));
  });
});
