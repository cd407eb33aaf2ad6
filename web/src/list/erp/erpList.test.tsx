import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { setErpRequest } from './api';
import { ErpListPage } from './ErpListPage';
import { defineErpList, erpQuery, firstFailure } from './erpList';
import { pageCount } from '../read';
import { setNotices } from './notice';

afterEach(() => { setErpRequest(null); setNotices(null); });

describe('ERP list definitions', () => {
  it.each([
    [{ filters: [{ key: 'keyword' }, { key: 'status' }] }, { keyword: '  油 ', status: '1' }, 3, { keyword: '油', status: '1' }],
    [{ filters: [{ key: 'keyword' }], pageSize: 20 }, {}, 2, { keyword: '', page: 2, limit: 20 }],
  ])('the query of %o with %o on page %s', (def, filters, page, query) => expect(erpQuery(def, filters, page)).toEqual(query));

  it.each([[45, 3], [40, 2], [0, 1], [-3, 1]])('a count of %s gives %s pages of 20', (count, pages) => expect(pageCount(count, 20)).toBe(pages));

  it('the first failing check speaks; none passes', () => {
    const checks = [(v: Record<string, unknown>) => (v.a ? null : 'A'), (v: Record<string, unknown>) => (v.b ? null : 'B')];
    expect([firstFailure(checks, {}), firstFailure(checks, { a: 1 }), firstFailure(checks, { a: 1, b: 1 }), firstFailure(undefined, {})]).toEqual(['A', 'B', null, null]);
  });
});

it('a local list sends no filters and shows the rows its filter keeps as the text is typed', async () => {
  const params: unknown[] = [];
  setErpRequest(async (c) => { params.push(c.params); return { items: [{ id: 1, n: '山茶油' }, { id: 2, n: '大米' }] }; });
  const def = defineErpList({
    key: 't', list: 'x', listKey: 'items', filters: [{ key: 'keyword', search: '搜索' }], local: (r, f) => String(r.n).includes(String(f.keyword ?? '')),
    title: 'T', sub: '', empty: '无', columns: [{ title: '名称', render: (r) => String(r.n) }],
  });
  render(<ErpListPage def={def} />);
  expect(await screen.findByText('大米')).toBeTruthy();
  fireEvent.change(screen.getByPlaceholderText('搜索'), { target: { value: '茶' } });
  await waitFor(() => expect(screen.queryByText('大米')).toBeNull());
  expect(screen.getByText('山茶油')).toBeTruthy();
  expect(params).toEqual([undefined]);
});

it('a failed load names the page\'s text once and shows the empty list; without a text it stays silent', async () => {
  const said: string[] = [];
  setNotices({ ok: () => undefined, warn: () => undefined, error: (t) => said.push(t) });
  setErpRequest(async () => { throw new Error(''); });
  const base = { key: 't', list: 'x', filters: [], title: 'T', sub: '', empty: '空空', columns: [] };
  const { unmount } = render(<ErpListPage def={defineErpList({ ...base, loadFailure: '列表加载失败' })} />);
  expect(await screen.findByText('空空')).toBeTruthy();
  await waitFor(() => expect(said).toEqual(['列表加载失败']));
  unmount();
  render(<ErpListPage def={defineErpList(base)} />);
  expect(await screen.findByText('空空')).toBeTruthy();
  expect(said).toEqual(['列表加载失败']);
});

it('a live search asks as typed; the reply\'s summary, a confirming view and a panel of the page\'s own', async () => {
  const asked: unknown[] = [];
  const posted: unknown[] = [];
  setErpRequest(async (c) => {
    if (c.method === 'post') { posted.push([c.url, c.data]); return {}; }
    asked.push(c.params);
    return { list: [{ id: 3, n: '盘点一' }], foot: '共 1 张' };
  });
  setNotices({ ok: () => undefined, warn: () => undefined, error: () => undefined });
  const def = defineErpList({
    key: 't', list: 'x', filters: [{ key: 'keyword', search: '搜索', live: true }, { key: 's', label: '状态', options: [{ value: '', label: '全部' }] }],
    title: 'T', sub: '', empty: '无', foot: (r) => String(r.foot),
    links: [{ text: '新建', run: (ctx) => ctx.open('mine', {}) }],
    columns: [{ title: '名称', render: (r, ctx) => <button type="button" onClick={() => ctx.open('del', r)}>{String(r.n)}</button> }],
    dialogs: { del: (r, ctx) => ({ title: '删除?', body: '确认', ok: { text: '确认删除', run: () => ctx.post('x_delete', { id: r.id }, '已删', '失败') } }) },
    panels: { mine: (_, ctx) => <button type="button" onClick={ctx.close}>自有面板</button> },
  });
  render(<ErpListPage def={def} />);
  expect(await screen.findByText('共 1 张')).toBeTruthy();
  expect(screen.getByLabelText('状态')).toBeTruthy();
  fireEvent.change(screen.getByPlaceholderText('搜索'), { target: { value: '盘' } });
  await waitFor(() => expect(asked).toEqual([{ keyword: '', s: '' }, { keyword: '盘', s: '' }]));
  fireEvent.click(screen.getByText('盘点一'));
  fireEvent.click(await screen.findByText('确认删除'));
  await waitFor(() => expect(screen.queryByText('确认删除')).toBeNull());
  expect(posted.length).toBe(1);
  fireEvent.click(screen.getByText('新建'));
  fireEvent.click(await screen.findByText('自有面板'));
  await waitFor(() => expect(screen.queryByText('自有面板')).toBeNull());
});
