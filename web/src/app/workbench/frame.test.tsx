import { beforeEach, describe, expect, it, vi } from 'vitest';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import type { AxiosRequestConfig } from 'axios';
import { installFakeIpc } from '../../test/fakeIpc';
import { AuthStore } from '../../core/authStore';
import { ROUTER_FUTURE } from '../AppShell';
import { ModuleStore } from '../../core/stores/moduleStore';
import { SiteStore, type Site } from '../../core/stores/siteStore';
import { titleBarWanted, WindowTitleBar } from '../WindowTitleBar';
import { badgeText, setRailBadge } from '../../core/workbench/badges';
import { Crumb, Drawer, drawerModules } from './Panels';
import type { WorkbenchView } from '../../core/workbench/view';
import { footerLines, Rail } from './Rail';
import { RailResizer } from './RailParts';
import { resetWorkbench, WorkbenchStore } from '../../core/workbench/workbenchStore';

const api = vi.hoisted(() => ({ request: (_c: AxiosRequestConfig): Promise<unknown> => Promise.resolve({ unread: 0 }) }));
vi.mock('../../core/http', () => ({ apiRequest: (c: AxiosRequestConfig) => api.request(c) }));

const site = (p: Partial<Site>): Site => ({ mer_id: 0, n: '店', pz: '', i: '', bg: '', logo: '', owner: 'self', ...p });

