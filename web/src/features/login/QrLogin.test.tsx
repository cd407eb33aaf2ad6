import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, render, screen } from '@testing-library/react';
import { message } from 'antd';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { AuthStore } from '../../core/authStore';
import { ROUTER_FUTURE } from '../../core/router';
import { getSessionToken, setSessionToken } from '../../core/session';
import { AuthApi, type QrCheckReply } from '../../core/authApi';
import { QrLogin } from './QrLogin';

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(message, 'success').mockImplementation((() => undefined) as never);
  setSessionToken('');
  AuthStore.setState({ token: '', info: null });
});
afterEach(() => {
  vi.useRealTimers();
});

function renderQr() {
  return render(
    <MemoryRouter initialEntries={['/login']} future={ROUTER_FUTURE}>
      <Routes>
        <Route path="/login" element={<QrLogin />} />
        <Route path="/" element={<p>workbench</p>} />
      </Routes>
    </MemoryRouter>,
  );
}
const state = () => document.querySelector('.login-qr')?.getAttribute('data-state');
const tick = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

describe('QR login', () => {
  it('a confirmed scan sets the store token and the session token, then enters', async () => {
    vi.spyOn(AuthApi, 'qrCreate').mockResolvedValue({ key: 'k1', qrcode: 'data:image/png;base64,AA', timeout: 300 });
    const check = vi.spyOn(AuthApi, 'qrCheck')
      .mockResolvedValueOnce({ status: 'scanned', token: '', user: null })
      .mockResolvedValue({ status: 'confirmed', token: 'tok-qr', user: { uid: 7, account: 'a7', nickname: '' } } as QrCheckReply);
    renderQr();
    await tick(0);
    expect(state()).toBe('waiting');
    await tick(1500);
    expect(state()).toBe('scanned');
    await tick(1500);
    expect(state()).toBe('confirmed');
    expect(AuthStore.getState().token).toBe('tok-qr');
    expect(getSessionToken()).toBe('tok-qr');
    expect(AuthStore.getState().info).toMatchObject({ uid: 7, account: 'a7', name: 'a7' });
    await tick(300);
    expect(screen.getByText('workbench')).toBeTruthy();
    expect(check).toHaveBeenCalledTimes(2);
  });

  it('past the deadline the code expires and the poll stops', async () => {
    vi.spyOn(AuthApi, 'qrCreate').mockResolvedValue({ key: 'k2', qrcode: 'text-code', timeout: 3 });
    const check = vi.spyOn(AuthApi, 'qrCheck').mockRejectedValue(new Error('poll failures are ignored'));
    renderQr();
    await tick(0);
    await tick(4500);
    expect(state()).toBe('expired');
    expect(screen.getByText('点击刷新')).toBeTruthy();
    const calls = check.mock.calls.length;
    await tick(6000);
    expect(check).toHaveBeenCalledTimes(calls);
  });

  it.each([
    { name: 'network failure', error: Object.assign(new Error('Network Error'), { code: 'ERR_NETWORK' }), want: '网络连接超时，请点击刷新重试' },
    { name: 'timeout', error: Object.assign(new Error('x'), { code: 'ECONNABORTED' }), want: '网络连接超时，请点击刷新重试' },
    { name: 'server failure', error: new Error('服务繁忙'), want: '二维码获取失败，请点击刷新重试' },
  ])('create failure: $name', async ({ error, want }) => {
    vi.spyOn(AuthApi, 'qrCreate').mockRejectedValue(error);
    renderQr();
    await tick(0);
    expect(state()).toBe('error');
    expect(screen.getAllByText(want).length).toBeGreaterThan(0);
  });
});
