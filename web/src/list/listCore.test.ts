import { describe, expect, it, vi } from 'vitest';
import { toListPage } from './backoffice/format';
import { markLoginExpiry, markShown } from '../core/shownError';
import { createListCore, type CoreSpec, type Row } from './listCore';
import { LIST_TEXTS } from './texts';

type Query = Parameters<CoreSpec['fetch']>[0];

/** A core over an in-memory table of `n` rows with stubbed writes. */
function rig(over: Partial<CoreSpec> = {}, n = 35) {
  const rows: Row[] = Array.from({ length: n }, (_, i) => ({ id: i + 1, value: `u${i + 1}` }));
  const queries: Query[] = [];
  const toast = vi.fn<(t: string) => void>();
  // Tones are checked on their own; the cases compare the texts.
  const tones: Array<string | undefined> = [];
  const spec: CoreSpec = {
    pageSize: 15,
    initialFilters: { value: '' },
    fetch: async (q) => {
      queries.push(q);
      const hit = rows.filter((r) => !q.filters.value || String(r.value).includes(String(q.filters.value)));
      return { list: hit.slice((q.page - 1) * q.limit, q.page * q.limit), count: hit.length };
    },
    read: (r) => toListPage<Row>(r),
    onLoadFailure: 'keep',
    idOf: (r) => r.id as number,
    create: vi.fn(async () => ({})),
    update: vi.fn(async () => ({})),
    remove: vi.fn(async () => ({})),
    setStatus: vi.fn(async () => ({})),
    toBody: (v) => ({ ...v }),
    checks: [
      { fails: (v) => !String(v.value ?? '').trim(), text: '请输入单位名称' },
      { fails: (v) => Number(v.sort) < 0, text: '排序不能小于0' },
    ],
    deleteQuestion: () => '确定删除该商品单位吗？',
    texts: LIST_TEXTS.core,
    toast: (t: string, tone?: string) => (tones.push(tone), toast(t)),
    confirm: () => true,
    ...over,
  };
  return { store: createListCore(spec), spec, queries, toast, tones };
}

describe('list core: loading and paging', () => {
  it('loads the first page with page, limit and the applied filters', async () => {
    const { store, queries } = rig();
    await store.getState().load();
    const s = store.getState();
    expect([s.rows.length, s.total, s.loading]).toEqual([15, 35, false]);
    expect(queries[0]).toEqual({ filters: { value: '' }, tab: undefined, page: 1, limit: 15 });
  });

  it('search applies the edited filters and goes back to page 1; reset clears both', async () => {
    const { store, queries } = rig();
    await store.getState().load();
    await store.getState().setPage(3);
    store.getState().setFilter('value', 'u1');
    expect(store.getState().applied.value).toBe('');
    await store.getState().search();
    expect([store.getState().page, store.getState().applied.value, queries.at(-1)?.filters.value]).toEqual([1, 'u1', 'u1']);
    expect(store.getState().total).toBe(11);
    await store.getState().reset();
    expect([store.getState().edited.value, store.getState().applied.value, store.getState().total]).toEqual(['', '', 35]);
  });

  it.each([
    { name: 'next page', to: 2, want: 2, loads: 2 },
    { name: 'beyond the last page stays on the last', to: 9, want: 3, loads: 2 },
    { name: 'before the first does not load again', to: 0, want: 1, loads: 1 },
  ])('setPage: $name', async ({ to, want, loads }) => {
    const { store, queries } = rig();
    await store.getState().load();
    await store.getState().setPage(to);
    expect([store.getState().page, queries.length]).toEqual([want, loads]);
  });

  it.each([
    { name: 'keep leaves the rows', policy: 'keep' as const, want: 15 },
    { name: 'empty clears the table', policy: 'empty' as const, want: 0 },
  ])('a failed load: $name', async ({ policy, want }) => {
    let fail = false;
    const base = rig();
    const { store } = rig({ onLoadFailure: policy, fetch: (q) => (fail ? Promise.reject(new Error('boom')) : base.spec.fetch(q)) });
    await store.getState().load();
    fail = true;
    await store.getState().load();
    expect([store.getState().rows.length, store.getState().loading]).toEqual([want, false]);
  });

  it('a slow earlier reply does not overwrite a later one', async () => {
    const replies: Array<(v: unknown) => void> = [];
    const { store } = rig({ fetch: () => new Promise((res) => replies.push(res)) });
    const first = store.getState().load();
    const second = store.getState().load();
    replies[1]({ list: [{ id: 2 }], count: 1 });
    replies[0]({ list: [{ id: 1 }], count: 1 });
    await Promise.all([first, second]);
    expect(store.getState().rows).toEqual([{ id: 2 }]);
  });
});

