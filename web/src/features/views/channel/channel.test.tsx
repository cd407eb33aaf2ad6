import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { AxiosRequestConfig } from 'axios';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { fakeApi } from '../../../test/fakeApi';
import { MAX_TICKS, POLL_MS, createAuthPoller, readAttempt } from './authPoller';
import { qrPath } from './channelApi';
import { ChannelAuthDialog } from './ChannelAuthDialog';
import { ChannelView, credentialsProblem } from './ChannelView';
import { badgeOf, formatBytes, formatCount, platformLabel } from './display';

const api = vi.hoisted(() => ({ request: (_c: AxiosRequestConfig): Promise<unknown> => Promise.reject(new Error('unset')) }));
vi.mock('../../../core/http', () => ({ apiRequest: (c: AxiosRequestConfig) => api.request(c) }));

describe('channel helpers', () => {
  it.each([['wechat', 'wechat'], ['douyin', 'douyin'], ['xhs', 'xhs'], ['wecom', 'wecom'], ['kuaishou', 'wechat'], ['', 'wechat']])(
    'the QR path of %s is %s', (p, want) => expect(qrPath(p)).toBe(want));

  it.each([
    [1024 ** 3 * 1.25, '1.3GB'], [1024 ** 2 * 2, '2.0MB'], [1536, '2KB'], [12, '12B'], [0, '0'], [-5, '0'], [undefined, '0'],
  ])('formatBytes(%s) is %s', (n, want) => expect(formatBytes(n)).toBe(want));

  it('counts group by the zh-CN locale; unknown platforms show their code and the grey "?" badge', () => {
    expect(formatCount(1234567)).toBe('1,234,567');
    expect(formatCount(undefined)).toBe('0');
    expect(platformLabel('tiktok')).toBe('tiktok');
    expect(badgeOf('tiktok')).toEqual({ logo: '', short: '?', color: '#9aa4b2', name: 'tiktok' });
  });

  it.each([
    { platform: 'wechat', form: { app_id: ' wx1 ', app_secret: '  ' }, want: '公众号需填写 AppID 与 AppSecret' },
    { platform: 'wechat', form: { app_id: 'wx1', app_secret: 's' }, want: null },
    { platform: 'douyin', form: { app_id: 'x', app_secret: 'y' }, want: '请填写 OAuth 授权回写的 AccessToken' },
    { platform: 'xhs', form: { access_token: 't' }, want: null },
  ])('credentials of $platform: $want', ({ platform, form, want }) => {
    const empty = { app_id: '', app_secret: '', open_id: '', access_token: '', refresh_token: '', expire_at: '' };
    expect(credentialsProblem(platform, { ...empty, ...form })).toBe(want);
  });

  it.each([
    [{ status: 1, auth_id: 'A9' }, { kind: 'authorised', authId: 'A9' }],
    [{ status: 3 }, { kind: 'ended', text: '授权已取消' }],
    [{ status: -1, message: '用户拒绝' }, { kind: 'ended', text: '用户拒绝' }],
    [{ status: 7 }, { kind: 'waiting', text: '等待扫码…' }],
    [null, { kind: 'waiting', text: '等待扫码…' }],
  ])('attempt %o reads %o', (s, want) => expect(readAttempt(s)).toEqual(want));
});

