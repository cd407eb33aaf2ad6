import { render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import type { PageApi } from '../../../list/definePage';
import { ListPage } from '../../../list/ListPage';
import { enterDesk, serviceList } from '../pages/serviceList.page';
import { accountBody, accountRefusal, deskAddress, draftOf, type AccountDraft } from './service';

type Req = { url: string; method: string; params?: Record<string, unknown>; data?: unknown };
const apiRequest = vi.hoisted(() => vi.fn<(c: Req) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

const BASE = 'http://127.0.0.1:8080/';

describe('customer-service accounts', () => {
  beforeEach(() => {
    apiRequest.mockReset();
    setFallbackStoreId(101);
  });

  it.each([
    { url: '/desk', want: 'http://127.0.0.1:8080/desk?token=a%2Bb%3D' },
    { url: '/desk?x=1', want: 'http://127.0.0.1:8080/desk?x=1&token=a%2Bb%3D' },
    { url: '@evil/x', want: null },
    { url: '.evil.com/x', want: null },
    { url: '//evil.com/x', want: null },
    { url: '/\\evil.com', want: null },
    { url: 'desk', want: null },
    { url: undefined, want: null },
  ])('the desk address of $url', ({ url, want }) => {
    expect(deskAddress(BASE, url, 'a+b=')).toBe(want);
  });

  it.each([
    { reply: { url: '@evil/x', token: 't1' }, opened: [], toasts: ['进入工作台失败'] },
    { reply: { url: '/desk', token: 't1' }, opened: ['http://127.0.0.1:8080/desk?token=t1'], toasts: [] },
  ])('进入工作台 with $reply.url', async ({ reply, opened, toasts }) => {
    apiRequest.mockResolvedValue(reply);
    const open = vi.fn();
    const toast = vi.fn();
    await enterDesk({ service_id: 3 }, { toast } as unknown as PageApi, open, () => BASE);
    expect(apiRequest.mock.calls[0][0]).toMatchObject({ url: '/api/admin/service/101/login/3', method: 'post' });
    expect([open.mock.calls.map((c) => c[0]), toast.mock.calls.map((c) => c[0])]).toEqual([opened, toasts]);
  });

  const draft = (over: Partial<AccountDraft>): AccountDraft => ({ ...draftOf(null), customer: { uid: 7, avatar: 'a.png', nickname: '小明' }, nickname: '客服一', account: 'kf1', ...over });
  it.each([
    { name: 'no customer', d: { customer: null }, adding: true, want: '请选择客服用户' },
    { name: 'no name', d: { nickname: ' ' }, adding: true, want: '请输入客服名称' },
    { name: 'no account', d: { account: '' }, adding: true, want: '请输入客服账号' },
    { name: 'adding without a password', d: {}, adding: true, want: '请输入登录密码' },
    { name: 'editing with both passwords empty keeps it', d: {}, adding: false, want: null },
    { name: 'a confirmation that differs', d: { pwd: 'x1', confirm: 'x2' }, adding: false, want: '两次输入的密码不一致' },
    { name: 'a good new account', d: { pwd: 'x1', confirm: 'x1' }, adding: true, want: null },
  ])('account dialog: $name', ({ d, adding, want }) => {
    expect(accountRefusal(draft(d), adding)).toBe(want);
  });

  it('the body takes the customer picture as uid.src and the avatar', () => {
    expect(accountBody(draft({ pwd: 'p', confirm: 'p' }))).toMatchObject({ uid: { id: 7, src: 'a.png' }, avatar: 'a.png', is_open: 1, status: 1, pwd: 'p', confirm_pwd: 'p' });
  });

  it('an account whose customer was closed has a disabled switch and neither 进入工作台 nor 编辑', async () => {
    apiRequest.mockResolvedValue({
      list: [
        { service_id: 1, uid: 7, user: { nickname: '小明' }, nickname: '客服甲', is_open: 1, status: 1 },
        { service_id: 2, uid: 8, user: { nickname: '小红', cancel_time: '2024-05-01' }, nickname: '客服乙', is_open: 1, status: 1 },
      ],
      count: 2,
    });
    const { container } = render(<ListPage def={serviceList} toast={() => undefined} />);
    await screen.findByText('客服乙');
    const row = (id: number) => container.querySelector(`tr[data-id="${id}"]`)!;
    await waitFor(() => expect(row(1).textContent).toContain('进入工作台'));
    expect([row(1).querySelector('[role="switch"]')?.hasAttribute('disabled'), row(1).textContent?.includes('编辑')]).toEqual([false, true]);
    expect([row(2).querySelector('[role="switch"]')?.hasAttribute('disabled'), row(2).textContent?.includes('进入工作台'), row(2).textContent?.includes('编辑')]).toEqual([true, false, false]);
  });
});
