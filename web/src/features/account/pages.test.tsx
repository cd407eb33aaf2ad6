import { beforeEach, describe, expect, it, vi } from 'vitest';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { AxiosRequestConfig } from 'axios';
import { fakeApi } from '../../test/fakeApi';
import { AuthStore } from '../../core/authStore';
import type { AccountPageProps } from '../../core/workbench/views';
import { AVATAR_MAX_BYTES, avatarRefusal, nicknameOutcome } from './accountRules';
import { AccountPage, PasswordDialog } from './pages/AccountPage';
import { SwitchStorePage } from './pages/SwitchStorePage';
import { wishLine } from './pages/WishPage';
import { groupSites, type GroupableSite } from './storeGroups';

const api = vi.hoisted(() => ({ request: (_c: AxiosRequestConfig): Promise<unknown> => Promise.resolve([]) }));
vi.mock('../../core/http', () => ({ apiRequest: (c: AxiosRequestConfig) => api.request(c) }));

const props = (p: Partial<AccountPageProps> = {}): AccountPageProps => ({
  pageKey: 'account', toast: vi.fn(), close: vi.fn(), open: vi.fn(), sites: [], current: 0, site: undefined, pickSite: vi.fn(), ...p,
});

describe('account rules', () => {
  it.each([
    { name: 'exactly 5 MiB is accepted', type: 'image/png', size: AVATAR_MAX_BYTES, out: null },
    { name: 'one byte more is refused', type: 'image/png', size: AVATAR_MAX_BYTES + 1, out: '头像图片不能超过 5MB' },
    { name: 'a file that is no picture is refused', type: 'text/plain', size: 10, out: '请选择图片文件' },
  ])('avatar: $name', ({ type, size, out }) => {
    expect(avatarRefusal({ type, size })).toBe(out);
  });

  it.each([
    { typed: 'a'.repeat(21), current: 'old', out: { kind: 'refuse', text: '昵称不超过 20 字' } },
    { typed: '字'.repeat(20), current: 'old', out: { kind: 'save', name: '字'.repeat(20) } },
    { typed: '  ', current: 'old', out: { kind: 'cancel' } },
    { typed: ' old ', current: 'old', out: { kind: 'cancel' } },
  ])('nickname "$typed"', ({ typed, current, out }) => {
    expect(nicknameOutcome(typed, current)).toEqual(out);
  });
});

describe('账号与安全', () => {
  let calls: AxiosRequestConfig[];
  beforeEach(() => {
    const f = fakeApi({
      'GET /api/user/login_log': [{ login_time: 1714528800, ip: '127.0.0.1' }],
      'POST /api/upload/image/image': { data: { path: 'http://x/a.png' } },
      'POST /api/user/change/info': null,
    });
    calls = f.calls;
    api.request = f.request;
    AuthStore.setState({ info: { account: 'alice', nickname: '爱丽丝', phone: '', avatar: '' } });
  });
  const posts = () => calls.filter((c) => c.method === 'post').map((c) => c.url);

  it.each([
    { size: AVATAR_MAX_BYTES, sent: ['/api/upload/image/image', '/api/user/change/info'] },
    { size: AVATAR_MAX_BYTES + 1, sent: [] },
  ])('an avatar of $size bytes sends $sent', async ({ size, sent }) => {
    render(<AccountPage {...props()} />);
    const file = new File(['x'], 'a.png', { type: 'image/png' });
    Object.defineProperty(file, 'size', { value: size });
    globalThis.URL.createObjectURL ??= () => 'blob:x';
    globalThis.URL.revokeObjectURL ??= () => undefined;
    fireEvent.change(screen.getByLabelText('头像文件'), { target: { files: [file] } });
    if (sent.length) await waitFor(() => expect(AuthStore.getState().info?.avatar).toBe('http://x/a.png'));
    else await act(async () => undefined);
    expect(posts()).toEqual(sent);
    if (sent.length) expect(calls.find((c) => c.url === '/api/user/change/info')?.data).toEqual({ avatar: 'http://x/a.png' });
  });

  it('Escape keeps the old nickname and sends nothing; Enter saves it', async () => {
    render(<AccountPage {...props()} />);
    fireEvent.click(screen.getByLabelText('修改昵称'));
    fireEvent.change(screen.getByLabelText('昵称'), { target: { value: '新名字' } });
    fireEvent.keyDown(screen.getByLabelText('昵称'), { key: 'Escape' });
    expect(screen.getByText('爱丽丝')).toBeTruthy();
    expect(posts()).toEqual([]);
    fireEvent.click(screen.getByLabelText('修改昵称'));
    fireEvent.change(screen.getByLabelText('昵称'), { target: { value: '新名字' } });
    fireEvent.keyDown(screen.getByLabelText('昵称'), { key: 'Enter' });
    await waitFor(() => expect(AuthStore.getState().info?.real_name).toBe('新名字'));
    expect(calls.find((c) => c.url === '/api/user/change/info')?.data).toEqual({ nickname: '新名字' });
  });

  it('the code button of the password dialog is disabled without a phone', () => {
    const { rerender } = render(<PasswordDialog open phone="" onClose={() => undefined} />);
    expect(screen.getByText('未绑定')).toBeTruthy();
    expect((screen.getByText('获取验证码').closest('button') as HTMLButtonElement).disabled).toBe(true);
    rerender(<PasswordDialog open phone="13800000001" onClose={() => undefined} />);
    expect(screen.getByText('138****0001')).toBeTruthy();
    expect((screen.getByText('获取验证码').closest('button') as HTMLButtonElement).disabled).toBe(false);
  });
});