describe('authorisation polling', () => {
  afterEach(() => vi.useRealTimers());

  it('expires on the 61st tick, not before, while an unknown status keeps polling', async () => {
    vi.useFakeTimers();
    const poll = vi.fn(async () => ({ status: 0 }));
    const seen: string[] = [];
    const p = createAuthPoller(poll, (o) => seen.push(o.kind));
    p.start('s1');
    await vi.advanceTimersByTimeAsync(POLL_MS * MAX_TICKS);
    expect(poll).toHaveBeenCalledTimes(60);
    expect(seen).not.toContain('expired');
    expect(p.running()).toBe(true);
    await vi.advanceTimersByTimeAsync(POLL_MS);
    expect(poll).toHaveBeenCalledTimes(60);
    expect(seen.at(-1)).toBe('expired');
    expect(p.running()).toBe(false);
  });

  it('cancel and start again leaves one timer; a late reply of the first attempt is dropped', async () => {
    vi.useFakeTimers();
    let releaseFirst: (v: { status: number; auth_id: string }) => void = () => undefined;
    const poll = vi.fn((id: string) => (id === 's1' ? new Promise<{ status: number; auth_id: string }>((r) => { releaseFirst = r; }) : Promise.resolve({ status: 0 })));
    const seen: string[] = [];
    const p = createAuthPoller(poll, (o) => seen.push(o.kind));
    p.start('s1');
    await vi.advanceTimersByTimeAsync(POLL_MS);
    p.stop();
    p.start('s2');
    expect(vi.getTimerCount()).toBe(1);
    releaseFirst({ status: 1, auth_id: 'old' });
    await vi.advanceTimersByTimeAsync(POLL_MS * 3);
    expect(poll.mock.calls.map((c) => c[0])).toEqual(['s1', 's2', 's2', 's2']);
    expect(seen).toEqual(['waiting', 'waiting', 'waiting']);
    p.stop();
    expect(vi.getTimerCount()).toBe(0);
  });

  it('a failed poll is ignored and the next tick polls again; authorised stops', async () => {
    vi.useFakeTimers();
    const poll = vi.fn().mockRejectedValueOnce(new Error('down')).mockResolvedValue({ status: 1, auth_id: 7 });
    const seen: unknown[] = [];
    const p = createAuthPoller(poll, (o) => seen.push(o));
    p.start('s');
    await vi.advanceTimersByTimeAsync(POLL_MS * 4);
    expect(poll).toHaveBeenCalledTimes(2);
    expect(seen).toEqual([{ kind: 'authorised', authId: 7 }]);
  });
});

