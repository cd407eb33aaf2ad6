import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AxiosRequestConfig } from 'axios';
import { installFakeIpc } from '../../test/fakeIpc';
import { SiteStore } from '../stores/siteStore';
import { emptyBackStack, goBack, remember, type BackStack } from './backStack';
import type { MenuItem } from './menus';
import { resetWorkbench, startTaskPolling, TASK_POLL_MS, WorkbenchStore } from './workbenchStore';
import { entryView } from './view';

const api = vi.hoisted(() => ({ request: (_c: AxiosRequestConfig): Promise<unknown> => Promise.reject(new Error('unset')) }));
vi.mock('../http', () => ({ apiRequest: (c: AxiosRequestConfig) => api.request(c) }));

const it_ = (n: string, id?: number): MenuItem => (id === undefined ? { n } : { n, id });
const A = it_('A', 1);
const B = it_('B', 2);
const C = it_('C', 3);

describe('back stack', () => {
  type Step = { select: MenuItem | null } | 'back';
  it.each<{ name: string; steps: Step[]; want: { selected: string | null; stack: string[] } }>([
    { name: 'each new entry pushes the previous one', steps: [{ select: A }, { select: B }, { select: C }], want: { selected: 'C', stack: ['A', 'B'] } },
    { name: 'the same entry again pushes nothing', steps: [{ select: A }, { select: { n: 'other title', id: 1 } }], want: { selected: 'other title', stack: [] } },
    { name: 'back pops without pushing, twice', steps: [{ select: A }, { select: B }, { select: C }, 'back', 'back'], want: { selected: 'A', stack: [] } },
    { name: 'back on an empty stack selects nothing', steps: [{ select: A }, 'back'], want: { selected: null, stack: [] } },
    { name: 'clearing the selection keeps the last entry', steps: [{ select: A }, { select: null }, { select: B }], want: { selected: 'B', stack: ['A'] } },
    { name: 'after back a new entry pushes the popped one', steps: [{ select: A }, { select: B }, 'back', { select: C }], want: { selected: 'C', stack: ['A'] } },
  ])('$name', ({ steps, want }) => {
    let bs: BackStack = emptyBackStack;
    let selected: MenuItem | null = null;
    for (const s of steps) {
      if (s === 'back') ({ bs, item: selected } = goBack(bs));
      else {
        selected = s.select;
        bs = remember(bs, s.select);
      }
    }
    expect({ selected: selected?.n ?? null, stack: bs.stack.map((x) => x.n) }).toEqual(want);
  });
});