describe('list core: save', () => {
  it.each([
    { name: 'first failing check wins', values: { value: ' ', sort: -1 }, want: '请输入单位名称' },
    { name: 'second check after the first passes', values: { value: '箱', sort: -1 }, want: '排序不能小于0' },
  ])('checks in order: $name', async ({ values, want }) => {
    const { store, spec, toast } = rig();
    store.getState().open('form', null);
    expect(await store.getState().save(values)).toBe(false);
    expect(toast.mock.calls).toEqual([[want]]);
    expect(spec.create).not.toHaveBeenCalled();
    expect(store.getState().dialog).not.toBeNull();
  });

  it.each([
    { name: 'new record is created', row: null, want: '添加成功', called: 'create' as const },
    { name: 'existing record is updated', row: { id: 7, value: 'u7' }, want: '保存成功', called: 'update' as const },
  ])('$name, the dialog closes and the list reloads', async ({ row, want, called }) => {
    const { store, spec, toast, queries } = rig();
    store.getState().open('form', row);
    expect(await store.getState().save({ value: '箱', sort: 1 })).toBe(true);
    expect(spec[called]).toHaveBeenCalledTimes(1);
    if (called === 'update') expect(spec.update).toHaveBeenCalledWith(7, { value: '箱', sort: 1 }, row);
    expect(toast.mock.calls).toEqual([[want]]);
    expect([store.getState().dialog, store.getState().busy, queries.length]).toEqual([null, false, 1]);
  });

  it.each([
    { name: "page text and the server's message", err: new Error('单位已存在'), want: '保存失败：单位已存在' },
    { name: 'fallback without one', err: {}, want: '保存失败' },
  ])('a refused save keeps the dialog open with the $name', async ({ err, want }) => {
    const { store, toast, queries } = rig({ create: () => Promise.reject(err) });
    store.getState().open('form', null);
    expect(await store.getState().save({ value: '箱' })).toBe(false);
    expect(toast.mock.calls).toEqual([[want]]);
    expect([store.getState().dialog?.kind, store.getState().busy, queries.length]).toEqual(['form', false, 0]);
  });

  it('cannot be closed while saving', async () => {
    let finish!: () => void;
    const { store } = rig({ create: () => new Promise<void>((res) => (finish = res)) });
    store.getState().open('form', null);
    const saving = store.getState().save({ value: '箱' });
    expect([store.getState().busy, store.getState().close()]).toEqual([true, false]);
    finish();
    await saving;
    expect(store.getState().dialog).toBeNull();
  });
});

describe('list core: delete and switch', () => {
  it.each([
    { name: 'declined asks and sends nothing', confirm: false, fail: false, want: [], calls: 0 },
    { name: 'confirmed deletes and reloads', confirm: true, fail: false, want: [['已删除']], calls: 1 },
    { name: 'refused shows the page text and the message', confirm: true, fail: true, want: [['删除失败：已关联商品']], calls: 1 },
    { name: 'refused on a page that reloads anyway', confirm: true, fail: true, want: [['删除失败：已关联商品']], calls: 1, reloadAfterFailedDelete: true },
  ])('delete: $name', async ({ confirm, fail, want, calls, reloadAfterFailedDelete }) => {
    const remove = vi.fn(() => (fail ? Promise.reject(new Error('已关联商品')) : Promise.resolve()));
    const asked: string[] = [];
    const { store, toast, queries } = rig({ remove, confirm: (q) => (asked.push(q), confirm), reloadAfterFailedDelete });
    await store.getState().remove({ id: 3 });
    expect(asked).toEqual(['确定删除该商品单位吗？']);
    expect([remove.mock.calls.length, toast.mock.calls]).toEqual([calls, want]);
    expect(queries.length).toBe(confirm && (!fail || reloadAfterFailedDelete) ? 1 : 0);
  });

  it.each([
    { name: 'success toasts and reloads', fail: false, want: '修改成功' },
    { name: 'failure toasts the page text with the message and reloads', fail: true, want: '操作失败：无权限' },
  ])('switch: $name', async ({ fail, want }) => {
    const setStatus = vi.fn(() => (fail ? Promise.reject(new Error('无权限')) : Promise.resolve()));
    const { store, toast, queries } = rig({ setStatus });
    await store.getState().toggle({ id: 4, is_show: 1 }, 0);
    expect(setStatus).toHaveBeenCalledWith(4, 0, { id: 4, is_show: 1 });
    expect([toast.mock.calls, queries.length]).toEqual([[[want]], 1]);
  });
});