describe('ChannelView', () => {
  it('an unknown platform with store 0 loads and asks for its link on the wechat path', async () => {
    const f = fakeApi({
      'GET /api/agent/0/channel/metric': { connected: false },
      'GET /api/agent/0/channel/top_note': { list: [] },
      'GET /api/agent/0/channel/wechat/qr': { configured: true, auth_url: 'javascript:alert(1)' },
    });
    api.request = f.request;
    render(<ChannelView platform="tiktok" code="channel_tt" title="抖音国际" icon="" merId={0} onClose={() => undefined} toast={() => undefined} />);
    expect(await screen.findByText('暂无爆文，同步后将展示各平台高互动内容')).toBeTruthy();
    expect(screen.getByText('tiktok · 账号授权与数据看板')).toBeTruthy();
    fireEvent.click(screen.getByText('生成授权二维码'));
    // A link that is no web address is no link.
    expect(await screen.findByText('暂无法生成授权二维码')).toBeTruthy();
    expect(f.urls()).toContain('/api/agent/0/channel/wechat/qr');
    expect(screen.queryByText('打开授权链接')).toBeNull();
  });

  it('saving wechat credentials posts them all; nothing is kept in local storage', async () => {
    const f = fakeApi({
      'GET /api/agent/101/channel/metric': { connected: true, platforms: [{ platform: 'wechat', rows: 12, last_date: '2026-12-01' }] },
      'GET /api/agent/101/channel/top_note': { list: [{ note_id: 1, platform: 'wechat', title: '', like_cnt: 3, comment_cnt: 1, hot_score: 99 }] },
      'POST /api/agent/101/channel/bind': null,
    });
    api.request = f.request;
    const toast = vi.fn();
    render(<ChannelView platform="wechat" code="channel_mp" title="公众号" icon="" merId={101} onClose={() => undefined} toast={toast} />);
    expect(await screen.findByText('（无标题）')).toBeTruthy();
    expect(screen.getByText('最近更新 2026-12-01')).toBeTruthy();
    fireEvent.change(screen.getByPlaceholderText('wx 开头的 AppID'), { target: { value: 'wx1' } });
    fireEvent.change(screen.getByPlaceholderText('公众号 AppSecret'), { target: { value: 'secret-1' } });
    fireEvent.click(screen.getByText('保存凭证'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith('凭证已保存，点击「立即同步」拉取数据', 'success'));
    expect(f.calls.find((c) => c.url?.endsWith('/bind'))?.data).toEqual({
      platform: 'wechat', app_id: 'wx1', app_secret: 'secret-1', open_id: '', access_token: '', refresh_token: '', expire_at: '',
    });
    expect(JSON.stringify({ ...localStorage })).not.toContain('secret-1');
  });
});

describe('ChannelView 数据概览', () => {
  const metric = { connected: true, platforms: [{ platform: 'wechat', rows: 30, last_date: '2026-12-01' }, { platform: 'douyin', rows: 5, last_date: '2026-12-02' }] };
  const cards = () => [...document.querySelectorAll('.cn-card')].map((c) => c.textContent);
  it.each([
    { name: 'opens on the view\'s own platform', view: 'douyin', metric, want: ['抖音小店5累计数据天数最近更新 2026-12-02'] },
    { name: 'without data of its own it shows none of another platform', view: 'douyin', metric: { connected: true, platforms: [metric.platforms[0]] }, want: [] },
  ])('$name', async ({ view, metric: m, want }) => {
    api.request = fakeApi({ 'GET /api/agent/101/channel/metric': m, 'GET /api/agent/101/channel/top_note': { list: [] } }).request;
    render(<ChannelView platform={view} code="channel_dy" title="抖音" icon="" merId={101} onClose={() => undefined} toast={() => undefined} />);
    await screen.findByText('暂无爆文，同步后将展示各平台高互动内容');
    expect(cards()).toEqual(want);
    if (want.length === 0) expect(screen.getByText('暂无数据，请先完成账号授权并同步')).toBeTruthy();
  });

  it('a tab in the head shows that platform\'s card', async () => {
    api.request = fakeApi({ 'GET /api/agent/101/channel/metric': metric, 'GET /api/agent/101/channel/top_note': { list: [] } }).request;
    render(<ChannelView platform="douyin" code="channel_dy" title="抖音" icon="" merId={101} onClose={() => undefined} toast={() => undefined} />);
    await screen.findByText('暂无爆文，同步后将展示各平台高互动内容');
    fireEvent.click(document.querySelectorAll('.cn-tabs button')[0]);
    expect(cards()).toEqual(['微信公众号30累计数据天数最近更新 2026-12-01']);
  });
});

describe('ChannelAuthDialog', () => {
  afterEach(() => vi.useRealTimers());

  it('an unconfigured platform only says so; a configured one shows its QR, polls until authorised, then binds the ticked shop', async () => {
    let polls = 0;
    const f = fakeApi({
      'GET /api/work/erp/channel/auth/platforms': { list: [{ platform: 'douyin', name: '抖店', configured: true }, { platform: 'kuaishou', name: '快手小店', configured: false }] },
      'GET /api/work/erp/channel/auth/my_shops': { list: [{ open_shop_id: 7, shop_name: '衡岫茶馆' }] },
      'POST /api/work/erp/channel/auth/qr': { session_id: 's1', auth_url: 'https://auth.test/qr?s=1' },
      'GET /api/work/erp/channel/auth/session': () => (++polls < 2 ? { status: 0 } : { status: 1, auth_id: 'A9' }),
      'POST /api/work/erp/channel/auth/bind_shops': null,
    });
    api.request = f.request;
    const toast = vi.fn();
    const onDone = vi.fn();
    render(<ChannelAuthDialog open onClose={() => undefined} onDone={onDone} toast={toast} />);
    fireEvent.click(await screen.findByText('快手小店'));
    expect(toast).toHaveBeenCalledWith('请先在网页版 ERP 后台「渠道服务商配置」中填写快手小店的服务商凭证', 'warning');
    expect(f.urls()).not.toContain('/api/work/erp/channel/auth/qr');

    vi.useFakeTimers({ shouldAdvanceTime: true });
    fireEvent.click(screen.getByText('抖店'));
    expect(await screen.findByText('请用店铺管理员账号扫码授权…')).toBeTruthy();
    expect(document.querySelector('.cn-sp-qr svg')).toBeTruthy();
    await vi.advanceTimersByTimeAsync(POLL_MS * 3);
    expect(await screen.findByText('A9')).toBeTruthy();
    const polled = polls;
    await vi.advanceTimersByTimeAsync(POLL_MS * 3);
    // Authorised: the poll has stopped.
    expect(polls).toBe(polled);

    fireEvent.click(screen.getByText('确认绑定'));
    expect(toast).toHaveBeenCalledWith('请至少选择一家我方店铺', 'warning');
    fireEvent.click(screen.getByRole('checkbox'));
    fireEvent.click(screen.getByText('确认绑定'));
    expect(await screen.findByText('授权并绑定完成')).toBeTruthy();
    expect(String(f.calls.find((c) => c.url?.endsWith('/bind_shops'))?.data)).toContain('auth_id=A9');
    fireEvent.click(screen.getByText('完成'));
    expect(onDone).toHaveBeenCalledTimes(1);
  });
});