describe('rail', () => {
  beforeEach(() => {
    resetWorkbench();
    api.request = async () => ({ unread: 2 });
    ModuleStore.setState({
      categories: [{ code: 'store', name: '门店' }, { code: 'kb', name: '资料库' }],
      appsByCat: {
        store: [{ code: 'channel_xhs', name: '小红书', category: 'store' }, { code: 'shop_x', name: '不是渠道', category: 'store' }],
        kb: [{ code: 'kb_service', name: '智能客服', category: 'kb' }, { code: 'kb_note', name: '笔记', category: 'kb', badge: '新' }],
      },
    });
  });

  function renderRail(sites: Site[], toast = vi.fn()) {
    const nav = WorkbenchStore.getState();
    const spies = { pickSite: vi.spyOn(nav, 'pickSite'), openPending: vi.spyOn(nav, 'openPending') };
    render(<Rail sites={sites} current={0} nav={nav} tasks={[]} tasksTotal={0} activeTask={null} width={216} toast={toast} />);
    return { spies, toast };
  }

  it.each([
    { name: 'under review: toast and the status dialog', s: site({ owner: 'pending', n: '审核店', intentionStatus: 0 }), want: 'dialog' },
    { name: 'rejected: the onboarding form', s: site({ owner: 'pending', n: '驳回店', intentionStatus: -1 }), want: 'pending' },
    { name: 'a real store is picked', s: site({ mer_id: 3, n: '真店' }), want: 'pick' },
  ])('a store row click, $name', async ({ s, want }) => {
    const { spies, toast } = renderRail([s]);
    fireEvent.click(screen.getByText(s.n));
    expect(toast.mock.calls.length > 0).toBe(want === 'dialog');
    if (want === 'dialog') {
      expect(toast).toHaveBeenCalledWith('该店铺正在平台审核中，请等待审核结果', 'warning');
      expect(await screen.findByText(`${s.n} · 店铺状态说明`)).toBeTruthy();
    }
    expect(spies.openPending.mock.calls.length).toBe(want === 'pending' ? 1 : 0);
    expect(spies.pickSite.mock.calls.length).toBe(want === 'pick' ? 1 : 0);
  });

  it('shows the channel modules, registry counts over badge texts, the unread dot and the capped-list note', async () => {
    setRailBadge('kb_service', 120);
    const nav = WorkbenchStore.getState();
    AuthStore.setState({ token: 't' });
    const { container } = render(
      <Rail sites={[]} current={0} nav={nav} tasks={[{ k: 'wt-1', n: '任务', st: 'run', tm: '刚刚' }]} tasksTotal={30} activeTask={null} width={216} toast={() => undefined} />,
    );
    expect([...container.querySelectorAll('[data-sec="channel"] .rail-row-name')].map((e) => e.textContent)).toEqual(['小红书']);
    const badge = container.querySelector('[data-code="kb_service"] .rail-badge')!;
    expect([badge.textContent, badge.getAttribute('title')]).toEqual(['99+', '120个会话待处理']);
    expect(container.querySelector('[data-code="kb_note"] .rail-badge')!.textContent).toBe('新');
    expect(screen.getByText('仅显示最近 1 条，共 30 条')).toBeTruthy();
    await waitFor(() => expect(container.querySelector('.rail-dot')).not.toBeNull());
    act(() => setRailBadge('kb_service', 0));
    expect(container.querySelector('[data-code="kb_service"] .rail-badge')).toBeNull();
  });

  it.each([
    { name: 'Escape leaves the name unchanged', key: 'Escape', typed: '新名字', want: '旧名字', renamed: 0 },
    { name: 'Enter commits the trimmed name', key: 'Enter', typed: ' 新名字 ', want: '新名字', renamed: 1 },
    { name: 'Enter on blank text keeps the name', key: 'Enter', typed: '  ', want: '旧名字', renamed: 0 },
  ])('renaming a task: $name', async ({ key, typed, want, renamed }) => {
    const posts: unknown[] = [];
    api.request = async (c) => (c.url === '/api/work/task/rename' ? posts.push(c.data) : { unread: 0 });
    WorkbenchStore.setState({ tasks: [{ k: 'wt-7', n: '旧名字', st: 'ok', tm: '刚刚' }] });
    function Host() {
      const tasks = WorkbenchStore((s) => s.tasks);
      return <Rail sites={[]} current={0} nav={WorkbenchStore.getState()} tasks={tasks} tasksTotal={0} activeTask={null} width={216} toast={() => undefined} />;
    }
    render(<Host />);
    fireEvent.click(screen.getByLabelText('更多操作'));
    fireEvent.click(await screen.findByText('重命名'));
    const input = document.querySelector('.rail-task-input') as HTMLInputElement;
    fireEvent.change(input, { target: { value: typed } });
    fireEvent.keyDown(input, { key });
    expect(document.querySelector('.rail-task-input')).toBeNull();
    expect(screen.getByText(want)).toBeTruthy();
    expect(posts).toHaveLength(renamed);
    expect(WorkbenchStore.getState().activeTask).toBeNull();
  });

  it.each([
    { n: 0, want: null }, { n: 1, want: '1' }, { n: 99, want: '99' }, { n: 100, want: '99+' },
  ])('badge text for $n', ({ n, want }) => expect(badgeText(n)).toBe(want));

  it.each([
    { name: 'a partner store names the staff', s: { staff_name: '王', staff_role: '店长', staff_phone: '139' }, user: { nickname: 'n', account: 'acc' }, token: true, want: ['王', '店长 · 139'] },
    { name: 'the user nickname and account', s: undefined, user: { nickname: '爱丽丝', account: 'alice' }, token: true, want: ['爱丽丝', 'alice'] },
    { name: 'falls to the phone', s: undefined, user: { phone: '138' }, token: true, want: ['138', '账号与安全 ›'] },
    { name: 'loading while the record is missing', s: undefined, user: null, token: true, want: ['加载中…', '账号与安全 ›'] },
    { name: 'logged out', s: undefined, user: null, token: false, want: ['未登录', '账号与安全 ›'] },
  ])('footer: $name', ({ s, user, token, want }) => {
    expect(footerLines(s ? site(s) : undefined, user, token)).toEqual(want);
  });

  it('the resizer clamps the drag and a double click restores 216', () => {
    const onResize = vi.fn();
    const { container } = render(<RailResizer width={216} min={180} max={360} onResize={onResize} />);
    const handle = container.querySelector('.rail-resizer')!;
    fireEvent.mouseDown(handle, { button: 0, clientX: 216 });
    expect(document.body.style.cursor).toBe('col-resize');
    fireEvent.mouseMove(document, { clientX: 2000 });
    fireEvent.mouseMove(document, { clientX: 100 });
    fireEvent.mouseUp(document);
    fireEvent.mouseMove(document, { clientX: 300 });
    expect(onResize.mock.calls.map((c) => c[0])).toEqual([360, 180]);
    expect(document.body.style.cursor).toBe('');
    fireEvent.doubleClick(handle);
    expect(onResize).toHaveBeenLastCalledWith(216);
  });
});

