// The failure and refusal texts the pages name for their requests, as data:
// each row makes one request of a page fail the way the server refuses it and
// checks what the merchant is left with on screen: exactly one message, error-
// styled, carrying the page's own text and the server's reason, and no busy
// state left behind. The request stub behaves as the request wrapper does: it
// shows its error toast (the UI kit's global message) and rejects with the
// error marked as shown.
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { message } from 'antd';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { showErrorToast } from '../../../core/forcedOut';
import { markShown } from '../../../core/shownError';
import type { ToastKind } from '../../../core/toast';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { pageOf } from '../page';
import { DECLARED } from '.';

type Config = { url: string; method: string; params?: Record<string, unknown>; data?: unknown };
const apiRequest = vi.hoisted(() => vi.fn<(c: Config) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));
vi.mock('../stats/EChart', () => ({ EChart: () => null }));

const REASON = '服务器拒绝了该请求';
const ROW = {
  id: 1, order_id: 1, product_group_id: 1, product_id: 1, role_id: 1, role_name: '行一', store_name: '行一',
  order_type: 0, status: 1, paid: 1, is_virtual: 0, is_del: 0, is_show: 1, action_status: 0,
};
const FORM = { rule: [{ type: 'input', field: 'role_name', value: '' }] };

interface Case {
  page: string;
  /** What the merchant does; `fails` picks the request that the server refuses. */
  act: 'row button' | 'row switch' | 'dialog' | 'toolbar dialog';
  button?: string;
  ok?: string;
  fails(c: Config): boolean;
  text: string;
  condition: string;
  row?: Record<string, unknown>;
}

const posts = (path: string) => (c: Config) => c.method !== 'get' && c.url.includes(path);
const FAILURES: Case[] = [
  { page: 'orderList', act: 'dialog', button: '发送货', ok: '发货', fails: posts('order/delivery/'), text: '发货失败', condition: '发送货 refused', row: { status: 0 } },
  { page: 'orderList', act: 'row button', button: '删除', fails: posts('order/delete/'), text: '删除失败', condition: 'deleting an order refused', row: { is_del: 1 } },
  { page: 'combinationGoods', act: 'row button', button: '删除', fails: (c) => c.method !== 'get', text: '删除失败', condition: 'deleting a group-buy product refused' },
  { page: 'combinationGoods', act: 'row button', button: '上架', fails: (c) => c.method !== 'get', text: '操作失败', condition: 'the 上/下架 tag refused' },
  { page: 'integralGoods', act: 'row switch', fails: (c) => c.method !== 'get', text: '操作失败', condition: 'the points product switch refused' },
  { page: 'roles', act: 'toolbar dialog', button: '添加身份管理', fails: (c) => c.method === 'get' && /create\/form/.test(c.url), text: '获取权限数据失败', condition: 'the role form cannot load' },
];

let wrapperToasts: Array<{ text: string; closed: boolean }> = [];
let pageToasts: Array<{ text: string; kind: ToastKind }> = [];

beforeEach(() => {
  wrapperToasts = [];
  pageToasts = [];
  vi.spyOn(window, 'confirm').mockReturnValue(true);
  vi.spyOn(message, 'error').mockImplementation(((text: string) => {
    const t = { text, closed: false };
    wrapperToasts.push(t);
    return () => void (t.closed = true);
  }) as never);
  setFallbackStoreId(101);
});
afterEach(() => vi.restoreAllMocks());

describe('a refused request shows the page\'s text and the reason, once, as an error', () => {
  it.each(FAILURES.map((c) => ({ ...c, name: `${c.page}: ${c.condition} → ${c.text}` })))('$name', async (c) => {
    const row = { ...ROW, ...c.row };
    apiRequest.mockReset();
    apiRequest.mockImplementation(async (cfg) => {
      if (c.fails(cfg)) throw markShown(new Error(REASON), showErrorToast(REASON));
      if (cfg.method === 'get' && /\/(create|update)\/form/.test(cfg.url)) return FORM;
      if (cfg.method === 'get') return { list: [row], count: 1 };
      return null;
    });
    const d = DECLARED.find((x) => x.key === c.page)!;
    expect(d).toBeTruthy();
    const Page = pageOf(d)!;
    const toast = (text: string, kind: ToastKind = 'success') => void pageToasts.push({ text, kind });
    const { container } = render(<Page toast={toast} selected={new Set()} setSelected={() => undefined} />);
    await waitFor(() => expect(container.querySelector('tr[data-id="1"]')).toBeTruthy());
    const tr = container.querySelector<HTMLElement>('tr[data-id="1"]')!;
    if (c.act === 'row switch') fireEvent.click(within(tr).getByRole('switch'));
    else if (c.act === 'toolbar dialog') fireEvent.click(screen.getByText(c.button!, { selector: 'button' }));
    else fireEvent.click(within(tr).getByText(c.button!));
    if (c.act === 'dialog') {
      const dialog = await screen.findByRole('dialog');
      fireEvent.click(within(dialog).getByText(c.ok!, { selector: 'button' }));
    }
    await waitFor(() => expect(pageToasts.some((t) => t.text.includes(c.text))).toBe(true));
    const visible = [...wrapperToasts.filter((t) => !t.closed).map((t) => ({ text: t.text, kind: 'error' as ToastKind })), ...pageToasts];
    expect(visible).toEqual([{ text: `${c.text}：${REASON}`, kind: 'error' }]);
    // Nothing stays busy or open on a form that cannot be used.
    await waitFor(() => expect(container.querySelector('button[disabled]')?.textContent ?? '').not.toMatch(/中…$/));
    if (c.act === 'toolbar dialog') await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  });
});