describe('workbench navigation', () => {
  beforeEach(() => {
    resetWorkbench();
    api.request = async () => ({});
    SiteStore.setState({ sites: [{ mer_id: 7, n: '店', pz: '我的店', i: '', bg: '', logo: '', owner: 'self' }], current: 0 });
  });

  const nav = () => WorkbenchStore.getState();
  it.each([
    { name: 'back outside func returns to func with no entry', run: () => { nav().select(A); nav().setView({ type: 'drive' }); nav().goBack(); }, want: { view: 'func', selected: null } },
    { name: 'back in func walks the stack', run: () => { nav().openFunc(A); nav().openFunc(B); nav().goBack(); }, want: { view: 'func', selected: 'A' } },
    { name: 'opening a function by title looks it up in the menu', run: () => nav().openFunc('分类管理'), want: { view: 'func', selected: '分类管理' } },
    { name: 'a drawer key of the rail opens the module list', run: () => nav().openDrawerKey('更多专家·技能'), want: { view: 'worklist', selected: null } },
    { name: 'an unknown drawer key does nothing', run: () => nav().openDrawerKey('更多渠道'), want: { view: 'ai', selected: null } },
    { name: 'search keeps the row selection, other views clear it', run: () => { nav().setSelection([1]); nav().setView({ type: 'search' }); }, want: { view: 'search', selected: null, selection: [1] } },
  ])('$name', ({ run, want }) => {
    run();
    const s = nav();
    expect({ view: s.view.type, selected: s.selected?.n ?? null, ...('selection' in want ? { selection: s.selection } : {}) }).toEqual(want);
  });

  it('opening a task centre or picking a site clears the active task', () => {
    WorkbenchStore.setState({ activeTask: 'wt-1' });
    nav().setView({ type: 'ai' });
    expect(nav().activeTask).toBe('wt-1');
    nav().setView({ type: 'tool', key: '任务中心' });
    expect(nav().activeTask).toBeNull();
  });

  it('auto-selects the first entry (or its first sub-entry) in func', () => {
    nav().setView({ type: 'func' });
    nav().autoSelect();
    expect(nav().selected?.n).toBe('工作台');
    WorkbenchStore.setState({ selected: null, menu: [{ g: 'x', k: '', it: [{ n: '商品', sub: [{ n: '商品列表' }] }] }] });
    nav().autoSelect();
    expect(nav().selected?.n).toBe('商品列表');
  });

  it('a store change starts the back stack afresh and drops an entry the new menu lacks', async () => {
    nav().openFunc(A);
    nav().openFunc(B);
    api.request = async () => [{ title: '新店', children: [{ title: '看板' }] }];
    await nav().loadMenu({ mer_id: 2, n: '', pz: '我的店', i: '', bg: '', logo: '', owner: 'self' });
    expect([nav().selected, nav().back.stack, nav().back.last]).toEqual([null, [], null]);
    nav().autoSelect();
    nav().goBack();
    expect(nav().selected).toBeNull();
  });

  it('drops a store menu that arrives after the store changed again', async () => {
    const replies: Record<number, (v: unknown) => void> = {};
    api.request = (c) => new Promise((resolve) => (replies[Number(c.params?.mer_id)] = resolve));
    const first = nav().loadMenu({ mer_id: 1, n: '', pz: '我的店', i: '', bg: '', logo: '', owner: 'self' });
    const second = nav().loadMenu({ mer_id: 2, n: '', pz: '我的店', i: '', bg: '', logo: '', owner: 'self' });
    replies[2]([{ title: '二号店', children: [{ title: '看板' }] }]);
    await second;
    replies[1]([{ title: '一号店', children: [{ title: '看板' }] }]);
    await first;
    expect(nav().menu.map((g) => g.g)).toEqual(['二号店']);
  });

  it.each([
    { name: 'a blank name keeps the old one and posts nothing', key: 'wt-5', to: '   ', want: '旧名', posted: [] as unknown[] },
    { name: 'a trimmed name is applied and posted', key: 'wt-5', to: ' 新名 ', want: '新名', posted: [{ id: 5, title: '新名' }] },
    { name: 'a local entry is renamed without a post', key: 'wt-0', to: '新名', want: '新名', posted: [] },
  ])('rename: $name', ({ key, to, want, posted }) => {
    const sent: unknown[] = [];
    api.request = async (c) => {
      sent.push(c.data);
      return null;
    };
    WorkbenchStore.setState({ tasks: [{ k: key, n: '旧名', st: 'run', tm: '刚刚' }] });
    nav().renameTask(key, to);
    expect(nav().tasks[0].n).toBe(want);
    expect(sent).toEqual(posted);
  });
});