describe('drawer', () => {
  const m = (code: string, category: string) => ({ code, name: code, category });
  const mods = {
    experts: [m('e', 'expert')], kbs: [m('k', 'kb')], plugins: [m('p', 'plugin')],
    stores: [m('channel_mp', 'store'), m('shop', 'store')],
  };
  it.each([
    { key: '更多专家', want: ['expert', 'e'] },
    { key: '资料库', want: ['kb', 'k'] },
    { key: '更多资料库', want: ['kb', 'k'] },
    { key: '插件总览', want: ['plugin', 'p'] },
    { key: '更多插件', want: ['plugin', 'p'] },
    { key: '更多渠道', want: ['channel', 'channel_mp'] },
    { key: '别的', want: null },
  ])('"$key" lists its modules', ({ key, want }) => {
    const got = drawerModules(key, mods);
    expect(got && [got.category, ...got.list.map((x) => x.code)]).toEqual(want);
  });

  it('a row opens its view and closes the drawer; an empty list says so', () => {
    resetWorkbench();
    ModuleStore.setState({ experts: [{ code: 'e1', name: '运营专家', category: 'expert' }], kbs: [] });
    const nav = WorkbenchStore.getState();
    const { rerender } = render(<Drawer drawerKey="更多专家" nav={nav} />);
    nav.openDrawer('更多专家');
    fireEvent.click(screen.getByText('运营专家'));
    expect([WorkbenchStore.getState().view, WorkbenchStore.getState().drawer]).toEqual([{ type: 'expert', key: 'e1' }, null]);
    rerender(<Drawer drawerKey="资料库" nav={nav} />);
    expect(screen.getByText('暂无可用模块')).toBeTruthy();
  });
});

describe('the drawer goes', () => {
  it.each([
    { name: 'on Esc', act: () => fireEvent.keyDown(window, { key: 'Escape' }) },
    { name: 'when the rail opens a view', act: () => WorkbenchStore.getState().setView({ type: 'ai' }) },
    { name: 'when a store-menu entry opens', act: () => WorkbenchStore.getState().openFunc({ n: '商品列表' }) },
  ])('$name', ({ act }) => {
    resetWorkbench();
    ModuleStore.setState({ appsByCat: { store: [{ code: 'channel_dy', name: '抖音', category: 'store' }] } });
    WorkbenchStore.getState().openDrawer('更多渠道');
    render(<Drawer drawerKey="更多渠道" nav={WorkbenchStore.getState()} />);
    act();
    expect(WorkbenchStore.getState().drawer).toBeNull();
  });
});

describe('crumb', () => {
  const store = site({ mer_id: 1, n: '旗舰店', pz: '我的店' });
  const expert = { code: 'expert_ops', name: '运营专家', category: 'expert', description: '活动策划' };
  it.each<{ name: string; view: WorkbenchView; site?: Site; chatExpert?: typeof expert; want: string }>([
    { name: 'a new conversation', view: { type: 'ai' }, site: store, want: '新任务' },
    { name: 'the chat with an expert', view: { type: 'ai' }, chatExpert: expert, want: '运营专家活动策划' },
    { name: 'the back office', view: { type: 'func' }, site: store, want: '旗舰店我的店' },
    { name: 'the back office without a store', view: { type: 'func' }, want: '未选择店铺' },
    { name: 'a known expert page', view: { type: 'expert', key: 'expert_ops' }, want: '运营专家活动策划' },
    { name: 'a missing plug-in', view: { type: 'plugin', key: 'nope' }, want: '技能' },
    { name: 'the knowledge list', view: { type: 'worklist', key: 'kb' }, want: '知识库' },
    { name: 'SCRM without its module, a tab of its own', view: { type: 'scrm', tab: 'wecom' }, want: 'SCRM会员 · 企微映射' },
    { name: 'SCRM operations tabs', view: { type: 'scrm', tab: 'ops' }, want: 'SCRM会员 · 企微运营' },
    { name: 'an account page', view: { type: 'account', key: 'team' }, want: '账户信息 / 团队管理' },
    { name: 'the task centre without a store', view: { type: 'tool', key: '任务中心' }, want: '任务中心' },
    { name: 'the drive without a store', view: { type: 'drive' }, want: '工作台' },
    { name: 'a new store', view: { type: 'newSite' }, site: store, want: '开通新的私域阵地' },
    // The pending store's own name, not the current store's.
    { name: 'a pending store opening', view: { type: 'storeOnboard', openOrderId: 502, merName: '待补资料店' }, site: store, want: '待补资料店待补资料' },
    { name: 'a pending opening no longer listed', view: { type: 'storeOnboard', openOrderId: 9, merName: '新店' }, site: store, want: '新店待补资料' },
  ])('$name', ({ view, site: s, chatExpert, want }) => {
    SiteStore.setState({ sites: [store, site({ n: '待补资料店', owner: 'pending', openOrderId: 502, intentionStatus: 2 })] });
    ModuleStore.setState({ appsByCat: { expert: [expert] } });
    resetWorkbench();
    WorkbenchStore.setState({ view, chatExpert: chatExpert ?? null });
    const { container } = render(<Crumb nav={WorkbenchStore.getState()} site={s} />);
    const words = [...container.querySelectorAll('.crumb-text, .crumb-sub, .crumb-item')].map((e) => e.textContent);
    expect(words.join('')).toBe(want);
  });
});

