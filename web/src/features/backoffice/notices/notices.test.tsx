import { render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { SecretDialog } from '../openapi/SecretDialog';
import { memberPayWay } from '../pages/membership.page';
import { NoticeDialog } from './NoticeDialog';

type Req = { url: string; method: string };
const apiRequest = vi.hoisted(() => vi.fn<(c: Req) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

const calls = () => apiRequest.mock.calls.map(([c]) => `${c.method} ${c.url}`);

describe('notices, open accounts and membership orders', () => {
  beforeEach(() => {
    apiRequest.mockReset();
    setFallbackStoreId(101);
  });

  it.each([
    { name: 'an already-read notice sends no read mark', is_read: 1, want: ['get /api/workbench/notice/detail/5'] },
    { name: 'an unread one is marked first', is_read: 0, want: ['post /api/workbench/notice/read/5', 'get /api/workbench/notice/detail/5'] },
  ])('$name; the content shows as text', async ({ is_read, want }) => {
    apiRequest.mockImplementation(async (c) => (c.method === 'get' ? { notice_title: '停机通知', notice_content: '<b>今晚</b> 维护' } : null));
    const onRead = vi.fn();
    render(<NoticeDialog row={{ notice_log_id: 5, is_read }} toast={() => undefined} onRead={onRead} onClose={() => undefined} />);
    expect(await screen.findByText('<b>今晚</b> 维护')).toBeTruthy();
    expect([calls(), onRead.mock.calls.length]).toEqual([want, 1]);
  });

  it.each([
    { name: 'a reset whose reply carries no key toasts and opens nothing', reply: null, key: null },
    { name: 'a reset with a new key shows it', reply: { secret_key: 'sk-new' }, key: 'sk-new' },
  ])('$name', async ({ reply, key }) => {
    apiRequest.mockResolvedValue(reply);
    const toast = vi.fn();
    const onClose = vi.fn();
    render(<SecretDialog row={{ id: 3, title: 'ERP' }} mode="reset" toast={toast} confirm={() => true} onClose={onClose} />);
    await waitFor(() => expect(toast).toHaveBeenCalledWith('重置成功', 'success'));
    expect(calls()).toEqual(['post /api/workbench/openapi/secret/3']);
    if (key) expect(await screen.findByText(key)).toBeTruthy();
    else expect([screen.queryByRole('dialog'), onClose.mock.calls.length]).toEqual([null, 1]);
  });

  it.each([
    [{ pay_status: 0, pay_type: 'weixin' }, '--'],
    [{ pay_status: 1, pay_type: 'weixin' }, '微信'],
    [{ pay_status: 1, pay_type: 'card' }, 'card'],
    [{ pay_status: 1, pay_type: '' }, '--'],
  ])('membership order pay way %#', (row, want) => {
    expect(memberPayWay(row)).toBe(want);
  });
});