describe('task polling', () => {
  let replies: unknown[];
  beforeEach(() => {
    vi.useFakeTimers();
    resetWorkbench();
    replies = [];
    api.request = async (c) => {
      if (c.url !== '/api/work/tasks') throw new Error(`unexpected ${c.url}`);
      const r = replies.shift();
      if (r instanceof Error) throw r;
      return r;
    };
  });
  afterEach(() => vi.useRealTimers());

  const task = (id: number, status: string, title = `任务${id}`) => ({ id, title, status, type: 'new_task', created_at: 0 });

  it.each([
    {
      name: 'the first poll never notifies; running to fail notifies once',
      polls: [[task(1, 'run')], [task(1, 'fail')], [task(1, 'fail')]],
      notes: [{ title: '任务失败', body: '任务1' }],
      shown: ['wt-1:fail'],
    },
    {
      name: 'done at the first poll is only remembered',
      polls: [[task(1, 'ok')], [task(1, 'ok')]],
      notes: [],
      shown: ['wt-1:ok'],
    },
    {
      name: 'an empty reply keeps the list, a failure changes nothing',
      polls: [[task(1, 'run'), task(2, 'run')], [], new Error('down'), [task(2, 'ok')]],
      notes: [{ title: '任务完成', body: '任务2' }],
      shown: ['wt-2:ok'],
    },
    {
      name: 'a capped reply keeps the server count',
      polls: [{ list: [task(1, 'run')], count: 40 }],
      notes: [],
      shown: ['wt-1:run'],
      total: 40,
    },
  ])('$name', async ({ polls, notes, shown, total }) => {
    const ipc = installFakeIpc({ 'notification.is_permission_granted': () => true, 'notification.notify': () => null, 'log.log': () => null });
    replies = [...polls];
    const stop = startTaskPolling();
    await vi.advanceTimersByTimeAsync(0);
    for (let i = 1; i < polls.length; i++) await vi.advanceTimersByTimeAsync(TASK_POLL_MS);
    stop();
    await vi.advanceTimersByTimeAsync(TASK_POLL_MS);
    expect(ipc.calls.filter((c) => c.cmd === 'notification.notify').map((c) => c.args)).toEqual(notes);
    expect(WorkbenchStore.getState().tasks.map((t) => `${t.k}:${t.st}`)).toEqual(shown);
    if (total) expect(WorkbenchStore.getState().tasksTotal).toBe(total);
  });

  it('a created task shows at once, becomes active and is watched for its finish', async () => {
    const ipc = installFakeIpc({ 'notification.is_permission_granted': () => true, 'notification.notify': () => null, 'log.log': () => null });
    const polls = [[task(1, 'ok')], [task(9, 'ok', '写文案'), task(1, 'ok')]];
    api.request = async (c) => (c.url === '/api/work/task/create' ? { ...task(9, 'run'), title: c.data.title } : polls.shift());
    await WorkbenchStore.getState().pollTasks();
    const key = await WorkbenchStore.getState().createTask('写文案');
    expect(key).toBe('wt-9');
    expect(WorkbenchStore.getState().activeTask).toBe('wt-9');
    expect(WorkbenchStore.getState().tasks.map((t) => t.k)).toEqual(['wt-9', 'wt-1']);
    await WorkbenchStore.getState().pollTasks();
    await vi.advanceTimersByTimeAsync(0);
    expect(ipc.calls.filter((c) => c.cmd === 'notification.notify').map((c) => c.args)).toEqual([{ title: '任务完成', body: '写文案' }]);
  });
});

describe('the task total', () => {
  const task = (id: number) => ({ id, title: `任务${id}`, status: 'ok', type: 'new_task', created_at: 0 });
  beforeEach(() => resetWorkbench());

  it.each([
    { name: 'a capped list: the delete lowers the server count at once', listed: [1, 2, 3], count: 4, remove: 'wt-2', want: { shown: 2, total: 3 } },
    { name: 'an uncapped list stays uncapped', listed: [1, 2], count: 2, remove: 'wt-1', want: { shown: 1, total: 1 } },
    { name: 'a key not listed changes nothing', listed: [1, 2, 3], count: 4, remove: 'wt-9', want: { shown: 3, total: 4 } },
  ])('$name', async ({ listed, count, remove, want }) => {
    api.request = async (c) => (c.url === '/api/work/task/delete' ? null : { list: listed.map(task), count });
    await WorkbenchStore.getState().pollTasks();
    WorkbenchStore.getState().deleteTask(remove);
    const s = WorkbenchStore.getState();
    expect({ shown: s.tasks.length, total: s.tasksTotal }).toEqual(want);
  });

  it('a created task raises the total', async () => {
    api.request = async (c) => (c.url === '/api/work/task/create' ? task(9) : { list: [task(1), task(2)], count: 5 });
    await WorkbenchStore.getState().pollTasks();
    await WorkbenchStore.getState().createTask('新任务');
    expect([WorkbenchStore.getState().tasks.length, WorkbenchStore.getState().tasksTotal]).toEqual([3, 6]);
  });
});

describe('entry view', () => {
  it.each([
    ['', { type: 'ai' }],
    ['?win=main', { type: 'ai' }],
    ['?erp_share=rs%2B1', { type: 'erp', tab: 'reports' }],
  ])('the page address %s opens %o', (search, view) => expect(entryView(search)).toEqual(view));
});