describe('store groups', () => {
  const s = (n: string, p: Partial<GroupableSite>): GroupableSite => ({ n, ...p });
  it.each([
    {
      name: 'owner "agent" is 代运营 whatever its role',
      sites: [s('a', { pz: '小程序', role: '协作' , owner: 'agent' }), s('b', { pz: '抖音', role: '店长' })],
      owners: true, shape: [['代运营', ['小程序商城:a']], ['我的商户', ['抖音小店:b']]],
    },
    {
      name: 'roles decide without an owner, and carriers by pz',
      sites: [s('a', { pz: '公众号', role: '代运营专员' }), s('b', { pz: '美团外卖', role: '合作伙伴' }), s('c', { pz: '其它' })],
      owners: true, shape: [['我的商户', ['其它载体:c']], ['代运营', ['微信生态:a']], ['协作商户', ['美团:b']]],
    },
    {
      name: 'only own stores: carrier groups without owner headers',
      sites: [s('a', { pz: 'H5 网站' }), s('b', { pz: '商城' }), s('c', { gk: 'web', pz: '小程序' })],
      owners: false, shape: [['', ['小程序商城:b', '网站 / H5:a,c']]],
    },
  ])('$name', ({ sites, owners, shape }) => {
    const g = groupSites(sites);
    expect(g.owners).toBe(owners);
    const order = ['我的商户', '代运营', '协作商户', ''];
    const got = g.blocks.map((b) => [b.title, b.carriers.map((c) => `${c.title}:${c.items.map((x) => x.site.n).join(',')}`)]);
    expect(got).toEqual([...shape].sort((x, y) => order.indexOf(x[0] as string) - order.indexOf(y[0] as string)));
  });

  it('renders the owner headers only across owners, and picks a site on click', () => {
    const pickSite = vi.fn();
    const sites = [{ mer_id: 1, n: '甲店', pz: '小程序', i: '', bg: '', logo: '', owner: 'self' as const }];
    render(<SwitchStorePage {...props({ sites, pickSite, current: 0 })} />);
    expect(screen.queryByText('我的商户')).toBeNull();
    expect(screen.getByText('当前')).toBeTruthy();
    fireEvent.click(screen.getByText('甲店'));
    expect(pickSite).toHaveBeenCalledWith(0);
  });
});

it.each([
  { w: { content: '按键', vote_count: 12, status: 1, status_text: '已采纳' }, line: '按键 · 已获 12 票 · 已采纳' },
  { w: { content: '按键', vote_count: 0, status: 0, status_text: '收集中' }, line: '按键' },
])('a wish line: $line', ({ w, line }) => {
  expect(wishLine(w)).toBe(line);
});
