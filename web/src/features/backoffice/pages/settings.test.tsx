// The store-settings pages through their dialogs, against request stubs.
import { markShown } from '../../../core/shownError';
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { ListPage } from '../../../list/ListPage';
import { adminsList } from './admins.page';
import { printersList } from './printers.page';
import { rolesList } from './roles.page';
import { ConfigGroupsPage } from '../store/ConfigGroupsPage';

type Config = { url: string; method: string; params?: Record<string, unknown>; data?: unknown };
const apiRequest = vi.hoisted(() => vi.fn<(c: Config) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

const TREE = [{ id: 1, title: '商品', children: [{ id: 2, title: '列表' }, { id: 3, title: '分类' }] }, { id: 6, title: '订单' }];
const posts = () => apiRequest.mock.calls.map(([c]) => c).filter((c) => c.method === 'post');
const sent = (c: Config) => String(c.data);

beforeEach(() => {
  apiRequest.mockReset();
  setFallbackStoreId(101);
});

describe('roles', () => {
  beforeEach(() => {
    apiRequest.mockImplementation(async (c) => {
      if (c.url.endsWith('/role/lst')) return { list: [{ role_id: 4, role_name: '店长', status: 1 }], count: 1 };
      if (c.url.endsWith('/role/update/form/4')) {
        return { rule: [{ field: 'role_name', type: 'input', value: '店长' }, { field: 'rules', type: 'tree', value: [6], props: { data: TREE } }, { field: 'status', type: 'switch', value: 1 }] };
      }
      return null;
    });
  });

  it.each([
    { name: 'ticking both children sends the parent after them', click: ['列表', '分类'], want: 'role_name=%E5%BA%97%E9%95%BF&rules%5B%5D=2&rules%5B%5D=3&rules%5B%5D=1&rules%5B%5D=6&status=1' },
    { name: 'clearing the tree sends an empty rules', click: ['清空'], want: 'role_name=%E5%BA%97%E9%95%BF&rules%5B%5D=&status=1' },
  ])('$name', async ({ click, want }) => {
    const toast = vi.fn();
    render(<ListPage def={rolesList} toast={toast} />);
    fireEvent.click(await screen.findByText('编辑'));
    const dialog = await screen.findByRole('dialog');
    await within(dialog).findByText('订单');
    for (const c of click) fireEvent.click(within(dialog).getByText(c));
    fireEvent.click(within(dialog).getByText('确定'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith('保存成功', 'success'));
    const post = posts()[0];
    expect([post.url, sent(post)]).toEqual(['/api/workbench/role/update/4', want]);
  });

  it('a refused save that the request wrapper showed gives way to one error toast with the page text', async () => {
    const closed = vi.fn();
    apiRequest.mockImplementation(async (c) => {
      if (c.method === 'post') throw markShown(new Error('身份名称已存在'), { text: '身份名称已存在', close: closed });
      if (c.url.endsWith('/role/lst')) return { list: [], count: 0 };
      return { rule: [{ field: 'role_name', type: 'input', value: '' }, { field: 'rules', type: 'tree', value: [], props: { data: TREE } }] };
    });
    const toast = vi.fn();
    render(<ListPage def={rolesList} toast={toast} />);
    fireEvent.click(await screen.findByText('添加身份管理'));
    const dialog = await screen.findByRole('dialog');
    await within(dialog).findByText('订单');
    fireEvent.change(dialog.querySelector('input[name=role_name]')!, { target: { value: '店员' } });
    fireEvent.click(within(dialog).getByText('确定'));
    await waitFor(() => expect(posts()).toHaveLength(1));
    await waitFor(() => expect(within(dialog).getByText('确定')).toBeTruthy());
    expect([toast.mock.calls, closed.mock.calls.length]).toEqual([[['保存失败：身份名称已存在', 'error']], 1]);
    expect(screen.getByRole('dialog')).toBeTruthy();
  });
});

describe('administrators: password', () => {
  beforeEach(() => {
    apiRequest.mockImplementation(async (c) => (c.url.endsWith('/admin/lst') ? { list: [{ merchant_admin_id: 3, real_name: '小李', account: 'li' }], count: 1 } : null));
  });

  it.each([
    { name: 'a missing entry', pwd: 'abc123', again: '', want: '请输入密码', kind: 'warning', sent: 0 },
    { name: 'two different entries', pwd: 'abc123', again: 'abc124', want: '两次密码输入不一致', kind: 'warning', sent: 0 },
    { name: 'matching entries', pwd: 'abc123', again: 'abc123', want: '修改密码成功', kind: 'success', sent: 1 },
  ])('$name', async ({ pwd, again, want, kind, sent: n }) => {
    const log = vi.spyOn(console, 'log');
    const toast = vi.fn();
    render(<ListPage def={adminsList} toast={toast} />);
    fireEvent.click(await screen.findByText('修改密码'));
    const dialog = screen.getByRole('dialog');
    expect(within(dialog).getByText('修改密码 - 小李')).toBeTruthy();
    const [a, b] = Array.from(dialog.querySelectorAll('input'));
    expect([a.type, b.type]).toEqual(['password', 'password']);
    fireEvent.change(a, { target: { value: pwd } });
    fireEvent.change(b, { target: { value: again } });
    fireEvent.click(within(dialog).getByText('确定'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith(want, kind));
    expect(posts()).toHaveLength(n);
    if (n) expect([posts()[0].url, sent(posts()[0])]).toEqual(['/api/workbench/admin/password/3', 'pwd=abc123&againPassword=abc123']);
    expect(log.mock.calls.flat().join(' ')).not.toContain(pwd);
    log.mockRestore();
  });
});

describe('printers', () => {
  beforeEach(() => {
    apiRequest.mockImplementation(async (c) => (c.url.endsWith('/printer/lst') ? { list: [], count: 0 } : null));
  });

  it('cannot submit without a name; a copy count of 0 goes out as 1; fields follow the type', async () => {
    const toast = vi.fn();
    render(<ListPage def={printersList} toast={toast} />);
    fireEvent.click(await screen.findByText('添加打印机'));
    const dialog = screen.getByRole('dialog');
    const submit = within(dialog).getByText('提交') as HTMLButtonElement;
    expect(submit.disabled).toBe(true);
    expect((dialog.querySelector('input[name=printer_secret]') as HTMLInputElement).type).toBe('password');
    fireEvent.click(within(dialog).getByText('飞鹅云打印机'));
    expect(within(dialog).getByText('飞鹅云SN：')).toBeTruthy();
    expect(dialog.querySelector('input[name=printer_secret]')).toBeNull();
    fireEvent.change(dialog.querySelector('input[name=printer_name]')!, { target: { value: '后厨' } });
    fireEvent.change(dialog.querySelector('input[name=times]')!, { target: { value: '0' } });
    expect(submit.disabled).toBe(false);
    fireEvent.click(submit);
    await waitFor(() => expect(toast).toHaveBeenCalledWith('添加成功', 'success'));
    const body = new URLSearchParams(sent(posts()[0]));
    expect([posts()[0].url, body.get('type'), body.get('printer_name'), body.get('times'), body.get('printer_secret')]).toEqual(['/api/workbench/printer/create', '1', '后厨', '1', '']);
  });
});

describe('配置管理', () => {
  it('tags each group with the page a merchant opens for it, the key only where no page is known', async () => {
    apiRequest.mockImplementation(async () => [
      { config_classify_id: 1, classify_name: '基础', info: '店铺的基础设置', classify_key: 'mer_base' },
      { config_classify_id: 2, classify_name: '小票', info: '', classify_key: 'printer_tabs' },
      { config_classify_id: 3, classify_name: '其他', info: '', classify_key: 'other_key' },
    ]);
    const { container } = render(<ConfigGroupsPage />);
    await screen.findByText('基础');
    expect([...container.querySelectorAll('.st-tag')].map((t) => [t.textContent, t.getAttribute('title')])).toEqual([
      ['店铺配置', 'mer_base'], ['打印配置', 'printer_tabs'], ['other_key', 'other_key'],
    ]);
  });
});
