import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { setErpRequest } from '../../../list/erp/api';
import { setNotices } from '../../../list/erp/notice';
import { PayAuthDialog } from './PayAuthDialog';
import { POLL_MS } from './payAuth';
import { SalesSettings } from './SalesSettings';

type Rec = Record<string, unknown>;
const method = { id: 4, name: '门店支付宝', type: '支付宝' };
const platforms = [{ platform: 'alipay', name: '支付宝', configured: 1 }, { platform: 'wechat_pay', name: '微信支付', configured: 1 }];
const form = (data: unknown): Rec => Object.fromEntries(new URLSearchParams(data as URLSearchParams));

afterEach(() => { setErpRequest(null); setNotices(null); vi.useRealTimers(); localStorage.clear(); sessionStorage.clear(); });

it('the QR code is polled every two seconds until the session says done', async () => {
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
  const statuses = [0, 0, 1];
  const asked: unknown[] = [];
  setErpRequest(async (c) => {
    if (c.url.endsWith('pay-auth/platforms')) return platforms;
    if (c.url.endsWith('pay-auth/qr')) return { configured: 1, session_id: 'S1', auth_url: 'https://auth.example/qr?s=S1' };
    asked.push(c.params);
    return { status: statuses.shift() };
  });
  render(<PayAuthDialog method={method} onClose={() => undefined} onDone={() => undefined} />);
  fireEvent.click(await screen.findByText('支付宝'));
  expect(await screen.findByText('请用支付宝管理员账号扫码授权…')).toBeTruthy();
  expect(document.querySelector('.erp-dialog svg')).toBeTruthy();
  for (const text of ['等待扫码…', '等待扫码…']) {
    await act(async () => { vi.advanceTimersByTime(POLL_MS); });
    expect(await screen.findByText(text)).toBeTruthy();
  }
  expect(screen.queryByText('授权完成')).toBeNull();
  await act(async () => { vi.advanceTimersByTime(POLL_MS); });
  expect(await screen.findByText('授权完成')).toBeTruthy();
  await act(async () => { vi.advanceTimersByTime(POLL_MS * 5); });
  expect(asked).toEqual([{ session_id: 'S1' }, { session_id: 'S1' }, { session_id: 'S1' }]);
});

it('the merchant form\'s bank and ID numbers go only to the request: never stored or logged, gone when the dialog closes', async () => {
  const secrets = { credit_code: '91330100MA2XXXX77Q', settlement_account: '6222020200112233445' };
  const sent: Rec[] = [];
  setErpRequest(async (c) => {
    if (c.url.endsWith('pay-auth/platforms')) return platforms;
    sent.push(form(c.data));
    return { configured: 1, session_id: '', applyment_id: 'A1' };
  });
  setNotices({ ok: () => undefined, warn: () => undefined, error: () => undefined });
  const logged = (['log', 'info', 'warn', 'error', 'debug'] as const).map((k) => vi.spyOn(console, k));
  const show = () => render(<PayAuthDialog method={method} onClose={() => undefined} onDone={() => undefined} />);
  const { unmount } = show();
  fireEvent.click(await screen.findByText('微信支付'));
  const fill: Record<string, string> = { 商户名称: '衡岫小店', 统一社会信用代码: secrets.credit_code, 法人姓名: '李四', 超管手机号: '13800000000', 结算银行账户: secrets.settlement_account };
  for (const [label, value] of Object.entries(fill)) fireEvent.change(screen.getByPlaceholderText(new RegExp(`^${label}`)), { target: { value } });
  fireEvent.click(screen.getByText('提交并获取签约二维码'));
  await waitFor(() => expect(sent).toHaveLength(1));
  expect(JSON.parse(String(sent[0].biz))).toMatchObject(secrets);
  fireEvent.click(document.querySelector('.ant-modal-close')!);
  unmount();
  show();
  fireEvent.click(await screen.findByText('微信支付'));
  expect((screen.getByPlaceholderText('结算银行账户') as HTMLInputElement).value).toBe('');
  expect((screen.getByPlaceholderText('统一社会信用代码') as HTMLInputElement).value).toBe('');
  const kept = JSON.stringify({ ...localStorage }) + JSON.stringify({ ...sessionStorage });
  const said = JSON.stringify(logged.flatMap((s) => s.mock.calls));
  for (const v of Object.values(secrets)) {
    expect(kept).not.toContain(v);
    expect(said).not.toContain(v);
  }
  logged.forEach((s) => s.mockRestore());
});

it('a settings write re-reads the settings and changes the fresh copy', async () => {
  const first = { stock_warn_line: 3, pay_methods: [{ id: 1, name: '门店现金', type: '现金', status: 1 }], logistics: [{ id: 5, name: '顺丰' }] };
  // Meanwhile another page added a carrier.
  const meanwhile = { ...first, logistics: [...first.logistics, { id: 6, name: '京东物流' }] };
  const reads = [first, meanwhile];
  const posts: Rec[] = [];
  setErpRequest(async (c) => {
    if (c.url.endsWith('pay-auth/list')) return [];
    if (c.method === 'post') { posts.push(form(c.data)); return {}; }
    return reads.length > 1 ? reads.shift() : reads[0];
  });
  setNotices({ ok: () => undefined, warn: () => undefined, error: () => undefined });
  render(<SalesSettings />);
  expect(await screen.findByText('门店现金')).toBeTruthy();
  fireEvent.click(screen.getByText('＋ 新增支付方式'));
  fireEvent.change(document.querySelector('.erp-dialog input')!, { target: { value: ' 花呗 ' } });
  fireEvent.click(screen.getByText('保存'));
  await waitFor(() => expect(posts).toHaveLength(1));
  expect(JSON.parse(String(posts[0].logistics)).map((e: Rec) => e.name)).toEqual(['顺丰', '京东物流']);
  expect(JSON.parse(String(posts[0].pay_methods)).map((e: Rec) => e.name)).toEqual(['门店现金', '花呗']);
  expect(posts[0].stock_warn_line).toBe('3');
});
