import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { forceLogout, loginRedirect, resetForcedOutForTests } from '../../core/forcedOut';
import { getSessionToken, setSessionToken, setWindowToken } from '../../core/session';
import { credentialGet, credentialSet } from '../../desktop/bridge';
import { setScrmRequest, type ScrmRequest } from '../../list/scrm/api';
import { ScrmMemberFilterStore } from './filterStore';
import { mergeTarget } from './logic';
import { activeGroup, MENU, pageOf } from './nav';
import { calendarPage, localSeconds } from './ops/calendar';
import { configPage } from './ops/config';
import { CONFIG_TABLE, configSummary } from './ops/configTable';
import { ScrmListPage } from '../../list/scrm/ScrmListPage';
import { stepsOf } from './ops/sop';
import { WecomMapping } from './pages/WecomMapping';
import { AuthPanel } from './AuthPanel';
import SidebarCustomerCard from './SidebarCustomerCard';

type Call = Parameters<ScrmRequest>[0];

function answer(reply: (c: Call) => unknown) {
  const calls: Call[] = [];
  setScrmRequest((c) => { calls.push(c); return Promise.resolve(reply(c)); });
  return calls;
}

beforeEach(() => ScrmMemberFilterStore.setState({ keyword: '', merged: '', page: 1, current: null }));
afterEach(() => setScrmRequest(null));

describe('the console menu', () => {
  it.each([
    ['overview', 'home', 'overview'],
    ['member', 'member', 'member'],
    ['ops_session', 'more', 'session'],
    ['ops_unknown', 'home', 'session'],
    ['goods_alias', 'more', 'goods_alias'],
    ['st_stats', 'more', 'stats'],
    ['cm_loss', 'cust', 'config'],
    ['auth', 'setting', 'auth'],
  ])('tab %s is in group %s and served by %s', (tab, group, page) => {
    expect(activeGroup(tab).key).toBe(group);
    expect(pageOf(tab)).toBe(page);
  });

  it('the configuration table holds exactly the menu entries the configuration page serves', () => {
    const served = MENU.flatMap((g) => g.entries).filter((x) => !x.alias && pageOf(x.key) === 'config').map((x) => x.key);
    expect(served.length).toBeGreaterThan(0);
    expect(Object.keys(CONFIG_TABLE).sort()).toEqual([...new Set(served)].sort());
  });

  it.each([
    [{ assignee: '', daily_limit: ' ', note: '' }, '—'],
    [{ assignee: '张三', daily_limit: '5', note: '' }, 'assignee: 张三 · daily_limit: 5'],
  ])('the payload %j sums up as %s', (payload, want) => expect(configSummary(CONFIG_TABLE.mkt_batch, payload)).toBe(want));
});