describe('list core: tones', () => {
  it('outcomes are successes, failed requests errors and failed checks warnings', async () => {
    const remove = vi.fn().mockRejectedValueOnce(new Error('已关联商品')).mockResolvedValue(undefined);
    const { store, tones } = rig({ remove, confirm: () => true });
    await store.getState().remove({ id: 3 });
    await store.getState().remove({ id: 3 });
    store.getState().open('form', null);
    await store.getState().save({ value: '' });
    expect(tones).toEqual(['error', 'success', 'warning']);
  });
});

describe('list core: checked rows', () => {
  it('the header checks the whole page, then none', async () => {
    const { store } = rig({}, 3);
    await store.getState().load();
    store.getState().toggleChecked(2);
    store.getState().toggleAllChecked();
    expect(store.getState().checked).toEqual([1, 2, 3]);
    store.getState().toggleAllChecked();
    expect(store.getState().checked).toEqual([]);
  });
});

describe('list core: a failure the request wrapper showed', () => {
  // The wrapper's toast is taken over: closed, and one error toast says the page's text and the reason.
  const closed: string[] = [];
  const shownError = (text: string) => markShown(new Error(text), { text, close: () => void closed.push(text) });
  it.each([
    { name: 'refused save', act: (s: ReturnType<typeof rig>['store']) => (s.getState().open('form', null), s.getState().save({ value: '箱' })), over: { create: () => Promise.reject(shownError('单位已存在')) }, want: ['单位已存在', '保存失败：单位已存在'] },
    { name: 'refused delete', act: (s: ReturnType<typeof rig>['store']) => s.getState().remove({ id: 3 }), over: { remove: () => Promise.reject(shownError('已关联商品')) }, want: ['已关联商品', '删除失败：已关联商品'] },
    { name: 'refused switch', act: (s: ReturnType<typeof rig>['store']) => s.getState().toggle({ id: 3 }, 0), over: { setStatus: () => Promise.reject(shownError('无权限')) }, want: ['无权限', '操作失败：无权限'] },
    { name: 'refused page action', act: (s: ReturnType<typeof rig>['store']) => s.getState().run(() => Promise.reject(shownError('x'))), over: {}, want: ['x', '操作失败：x'] },
    { name: 'expired login', act: (s: ReturnType<typeof rig>['store']) => s.getState().run(() => Promise.reject(markLoginExpiry(new Error('登录已过期')))), over: {}, want: [] },
  ])('$name: the wrapper\'s toast gives way to one with the page\'s text', async ({ act, over, want }) => {
    closed.length = 0;
    const { store, toast, tones } = rig(over);
    expect(await act(store)).toBe(false);
    expect([...closed, ...toast.mock.calls.map((c) => c[0])]).toEqual(want);
    expect(tones).toEqual(want.length ? ['error'] : []);
  });
});