describe('window title bar', () => {
  it.each([
    { name: 'inside the shell', search: '', shell: true, want: true },
    { name: 'a browser without the switch', search: '?x=1', shell: false, want: false },
    { name: 'a browser with tdb=1', search: '?tdb=1', shell: false, want: true },
    { name: 'a browser with windowbar=1', search: '?windowbar=1', shell: false, want: true },
    { name: 'windowbar other than 1', search: '?windowbar=true', shell: false, want: false },
  ])('drawn: $name', ({ search, shell, want }) => expect(titleBarWanted(search, shell)).toBe(want));

  function renderBar(path: string) {
    let maximized = false;
    const ipc = installFakeIpc({
      'window.is_maximized': () => maximized,
      'window.toggle_maximize': () => {
        maximized = !maximized;
        return null;
      },
      'window.minimize': () => null,
      'window.close': () => null,
      win_drag_start: () => null,
    });
    AuthStore.setState({ token: 't' });
    const view = render(
      <MemoryRouter initialEntries={[path]} future={ROUTER_FUTURE}>
        <WindowTitleBar />
      </MemoryRouter>,
    );
    const cmds = () => ipc.calls.map((c) => c.cmd).filter((c) => c !== 'window.is_maximized');
    return { ...view, ipc, cmds };
  }

  it('moves, maximises, restores, minimises and closes the window', async () => {
    const { container, cmds } = renderBar('/');
    const bar = container.querySelector('.window-title-bar')!;
    fireEvent.mouseDown(bar.querySelector('.tb-drag')!, { button: 0, detail: 1 });
    fireEvent.mouseDown(screen.getByTitle('最小化'), { button: 0, detail: 1 });
    await waitFor(() => expect(cmds()).toEqual(['win_drag_start']));
    fireEvent.click(screen.getByTitle('最大化'));
    expect(await screen.findByTitle('还原')).toBeTruthy();
    fireEvent.doubleClick(bar.querySelector('.tb-drag')!);
    expect(await screen.findByTitle('最大化')).toBeTruthy();
    fireEvent.doubleClick(screen.getByTitle('隐藏左侧菜单栏'));
    fireEvent.click(screen.getByTitle('最小化'));
    fireEvent.click(screen.getByTitle('关闭'));
    await waitFor(() => expect(cmds()).toEqual(['win_drag_start', 'window.toggle_maximize', 'window.toggle_maximize', 'window.minimize', 'window.close']));
  });

  it('shows the rail and search pills only outside the login page', () => {
    const onSearch = vi.fn();
    window.__w = { toast: vi.fn(), openDw: vi.fn(), onSearch, onNewTask: vi.fn(), onHistory: vi.fn(), openTool: vi.fn() };
    renderBar('/');
    fireEvent.click(screen.getByTitle('搜索内容'));
    expect(onSearch).toHaveBeenCalled();
    fireEvent.click(screen.getByTitle('隐藏左侧菜单栏'));
    expect(screen.getByTitle('显示左侧菜单栏')).toBeTruthy();
    delete window.__w;
  });

  it('on the login page only the window buttons show', () => {
    renderBar('/login');
    expect(screen.queryByTitle('搜索内容')).toBeNull();
    expect(screen.getByTitle('关闭')).toBeTruthy();
  });
});