describe('the configuration page', () => {
  it('21 configurations show "共 21 条 · 第 1 / 2 页"; a new one is saved with its scene and payload, then page 1 loads', async () => {
    const calls = answer((c) => (c.method === 'post' ? null : { data: { list: [{ id: 1, name: 'a', status: 0, payload: '{"assignee":""}', update_time: '2024-05-01 10:00:00' }], count: 21 } }));
    const toast = vi.fn();
    render(<ScrmListPage def={configPage('mkt_batch')} toast={toast} storeId={() => 101} />);
    expect(await screen.findByText('共 21 条 · 第 1 / 2 页')).toBeTruthy();
    expect(screen.getByText('—')).toBeTruthy();
    fireEvent.click(screen.getByText('下一页'));
    await waitFor(() => expect(calls.at(-1)?.params).toMatchObject({ scene: 'mkt_batch', page: 2, limit: 20 }));
    fireEvent.click(screen.getByText('新增配置'));
    fireEvent.change(screen.getByPlaceholderText('便于识别的配置名称'), { target: { value: '五月' } });
    fireEvent.change(screen.getByPlaceholderText('员工昵称，多人逗号分隔'), { target: { value: '张三' } });
    fireEvent.click(screen.getByText('保存'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith('已创建', 'success'));
    expect(calls.find((c) => c.method === 'post')?.data).toEqual({ id: 0, scene: 'mkt_batch', name: '五月', payload: { phones: '', assignee: '张三', daily_limit: '', note: '' }, status: 1 });
    await waitFor(() => expect(calls.at(-1)?.params).toMatchObject({ page: 1 }));
  });
});

describe('rules', () => {
  it.each([
    ['12a', 12], ['7', 7], ['0', null], ['abc', null], ['', null], ['-3', null],
  ])('merge target %j reads as %j', (text, want) => expect(mergeTarget(text)).toBe(want));

  it.each([
    ['not json', 'not json'],
    ['', []],
    ['[]', []],
    ['[{"day":0,"action":"发欢迎语"}]', [{ day: 0, action: '发欢迎语' }]],
  ])('SOP steps %j are saved as %j', (text, want) => expect(stepsOf(text)).toEqual(want));

  it('a calendar time is its local moment in whole Unix seconds', () => {
    vi.stubEnv('TZ', 'Asia/Shanghai');
    try {
      const at = Date.UTC(2026, 0, 1, 19, 4) / 1000;
      expect([
        '2026-01-02T03:04', '2026-01-02 03:04', ' 2026/1/2 3:04 ', '2026-01-02 03:04:59', '2026-01-02', '', '2026-02-30 03:04', '2026-01-02 24:00', '今天',
      ].map(localSeconds)).toEqual([at, at, at, at + 59, null, null, null, null, null]);
    } finally {
      vi.unstubAllEnvs();
    }
  });
});

describe('群日历', () => {
  afterEach(() => setScrmRequest(null));

  it.each([
    { name: 'typed with a space', typed: '2026-01-02 03:04', via: 'text' },
    { name: 'picked from the calendar', typed: '2026-01-02T03:04', via: 'picker' },
  ])('执行时间 $name is taken', async ({ typed, via }) => {
    const posts: Call[] = [];
    setScrmRequest((c) => {
      if (c.method === 'post') posts.push(c);
      return Promise.resolve(c.method === 'post' ? {} : { list: [], count: 0 });
    });
    render(<ScrmListPage def={calendarPage} toast={vi.fn()} storeId={() => 101} />);
    fireEvent.click(await screen.findByText('新建日历事件'));
    fireEvent.change(screen.getByPlaceholderText('事件标题'), { target: { value: '周会' } });
    const text = screen.getByPlaceholderText('如 2026-01-02 03:04') as HTMLInputElement;
    if (via === 'text') fireEvent.change(text, { target: { value: typed } });
    else fireEvent.change(document.querySelector('input[type="datetime-local"]')!, { target: { value: typed } });
    expect(text.value).toBe('2026-01-02 03:04');
    fireEvent.click(screen.getByText('创建'));
    await waitFor(() => expect(posts).toHaveLength(1));
    expect((posts[0].data as { run_at: number }).run_at).toBe(localSeconds('2026-01-02 03:04'));
  });
});

describe('WeCom mapping', () => {
  const row = { id: 5, uid: 0, mer_id: 101, mer_name: '旗舰店', nickname: '阿强', external_userid: 'wm1', is_merged: 0, member: null };

  it('未归并 sends merged "0" from page 1', async () => {
    const calls = answer(() => ({ list: [row], count: 41 }));
    ScrmMemberFilterStore.setState({ page: 2 });
    render(<WecomMapping tab="wecom" toast={vi.fn()} storeId={() => 101} go={vi.fn()} />);
    await screen.findByText('阿强');
    fireEvent.click(screen.getByRole('tab', { name: '未归并' }));
    await waitFor(() => expect(calls.at(-1)?.params).toMatchObject({ merged: '0', page: 1, limit: 20 }));
  });

  it.each([
    ['0', '请填写目标会员 UID', null, 'warning'],
    ['abc', '请填写目标会员 UID', null, 'warning'],
    ['12a', '归并已更新', { mer_id: 101, id: 5, from_uid: 0, to_uid: 12 }, 'success'],
  ])('merging to %j says %s', async (text, said, body, kind) => {
    const calls = answer((c) => (c.method === 'post' ? null : { list: [row], count: 1 }));
    const toast = vi.fn();
    render(<WecomMapping tab="wecom" toast={toast} storeId={() => 101} go={vi.fn()} />);
    fireEvent.click(await screen.findByText('归并'));
    fireEvent.change(screen.getByPlaceholderText('输入要归并到的会员 uid'), { target: { value: text } });
    fireEvent.click(screen.getByText('确认归并'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith(said, kind));
    const posts = calls.filter((c) => c.method === 'post');
    expect(posts.map((c) => c.data)).toEqual(body ? [body] : []);
    if (body) expect(calls.filter((c) => c.method === 'get').length).toBeGreaterThan(1);
  });
});

describe('the authorisation panel', () => {
  it('without a store shows 待授权, asks nothing and refuses to authorise', async () => {
    const calls = answer(() => ({}));
    const toast = vi.fn();
    render(<AuthPanel storeId={() => 0} toast={toast} />);
    expect(screen.getByText('待授权')).toBeTruthy();
    fireEvent.click(screen.getByText('企业微信扫码授权'));
    expect(toast).toHaveBeenCalledWith('请先选择一家店铺', 'warning');
    expect(calls).toEqual([]);
  });

  it.each([
    [{ data: { configured: true, auth_url: 'javascript:alert(1)', message: '' } }, '服务商未配置，请联系平台在后台「设置→企微服务商」配置凭证'],
    [{ data: { configured: false, auth_url: '', message: '未配置' } }, '未配置'],
  ])('an authorisation reply %j opens nothing and says %s', async (reply, said) => {
    answer((c) => (c.url.endsWith('/qr') ? reply : { list: [] }));
    const toast = vi.fn();
    const open = vi.spyOn(window, 'open').mockImplementation(() => null);
    render(<AuthPanel storeId={() => 101} toast={toast} />);
    await screen.findByText('待授权');
    fireEvent.click(screen.getByText('企业微信扫码授权'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith(said, 'warning'));
    expect(open).not.toHaveBeenCalled();
  });
});

describe('the sidebar card', () => {
  const open = (search: string) => window.history.replaceState(null, '', `/index.html${search}`);

  it('without a uid it says so and sends nothing', async () => {
    const calls = answer(() => ({}));
    open('?win=scrm_sidebar&mer_id=101');
    render(<SidebarCustomerCard />);
    expect(screen.getByText('缺少 mer_id / uid 参数')).toBeTruthy();
    expect(calls).toEqual([]);
  });

  it('a token in the address is used in memory only and leaves the address and the stored login alone', async () => {
    setSessionToken('desktop-login');
    await credentialSet('auth_token', 'desktop-login');
    const calls = answer(() => ({ data: { nickname: '小明', uid: 7, phone: '', is_member: true, money: '12.5', tags: ['老客', '高消费'], order_count: 3, is_wecom: 1 } }));
    open('?win=scrm_sidebar&mer_id=101&uid=7&token=sidebar-token');
    render(<SidebarCustomerCard />);
    expect(await screen.findByText('小明')).toBeTruthy();
    expect(screen.getByText('老客、高消费')).toBeTruthy();
    expect(screen.getByText('UID 7 · 未留手机')).toBeTruthy();
    expect(calls[0].url).toBe('/api/admin/scrm_member/101/detail/7');
    expect(getSessionToken()).toBe('sidebar-token');
    await act(async () => undefined);
    expect(await credentialGet('auth_token')).toBe('desktop-login');
    expect(window.location.search).toBe('?win=scrm_sidebar&mer_id=101&uid=7');
  });

  it('an address token that expired ends only this window\'s use of it', async () => {
    await credentialSet('auth_token', 'desktop-login');
    const go = vi.spyOn(loginRedirect, 'go').mockImplementation(() => undefined);
    setWindowToken('expired');
    try {
      await forceLogout();
      expect(getSessionToken()).toBe('');
      expect(await credentialGet('auth_token')).toBe('desktop-login');
      expect(go).not.toHaveBeenCalled();
    } finally {
      resetForcedOutForTests();
    }
  });
});
