// The declared page's knobs as rendered: tabs with counts, the 更多▾ menu,
// expandable rows, tree rows with their parent choice, batch actions, and the
// delete confirmation by dialog.
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { listPage, type ListPageDef } from './definePage';
import type { Row } from './listCore';
import { ListPage } from './ListPage';
import { treeWithout } from './tree';

const apiRequest = vi.hoisted(() => vi.fn(async (_c: { method: string }) => null));
vi.mock('../core/http', () => ({ apiRequest }));

const rowsOf = (rows: Row[]) => ({ path: async () => ({ list: rows, count: rows.length }) });

describe('ListPage knobs', () => {
  it('a row click opens its dialog; a click on a row button or check box does not', async () => {
    const run = vi.fn();
    const def: ListPageDef = {
      key: 'rc', list: rowsOf([{ id: 1, n: 'a' }]), idKeys: ['id'], pageSize: 15, selection: true, columns: [{ title: 'n', key: 'n' }],
      rowClick: 'detail', rowActions: [{ label: '编辑', run }],
      detail: { title: '行 · 详情', items: [{ label: 'n', key: 'n' }] },
    };
    render(<ListPage def={def} toast={() => undefined} />);
    fireEvent.click(await screen.findByText('编辑'));
    fireEvent.click(document.querySelector('tbody input[type="checkbox"]')!);
    await waitFor(() => expect(run).toHaveBeenCalledTimes(1));
    expect(screen.queryByRole('dialog')).toBeNull();
    fireEvent.click(screen.getByText('a'));
    expect(within(screen.getByRole('dialog')).getByText('行 · 详情')).toBeTruthy();
  });

  it('the selection bar asks the AI with the count, runs its batch action, and its cross clears the workbench selection', async () => {
    const onAskAi = vi.fn();
    const onClearSel = vi.fn();
    const run = vi.fn();
    const def: ListPageDef = {
      key: 'sb', list: rowsOf([{ id: 1, n: 'a' }, { id: 2, n: 'b' }]), idKeys: ['id'], pageSize: 15, selection: true, columns: [{ title: 'n', key: 'n' }],
      batch: [{ label: '批量下架', run }], selectionBar: { askAi: true, batch: '批量下架' },
    };
    render(<ListPage def={def} toast={() => undefined} onAskAi={onAskAi} onClearSel={onClearSel} />);
    await screen.findByText('a');
    document.querySelectorAll<HTMLInputElement>('tbody input[type="checkbox"]').forEach((c) => fireEvent.click(c));
    const bar = document.querySelector('.bo-selbar') as HTMLElement;
    fireEvent.click(within(bar).getByText('让 AI 处理选中'));
    fireEvent.click(within(bar).getByText('批量下架'));
    await waitFor(() => expect(run).toHaveBeenCalledTimes(1));
    expect([onAskAi.mock.calls, run.mock.calls[0][0]]).toEqual([[[2]], [1, 2]]);
    await waitFor(() => expect(document.querySelector('.bo-selbar')).toBeNull());
    fireEvent.click(document.querySelector<HTMLInputElement>('tbody input[type="checkbox"]')!);
    fireEvent.click(document.querySelector('.bo-selbar-x')!);
    expect([onClearSel.mock.calls.length, document.querySelector('.bo-selbar')]).toEqual([1, null]);
  });

  it('mirrors the choice into the workbench once per change, though the workbench hands a new setter each render', async () => {
    let calls = 0;
    let latest = new Set<number>();
    const def: ListPageDef = { key: 'wb', list: rowsOf([{ id: 1, n: 'a' }]), idKeys: ['id'], pageSize: 15, selection: 'workbench', columns: [{ title: 'n', key: 'n' }] };
    function Workbench() {
      const [sel, setSel] = useState<Set<number>>(() => new Set());
      latest = sel;
      return <ListPage def={def} toast={() => undefined} setSelected={(u) => (calls++, setSel((s) => u(s)))} />;
    }
    render(<Workbench />);
    await screen.findByText('a');
    fireEvent.click(document.querySelector('tbody input[type="checkbox"]')!);
    await waitFor(() => expect([...latest]).toEqual([1]));
    expect(calls).toBe(2);
  });

  it('tabs show their counts from the list reply', async () => {
    const def: ListPageDef = {
      key: 't', list: { path: async () => ({ list: [{ id: 1, n: 'a' }], count: 1, stat: { '': 3, 1: 1 } }) }, idKeys: ['id'], pageSize: 15,
      columns: [{ title: 'n', key: 'n' }],
      tabs: { key: 'status', items: [{ label: '全部', value: '' }, { label: '待付款', value: 1 }], counts: { fromReply: (r) => (r as { stat: Record<string, number> }).stat } },
    };
    render(<ListPage def={def} toast={() => undefined} />);
    expect(await screen.findByText('待付款(1)')).toBeTruthy();
    expect(screen.getByText('全部(3)')).toBeTruthy();
  });

  it('a chips row shows its counts, applies at once, and "重置" brings back the initial value', async () => {
    const list = vi.fn(async (_q: Record<string, unknown>) => ({ list: [{ id: 1, n: 'a' }], count: 1 }));
    const def: ListPageDef = {
      key: 'c', list: { path: list }, idKeys: ['id'], pageSize: 15, columns: [{ title: 'n', key: 'n' }], initialFilters: { type: -1 },
      filters: [{ kind: 'chips', key: 'type', label: '类型', options: [{ label: '全部', value: -1 }, { label: '普通', value: 0 }], counts: async () => ({ '-1': 5, 0: 2 }) }],
    };
    render(<ListPage def={def} toast={() => undefined} />);
    fireEvent.click(await screen.findByText('普通 (2)'));
    await waitFor(() => expect(list).toHaveBeenCalledTimes(2));
    fireEvent.click(screen.getByText('重置'));
    await waitFor(() => expect(list).toHaveBeenCalledTimes(3));
    expect(list.mock.calls.map(([q]) => q.type)).toEqual([-1, 0, -1]);
    expect(screen.getByText('全部 (5)')).toBeTruthy();
  });

  it('a select that applies at once searches on change; a plain one waits for 搜索', async () => {
    const list = vi.fn(async (_q: Record<string, unknown>) => ({ list: [{ id: 1, n: 'a' }], count: 1 }));
    const opts = [{ label: '请选择', value: '' }, { label: '退款', value: 1 }];
    const def: ListPageDef = {
      key: 's', list: { path: list }, idKeys: ['id'], pageSize: 15, columns: [{ title: 'n', key: 'n' }],
      filters: [{ kind: 'select', key: 'now', label: '立即', options: opts, live: true }, { kind: 'select', key: 'later', label: '稍后', options: opts }],
    };
    render(<ListPage def={def} toast={() => undefined} />);
    await screen.findByText('a');
    const pick = (name: string) => {
      fireEvent.click(document.querySelector(`button[name="${name}"]`)!);
      fireEvent.click(document.querySelector('.hv-sel-opt:not(.on)')!);
    };
    pick('later');
    expect(list).toHaveBeenCalledTimes(1);
    pick('now');
    await waitFor(() => expect(list).toHaveBeenCalledTimes(2));
    expect(list.mock.calls[1][0]).toMatchObject({ now: '1', later: '1' });
  });

  it('summary cards of the page\'s own are asked again with every load of the list', async () => {
    const load = vi.fn(async () => [{ name: '核销订单' }]);
    const def: ListPageDef = {
      key: 'sc', list: rowsOf([{ id: 1, n: 'a' }, { id: 2, n: 'b' }]), idKeys: ['id'], pageSize: 1, columns: [{ title: 'n', key: 'n' }],
      summary: { load, items: [], withList: true, render: (r) => <b>{(r as Array<{ name: string }>)[0].name}</b> },
    };
    render(<ListPage def={def} toast={() => undefined} />);
    expect(await screen.findByText('核销订单')).toBeTruthy();
    const n = load.mock.calls.length;
    fireEvent.click(screen.getByText('下一页'));
    await waitFor(() => expect(load.mock.calls.length).toBeGreaterThan(n));
  });

  it('the 更多▾ menu runs its actions; an expandable row shows its part', async () => {
    const run = vi.fn();
    const def: ListPageDef = {
      key: 'm', list: rowsOf([{ id: 1, n: 'a' }]), idKeys: ['id'], pageSize: 15, columns: [{ title: 'n', key: 'n' }],
      rowActions: [{ label: '编辑', run: () => undefined }, { more: [{ label: '备注', run }, { label: '隐藏', show: () => false, run }] }],
      expand: (row) => <span>详情 {String(row.n)}</span>,
    };
    render(<ListPage def={def} toast={() => undefined} />);
    fireEvent.click(await screen.findByText('更多▾'));
    expect(screen.queryByText('隐藏')).toBeNull();
    fireEvent.click(screen.getByText('备注'));
    await waitFor(() => expect(run).toHaveBeenCalledTimes(1));
    fireEvent.click(screen.getByText('▶'));
    expect(screen.getByText('详情 a')).toBeTruthy();
  });

  it('tree rows indent and expand; the parent choice leaves out the edited branch', async () => {
    const tree = [{ id: 1, cate_name: '服装', pid: 0, children: [{ id: 2, cate_name: '上衣', pid: 1, children: [{ id: 3, cate_name: 'T恤', pid: 2 }] }] }, { id: 4, cate_name: '食品', pid: 0 }];
    const def = listPage({
      key: 'tree', list: { path: async () => tree, create: 'x', update: 'x/' }, idKeys: ['id'], pageSize: 15, tree: {},
      fields: [
        { key: 'cate_name', label: '分类名称', form: true },
        {
          key: 'pid', label: '上级分类', type: 'treeSelect', inTable: false, root: { label: '顶级', value: 0 },
          tree: (rows, edited) => treeWithout(rows, edited?.id as number | undefined, (r) => r.id as number) as never, form: true,
        },
      ],
      rowActions: [{ label: '编辑', run: 'edit' }],
      editor: { titles: { add: '添加分类', edit: '编辑分类' } },
    });
    render(<ListPage def={def} toast={() => undefined} />);
    await screen.findByText('服装');
    expect(screen.queryByText('上衣')).toBeNull();
    fireEvent.click(screen.getByText('▶'));
    expect(screen.getByText('上衣').closest('tr')!.getAttribute('data-depth')).toBe('1');
    fireEvent.click(within(screen.getByText('上衣').closest('tr')!).getByText('编辑'));
    fireEvent.click(screen.getByRole('dialog').querySelector('[data-field=pid] button')!);
    const labels = Array.from(document.querySelectorAll('.hv-sel-opt')).map((o) => o.textContent?.replace('✓', '').trim());
    expect(labels).toEqual(['顶级', '服装', '食品']);
  });

  it('batch actions run on the checked rows; delete asks in a dialog of the page', async () => {
    const batch = vi.fn();
    const def: ListPageDef = {
      key: 'b', list: rowsOf([{ id: 1, n: 'a' }, { id: 2, n: 'b' }]), idKeys: ['id'], pageSize: 15, columns: [{ title: 'n', key: 'n' }],
      selection: true, batch: [{ label: '批量删除', run: batch }], rowActions: [{ label: '删除', run: 'delete' }],
      confirmStyle: 'dialog', texts: { deleteQuestion: '确定删除吗？' },
    };
    const { container } = render(<ListPage def={{ ...def, list: { ...def.list, remove: 'x/' } }} toast={() => undefined} />);
    await screen.findByText('a');
    expect((screen.getByText('批量删除') as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(container.querySelector('tbody tr[data-id="2"] input')!);
    fireEvent.click(screen.getByText('批量删除'));
    await waitFor(() => expect(batch).toHaveBeenCalledTimes(1));
    expect(batch.mock.calls[0].slice(0, 2)).toEqual([[2], [{ id: 2, n: 'b' }]]);
    fireEvent.click(screen.getAllByText('删除', { selector: 'button.bo-link' })[0]);
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).getByText('确定删除吗？')).toBeTruthy();
    fireEvent.click(within(dialog).getByText('取消'));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(apiRequest.mock.calls.filter(([c]) => c.method === 'delete')).toEqual([]);
    fireEvent.click(screen.getAllByText('删除', { selector: 'button.bo-link' })[0]);
    fireEvent.click(within(await screen.findByRole('dialog')).getByText('确定'));
    await waitFor(() => expect(apiRequest.mock.calls.filter(([c]) => c.method === 'delete')).toHaveLength(1));
  });
  it('a toolbar action that counts the checked rows shows the count in brackets', async () => {
    const def: ListPageDef = {
      key: 'c', list: rowsOf([{ id: 1, n: 'a' }, { id: 2, n: 'b' }]), idKeys: ['id'], pageSize: 15, columns: [{ title: 'n', key: 'n' }],
      selection: true, tools: [{ label: '批量删除', countChecked: true, run: () => undefined }, { label: '发送', countChecked: true, countPrefix: '已选 ', needsChecked: true, run: () => undefined }],
    };
    const { container } = render(<ListPage def={def} toast={() => undefined} />);
    await screen.findByText('a');
    expect(screen.getByText('批量删除')).toBeTruthy();
    expect((screen.getByText('发送') as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(container.querySelector('tbody tr[data-id="1"] input')!);
    fireEvent.click(container.querySelector('tbody tr[data-id="2"] input')!);
    expect(await screen.findByText('批量删除（2）')).toBeTruthy();
    expect((screen.getByText('发送（已选 2）') as HTMLButtonElement).disabled).toBe(false);
  });

  it('a live filter searches as it changes, and a column title follows an applied filter', async () => {
    const list = vi.fn(async (_q: Record<string, unknown>) => ({ list: [{ id: 1, n: 'a', pic: 'p' }], count: 1 }));
    const def = listPage({
      key: 'lv', list: { path: list }, idKeys: ['id'], pageSize: 20,
      fields: [
        { key: 'kw', label: '关键字', inTable: false, search: { live: true } },
        { key: 'type', label: '类型', inTable: false, search: { type: 'select', live: true, options: [{ label: '全部', value: '' }, { label: '视频', value: 2 }] } },
        { key: 'pic', label: '封面', inTable: { titleBy: { filter: 'type', titles: { 2: '视频封面' } } } },
      ],
    });
    const { container } = render(<ListPage def={def} toast={() => undefined} />);
    expect(await screen.findByText('封面')).toBeTruthy();
    fireEvent.change(container.querySelector('input[name="kw"]')!, { target: { value: 'x' } });
    fireEvent.click(container.querySelector('button[name="type"]')!);
    fireEvent.click(screen.getByRole('option', { name: '视频' }));
    await waitFor(() => expect(list).toHaveBeenCalledTimes(3));
    expect(list.mock.calls[2][0]).toMatchObject({ kw: 'x', type: '2', page: 1 });
    expect(await screen.findByText('视频封面')).toBeTruthy();
  });

  it('figures above the table come from the list reply or follow the applied filters', async () => {
    const title = vi.fn(async (q: Record<string, unknown>) => [{ n: `卡 ${String(q.kw ?? '')}` }]);
    const def = listPage({
      key: 'sm', list: { path: async () => ({ list: [], count: 0, total: '12.5' }) }, idKeys: ['id'], pageSize: 20,
      fields: [{ key: 'kw', label: '关键字', inTable: false, search: true }, { key: 'n', label: 'n' }],
      summary: { load: title, render: (d) => <b>{String((d as Row[])[0].n)}</b> },
    });
    const { container } = render(<ListPage def={def} toast={() => undefined} />);
    expect(await screen.findByText('卡')).toBeTruthy();
    fireEvent.change(container.querySelector('input[name="kw"]')!, { target: { value: 'ab' } });
    fireEvent.click(screen.getByText('搜索'));
    expect(await screen.findByText('卡 ab')).toBeTruthy();

    const fromReply: ListPageDef = { ...def, key: 'sr', summary: { fromReply: (r) => r, render: (r) => <i>合计 {String((r as Row).total)}</i> } };
    render(<ListPage def={fromReply} toast={() => undefined} />);
    expect(await screen.findByText('合计 12.5')).toBeTruthy();
  });

  it('a failed load can empty the table and show the message in place of the empty text', async () => {
    const def: ListPageDef = {
      key: 'f', list: { path: async () => { throw new Error('社区服务暂不可用'); } }, idKeys: ['id'], pageSize: 20,
      columns: [{ title: 'n', key: 'n' }], onLoadFailure: 'message',
    };
    render(<ListPage def={def} toast={() => undefined} />);
    expect(await screen.findByText('社区服务暂不可用')).toBeTruthy();
    expect(screen.queryByText('暂无数据')).toBeNull();
  });
});
