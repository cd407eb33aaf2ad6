import { beforeEach, describe, expect, it, vi } from 'vitest';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { AxiosRequestConfig } from 'axios';
import { fakeApi } from '../../../test/fakeApi';
import type { AccountPageProps } from '../../../core/workbench/views';
import { teamForm } from './api';
import { changedRoleIds, toggleCell, toggleRow, type Perm } from './perms';
import { TeamPage } from './TeamPage';

const api = vi.hoisted(() => ({ request: (_c: AxiosRequestConfig): Promise<unknown> => Promise.resolve(null) }));
vi.mock('../../../core/http', () => ({ apiRequest: (c: AxiosRequestConfig) => api.request(c) }));

const ACTIONS = ['view', 'edit', 'delete'];
const p = (app_key: string, action: string, app_type: 'work' | 'erp' = 'work'): Perm => ({ app_type, app_key, action });

describe('permission rules', () => {
  it.each([
    { name: '全选 of a row with nothing grants every action', perms: [], out: ACTIONS.map((a) => p('kb', a)) },
    { name: '全选 of a partly granted row grants the rest', perms: [p('kb', 'edit')], out: ACTIONS.map((a) => p('kb', a)) },
    { name: '全选 after granting all removes all', perms: ACTIONS.map((a) => p('kb', a)), out: [] },
    { name: 'other rows and the ERP row of the same key stay', perms: [p('kb', 'view', 'erp'), p('shop', 'view')], out: [p('kb', 'view', 'erp'), p('shop', 'view'), ...ACTIONS.map((a) => p('kb', a))] },
  ])('$name', ({ perms, out }) => {
    expect(toggleRow(perms, 'work', 'kb', ACTIONS)).toEqual(out);
  });

  it('a cell adds and removes its own permission', () => {
    const once = toggleCell([], 'erp', 'stock', 'edit');
    expect(once).toEqual([p('stock', 'edit', 'erp')]);
    expect(toggleCell(once, 'erp', 'stock', 'edit')).toEqual([]);
  });

  it.each([
    { before: [1, 2], picked: [2, 1], out: null },
    { before: [1], picked: [1, 1], out: null },
    { before: [1], picked: [1, 3, 3], out: [1, 3] },
    { before: [1, 2], picked: [], out: [] },
  ])('roles $before → $picked sends $out', ({ before, picked, out }) => {
    expect(changedRoleIds(before, picked)).toEqual(out);
  });

  it('encodes each field once, records and lists as JSON text, null and missing as empty', () => {
    expect(teamForm({ role_id: 3, perms: [p('kb', 'view')], pid: null, remark: undefined }).toString()).toBe(
      new URLSearchParams([['role_id', '3'], ['perms', JSON.stringify([p('kb', 'view')])], ['pid', ''], ['remark', '']]).toString(),
    );
  });
});

const props = {} as AccountPageProps;
const roleRow = (name: string) => screen.getAllByText(name).find((el) => el.closest('.team-role'))!;
const snapshot = (isOwner: boolean) => ({
  is_owner: isOwner, owner_uid: 9,
  catalog: { work: [{ app_key: 'kb', label: '资料库', category: 'kb' }], erp: [{ key: 'stock', label: '库存' }], actions: [{ key: 'view', label: '查看' }, { key: 'edit', label: '编辑' }] },
  depts: [{ id: 1, name: '采购部', pid: 0, sort: 0 }],
  members: [{ id: 5, uid: 77, nickname: '小王', phone_mask: '138****0001', dept_id: 1, dept_name: '采购部', roles: [{ id: 2, name: '采购' }], status: 0 }],
  roles: [{ id: 2, name: '采购', remark: '', member_count: 1, perm_count: 1 }],
});

describe('团队管理', () => {
  let calls: AxiosRequestConfig[];
  const setup = (owner: boolean) => {
    const f = fakeApi({
      'GET /api/work/team/bootstrap': snapshot(owner),
      'GET /api/work/team/role/perms': [p('kb', 'view')],
      'POST /api/work/team/role/perms/save': null,
    });
    calls = f.calls;
    api.request = f.request;
  };
  beforeEach(() => setup(true));

  it('a non-owner reads: the note, status tags and disabled boxes', async () => {
    setup(false);
    render(<TeamPage {...props} />);
    await screen.findByText('你不是店铺所有者，团队设置只读。如需调整成员或权限，请联系所有者。');
    expect(screen.getByText('停用')).toBeTruthy();
    expect(screen.queryByText('添加成员')).toBeNull();
    expect(screen.getByText('采购部 · 采购 · 已停用 · UID 77')).toBeTruthy();
    fireEvent.click(roleRow('采购'));
    await waitFor(() => expect((screen.getByLabelText('资料库 知识 查看') as HTMLInputElement).checked).toBe(true));
    expect((screen.getByLabelText('资料库 知识 查看') as HTMLInputElement).disabled).toBe(true);
    expect(screen.queryByText('保存权限')).toBeNull();
  });

  it('the owner saves the whole changed list; saving is disabled until a change', async () => {
    render(<TeamPage {...props} />);
    await screen.findByText('所有者');
    fireEvent.click(roleRow('采购'));
    await waitFor(() => expect((screen.getByLabelText('资料库 知识 查看') as HTMLInputElement).checked).toBe(true));
    const save = () => screen.getByText('保存权限').closest('button') as HTMLButtonElement;
    expect(save().disabled).toBe(true);
    fireEvent.click(screen.getByLabelText('库存 全选'));
    expect(save().disabled).toBe(false);
    fireEvent.click(save());
    await waitFor(() => expect(calls.some((c) => c.url === '/api/work/team/role/perms/save')).toBe(true));
    const body = calls.find((c) => c.url === '/api/work/team/role/perms/save')!.data as URLSearchParams;
    expect(body.get('role_id')).toBe('2');
    expect(JSON.parse(body.get('perms')!)).toEqual([p('kb', 'view'), p('stock', 'view', 'erp'), p('stock', 'edit', 'erp')]);
  });
});