describe('list core: selection across pages and batch actions', () => {
  it('checks survive paging; the header adds or drops only the page shown', async () => {
    const { store } = rig({}, 20);
    await store.getState().load();
    store.getState().toggleChecked(1);
    await store.getState().setPage(2);
    store.getState().toggleAllChecked();
    expect(store.getState().checked).toEqual([1, 16, 17, 18, 19, 20]);
    store.getState().toggleAllChecked();
    expect(store.getState().checked).toEqual([1]);
    expect(Object.keys(store.getState().checkedRows)).toEqual(['1']);
  });

  it.each([
    { name: 'success clears the choice and reloads', fail: false, want: { checked: [], toasts: [] } },
    { name: 'failure keeps the choice and toasts', fail: true, want: { checked: [2, 3], toasts: [['操作失败：批量失败']] } },
  ])('batch: $name', async ({ fail, want }) => {
    const { store, toast, queries } = rig({}, 5);
    await store.getState().load();
    store.getState().toggleChecked(2);
    store.getState().toggleChecked(3);
    const seen: unknown[] = [];
    await store.getState().runOnChecked((ids, rows) => {
      seen.push(ids, rows.map((r) => r.value));
      if (fail) throw new Error('批量失败');
    });
    expect(seen).toEqual([[2, 3], ['u2', 'u3']]);
    expect({ checked: store.getState().checked, toasts: toast.mock.calls }).toEqual(want);
    expect(queries.length).toBe(2);
  });

  it('batch without a choice says so and runs nothing', async () => {
    const { store, toast } = rig();
    const action = vi.fn();
    expect(await store.getState().runOnChecked(action, { empty: '请选择数据' })).toBe(false);
    expect([action.mock.calls.length, toast.mock.calls]).toEqual([0, [['请选择数据']]]);
  });
});

describe('list core: tabs and their counts', () => {
  it('a tab sets its filter, goes to page 1, and counts come from the list reply', async () => {
    const queries: Query[] = [];
    const { store } = rig({
      initialTab: '',
      countsOf: (r) => (r as { stat: Record<string, number> }).stat,
      fetch: async (q) => (queries.push(q), { list: [], count: 0, stat: { '': 9, '1': q.tab === '1' ? 4 : 5 } }),
    });
    await store.getState().load();
    await store.getState().setTab('1');
    expect([queries.map((q) => q.tab), queries.at(-1)?.page, store.getState().counts]).toEqual([['', '1'], 1, { '': 9, '1': 4 }]);
  });

  it('counts from a count request for the applied filters; a failed one keeps the last counts', async () => {
    let fail = false;
    const fetchCounts = vi.fn(async (q: { filters: Record<string, unknown> }) => {
      if (fail) throw new Error('x');
      return { all: q.filters.value ? 1 : 3 };
    });
    const { store } = rig({ fetchCounts });
    await store.getState().load();
    store.getState().setFilter('value', 'u1');
    await store.getState().search();
    expect(store.getState().counts).toEqual({ all: 1 });
    fail = true;
    await store.getState().load();
    expect(store.getState().counts).toEqual({ all: 1 });
  });
});

describe('list core: named tabs', () => {
  it('takes the tab names of the count request, and a tab change clears the checked rows when asked', async () => {
    const { store } = rig({ initialTab: 1, clearCheckedOnTab: true, fetchCounts: async () => ({ counts: { 1: 2 }, names: { 1: '出售中' } }) });
    await store.getState().load();
    store.getState().toggleChecked(1);
    await store.getState().setTab(2);
    expect([store.getState().counts, store.getState().tabNames, store.getState().checked]).toEqual([{ 1: 2 }, { 1: '出售中' }, []]);
  });
});

describe('list core: delete confirmation by dialog', () => {
  it.each([
    { name: 'a dialog answering no sends nothing', answer: false, calls: 0 },
    { name: 'a dialog answering yes deletes', answer: true, calls: 1 },
  ])('$name', async ({ answer, calls }) => {
    const remove = vi.fn(async () => undefined);
    const { store } = rig({ remove, confirm: () => new Promise<boolean>((res) => setTimeout(() => res(answer), 0)) });
    await store.getState().remove({ id: 3 });
    expect(remove).toHaveBeenCalledTimes(calls);
  });
});

describe('list core: expanded rows', () => {
  it('toggles one row and sets all', () => {
    const { store } = rig();
    store.getState().toggleExpanded(1);
    store.getState().toggleExpanded(2);
    store.getState().toggleExpanded(1);
    expect(store.getState().expanded).toEqual([2]);
    store.getState().setExpanded([4, 5]);
    expect(store.getState().expanded).toEqual([4, 5]);
  });
});
