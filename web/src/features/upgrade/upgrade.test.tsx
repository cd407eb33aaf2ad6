import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import type { AxiosRequestConfig } from 'axios';
import { installFakeIpc, type FakeIpc } from '../../test/fakeIpc';
import { resetIpcForTests } from '../../desktop/ipc';
import { ROUTER_FUTURE } from '../../core/router';
import { resetWorkbench, WorkbenchStore } from '../../core/workbench/workbenchStore';
import { compareVersions, upgradeFileName } from './versions';
import { checkUpgrade, CHECK_CACHE_MS, resetUpgradeCheckForTests } from './upgradeCheck';
import { NOTICE_CLOSED_KEY, NOTICE_POLL_MS, NoticeStore, resetNoticesForTests, startNoticePolling, stopNoticePolling } from './noticeStore';
import {
  isUpgradeDownloading, onUpgradeDone, onUpgradeError, onUpgradeProgress, resetUpgradeServiceForTests, startUpgradeDownload,
} from './upgradeService';
import { NoticeBox } from './NoticeBox';
import { UpdatePill } from './UpdatePill';

const server = vi.hoisted(() => ({ info: {} as unknown, calls: 0 }));
vi.mock('../../core/http', () => ({
  apiRequest: async (c: AxiosRequestConfig) => {
    if (c.url !== '/api/workbench/upgrade/info') throw new Error(`no route ${c.url}`);
    server.calls += 1;
    if (server.info instanceof Error) throw server.info;
    return server.info;
  },
}));

const URL_OF = 'http://dl.example/v/hv_work_setup_1.0.2.exe';

function shell(extra: Record<string, (a: Record<string, unknown>) => unknown> = {}): FakeIpc {
  return installFakeIpc({ 'app.version': () => '1.0.1', app_upgrade_download: () => null, ...extra });
}

beforeEach(() => {
  localStorage.clear();
  resetUpgradeCheckForTests();
  resetNoticesForTests();
  resetUpgradeServiceForTests();
  server.info = {};
  server.calls = 0;
});
afterEach(() => {
  vi.useRealTimers();
  resetIpcForTests();
  delete window.__HV_IPC__;
});

describe('compareVersions', () => {
  it.each([
    { name: 'a longer last part is greater', a: '1.0.10', b: '1.0.9', sign: 1 },
    { name: 'missing parts count 0', a: '1.0', b: '1.0.0', sign: 0 },
    { name: 'empty counts as 0', a: '', b: '0.0', sign: 0 },
    { name: 'first difference decides', a: '1.2.0', b: '1.10', sign: -1 },
    { name: 'non-numbers count 0', a: '1.x.3', b: '1.0.2', sign: 1 },
    { name: 'equal', a: '2.3.4', b: '2.3.4', sign: 0 },
  ])('$name', ({ a, b, sign }) => {
    expect(Math.sign(compareVersions(a, b))).toBe(sign);
    expect(Math.sign(compareVersions(b, a))).toBe(-sign || 0);
  });
});

describe('upgradeFileName', () => {
  it.each([
    { name: 'last path segment', url: 'https://h/a/b/setup_2.exe', want: 'setup_2.exe' },
    { name: 'query dropped', url: 'https://h/a/setup.exe?sig=1/2&x=y', want: 'setup.exe' },
    { name: 'trailing slash: default', url: 'https://h/a/', want: 'hv_work_setup.exe' },
    { name: 'slash then query: default', url: 'https://h/a/?f=x.exe', want: 'hv_work_setup.exe' },
  ])('$name', ({ url, want }) => expect(upgradeFileName(url)).toBe(want));
});

describe('checkUpgrade', () => {
  it.each([
    { name: 'same version: nothing', version: '1.0.1', want: null },
    { name: 'older version: nothing', version: '1.0.0', want: null },
    { name: 'newer version: the offer', version: '1.0.2', want: '1.0.2' },
    { name: 'no version: nothing', version: '', want: null },
  ])('$name', async ({ version, want }) => {
    shell();
    server.info = { version, pub_date: '2024-05-01', notes: 'n', download_url: URL_OF, force_update: 1 };
    const offer = await checkUpgrade();
    expect(offer?.version ?? null).toBe(want);
    if (offer) expect(offer).toMatchObject({ date: '2024-05-01', downloadUrl: URL_OF, forceUpdate: true, channel: 'stable', hasNew: true });
  });

  it('asks the server once within five minutes, again when forced or later; failures are cached too', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    shell();
    server.info = { version: '1.0.2' };
    expect(await checkUpgrade()).not.toBeNull();
    server.info = { version: '1.0.3' };
    expect((await checkUpgrade())?.version).toBe('1.0.2');
    expect(server.calls).toBe(1);
    expect((await checkUpgrade(true))?.version).toBe('1.0.3');
    expect(server.calls).toBe(2);

    server.info = new Error('down');
    vi.setSystemTime(Date.now() + CHECK_CACHE_MS);
    expect(await checkUpgrade()).toBeNull();
    server.info = { version: '1.0.4' };
    vi.setSystemTime(Date.now() + CHECK_CACHE_MS - 1);
    expect(await checkUpgrade()).toBeNull();
    expect(server.calls).toBe(3);
    vi.setSystemTime(Date.now() + 1);
    expect((await checkUpgrade())?.version).toBe('1.0.4');
  });
});

describe('NoticeStore', () => {
  const fetchWith = async (version: string) => {
    server.info = { version, notes: '' };
    resetUpgradeCheckForTests();
    await NoticeStore.getState().fetchNotices();
  };

  it('holds the upgrade notice with its id, title and default description', async () => {
    shell();
    await fetchWith('1.0.2');
    expect(NoticeStore.getState().raw).toEqual([{
      id: 'upgrade_1.0.2', kind: 'upgrade', title: '发现新版本 v1.0.2', desc: '检测到新版本，建议尽快升级', route: 'update', downloadUrl: '',
    }]);
    await fetchWith('1.0.1');
    expect(NoticeStore.getState().raw).toEqual([]);
  });

  it('a dismissed box stays closed across loads and reopens for a newer version seen after an earlier fetch', async () => {
    shell();
    await fetchWith('1.0.2');
    NoticeStore.getState().dismiss();
    expect(localStorage.getItem(NOTICE_CLOSED_KEY)).toBe('1');

    resetNoticesForTests(); // a new load of the page
    expect(NoticeStore.getState().closed).toBe(true);
    await fetchWith('1.0.2');
    expect(NoticeStore.getState().closed).toBe(true);
    await fetchWith('1.0.2');
    expect(NoticeStore.getState().closed).toBe(true);
    NoticeStore.getState().setCur(3);
    await fetchWith('1.0.3');
    expect(NoticeStore.getState()).toMatchObject({ closed: false, cur: 0 });
    expect(NoticeStore.getState().raw[0].id).toBe('upgrade_1.0.3');
    expect(localStorage.getItem(NOTICE_CLOSED_KEY)).toBe('0');
  });

  it('a login opens the box again and starts the id history afresh', async () => {
    shell();
    await fetchWith('1.0.2');
    NoticeStore.getState().dismiss();
    NoticeStore.getState().resetForLogin();
    expect(NoticeStore.getState().closed).toBe(false);
    expect(localStorage.getItem(NOTICE_CLOSED_KEY)).toBe('0');
    NoticeStore.getState().dismiss();
    await fetchWith('1.0.3'); // first fetch after the login: nothing counts as new
    expect(NoticeStore.getState().closed).toBe(true);
  });

  it('polls at once and every 30 s; a stop lets a later start fetch again', async () => {
    vi.useFakeTimers();
    const fetch = vi.spyOn(NoticeStore.getState(), 'fetchNotices').mockResolvedValue();
    startNoticePolling();
    startNoticePolling();
    expect(fetch).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(NOTICE_POLL_MS * 2);
    expect(fetch).toHaveBeenCalledTimes(3);
    stopNoticePolling();
    vi.advanceTimersByTime(NOTICE_POLL_MS);
    expect(fetch).toHaveBeenCalledTimes(3);
    startNoticePolling();
    expect(fetch).toHaveBeenCalledTimes(4);
    stopNoticePolling();
  });
});

describe('the upgrade download', () => {
  function subscribers() {
    const seen = { progress: [] as unknown[], done: [] as string[], errors: [] as string[] };
    onUpgradeProgress((p) => seen.progress.push(p));
    onUpgradeDone((p) => seen.done.push(p));
    onUpgradeError((m) => seen.errors.push(m));
    return seen;
  }

  it('is refused outside the shell', async () => {
    expect(await startUpgradeDownload(URL_OF)).toBe(false);
    expect(isUpgradeDownloading()).toBe(false);
  });

  it('starts one download with the file name of the URL; a second start calls nothing', async () => {
    const ipc = shell();
    expect(await startUpgradeDownload('https://h/a/?q=1')).toBe(true);
    expect(await startUpgradeDownload(URL_OF)).toBe(false);
    expect(ipc.calls.filter((c) => c.cmd === 'app_upgrade_download').map((c) => c.args))
      .toEqual([{ url: 'https://h/a/?q=1', filename: 'hv_work_setup.exe' }]);
    expect(isUpgradeDownloading()).toBe(true);
  });

  it('passes progress on, and on done starts the installer at the given path', async () => {
    const ipc = shell({ app_upgrade_run: () => new Promise(() => undefined) });
    const seen = subscribers();
    await startUpgradeDownload(URL_OF);
    ipc.fire('upgrade://progress', { downloaded: 5, total: 10, percent: 50 });
    ipc.fire('upgrade://done', { path: '/tmp/x/setup.exe' });
    expect(seen.progress).toEqual([{ downloaded: 5, total: 10, percent: 50 }]);
    expect(seen.done).toEqual(['/tmp/x/setup.exe']);
    await waitFor(() => expect(ipc.calls.at(-1)).toEqual({ cmd: 'app_upgrade_run', args: { path: '/tmp/x/setup.exe' } }));
    expect(isUpgradeDownloading()).toBe(true);
  });

  it.each([
    { name: 'an error event with text', fire: (i: FakeIpc) => i.fire('upgrade://error', '下载失败: 404'), want: '下载失败: 404' },
    { name: 'an error event without text', fire: (i: FakeIpc) => i.fire('upgrade://error', { x: 1 }), want: '下载失败' },
    { name: 'a refused installer start', fire: (i: FakeIpc) => i.fire('upgrade://done', { path: '/p' }), want: '文件内容与下载时不符' },
  ])('$name frees the service and reaches the error subscribers', async ({ fire, want }) => {
    const ipc = shell({ app_upgrade_run: () => Promise.reject('文件内容与下载时不符') });
    const seen = subscribers();
    await startUpgradeDownload(URL_OF);
    fire(ipc);
    await waitFor(() => expect(seen.errors).toEqual([want]));
    expect(isUpgradeDownloading()).toBe(false);
    expect(await startUpgradeDownload(URL_OF)).toBe(true);
  });

  it('a refused start reports the message and leaves the service ready', async () => {
    shell({ app_upgrade_download: () => Promise.reject('线程无法启动') });
    const seen = subscribers();
    expect(await startUpgradeDownload(URL_OF)).toBe(false);
    expect(seen.errors).toEqual(['线程无法启动']);
    expect(isUpgradeDownloading()).toBe(false);
  });
});

describe('notice box and update pill', () => {
  beforeEach(() => resetWorkbench());

  const renderBox = () => render(
    <MemoryRouter future={ROUTER_FUTURE}><NoticeBox loggedIn /><UpdatePill loggedIn /></MemoryRouter>,
  );
  const notice = (v: string, downloadUrl = URL_OF) => ({
    id: `upgrade_${v}`, kind: 'upgrade', title: `发现新版本 v${v}`, desc: `说明 ${v}`, route: 'update', downloadUrl,
  });

  it('shows the fetched notice and the pill; the close mark dismisses the box only', async () => {
    shell();
    server.info = { version: '1.0.2', notes: '修复若干问题', download_url: URL_OF };
    renderBox();
    await screen.findByText('发现新版本 v1.0.2');
    expect(screen.getByText('修复若干问题')).toBeTruthy();
    expect(screen.getByTitle('检测到新版本，点击查看更新').textContent).toBe('更新');
    fireEvent.click(screen.getByTitle('关闭'));
    expect(screen.queryByText('发现新版本 v1.0.2')).toBeNull();
    expect(screen.getByTitle('检测到新版本，点击查看更新')).toBeTruthy();
  });

  it('shows the chosen dot\'s notice, and the last one when the index is past the end', async () => {
    NoticeStore.setState({ raw: [notice('1.0.2'), notice('1.0.3')], cur: 5, closed: false });
    vi.spyOn(NoticeStore.getState(), 'fetchNotices').mockResolvedValue();
    renderBox();
    expect(screen.getByText('说明 1.0.3')).toBeTruthy();
    fireEvent.click(screen.getByTitle('发现新版本 v1.0.2'));
    expect(screen.getByText('说明 1.0.2')).toBeTruthy();
  });

  it.each([
    { name: 'with a URL: starts the download, then the update page', url: URL_OF, downloads: 1 },
    { name: 'without a URL: the notice route only', url: '', downloads: 0 },
  ])('立即下载 $name', async ({ url, downloads }) => {
    const ipc = shell();
    NoticeStore.setState({ raw: [notice('1.0.2', url)], cur: 0, closed: false });
    vi.spyOn(NoticeStore.getState(), 'fetchNotices').mockResolvedValue();
    renderBox();
    await act(async () => fireEvent.click(screen.getByText('立即下载')));
    await waitFor(() => expect(WorkbenchStore.getState().view).toEqual({ type: 'account', key: 'update' }));
    expect(ipc.calls.filter((c) => c.cmd === 'app_upgrade_download')).toHaveLength(downloads);
  });
});

describe('update page', () => {
  it('follows the download: percent, then installing; an error stops it and offers the button again', async () => {
    const { UpdatePage } = await import('./UpdatePage');
    const ipc = shell({ setting_get: () => null, setting_set: () => null, app_upgrade_run: () => new Promise(() => undefined) });
    server.info = { version: '1.0.2', pub_date: '2024-05-01', notes: '新功能', download_url: URL_OF };
    render(<UpdatePage pageKey="update" toast={vi.fn()} close={vi.fn()} open={vi.fn()} sites={[]} current={0} site={undefined} pickSite={vi.fn()} />);
    fireEvent.click(await screen.findByText('立即更新'));
    await screen.findByText('下载中 0%');
    await waitFor(() => expect(ipc.listenerCount('upgrade://progress')).toBe(1));
    act(() => ipc.fire('upgrade://progress', { downloaded: 6, total: 10, percent: 60 }));
    expect(screen.getByText('下载中 60%')).toBeTruthy();
    act(() => ipc.fire('upgrade://error', '下载失败: 连接中断'));
    expect(screen.getByText('下载失败: 连接中断')).toBeTruthy();
    fireEvent.click(screen.getByText('立即更新'));
    await waitFor(() => expect(screen.queryByText('下载失败: 连接中断')).toBeNull());
    await screen.findByText('下载中 0%');
    act(() => ipc.fire('upgrade://done', { path: '/tmp/s' }));
    expect(screen.getByText('正在安装，应用即将重启…')).toBeTruthy();
  });

  it.each([
    { name: 'a newer release offered for download is not tagged', info: { version: '1.0.2', pub_date: '2024-05-01', notes: '新功能', download_url: URL_OF }, row: 'v1.0.2 · 2024-05-01', tagged: false },
    { name: 'the installed release is tagged', info: { version: '1.0.1', pub_date: '2024-04-01', notes: '旧' }, row: 'v1.0.1 · 2024-04-01', tagged: true },
  ])('更新记录: $name "当前"', async ({ info, row, tagged }) => {
    const { UpdatePage } = await import('./UpdatePage');
    shell({ setting_get: () => null });
    server.info = info;
    render(<UpdatePage pageKey="update" toast={vi.fn()} close={vi.fn()} open={vi.fn()} sites={[]} current={0} site={undefined} pickSite={vi.fn()} />);
    const title = await screen.findByText((_t, el) => !!el?.textContent?.startsWith(row) && el.children.length <= 1 && !!el.textContent.match(/^v[\d.]+ · [\d-]+(当前)?$/));
    expect(title.textContent).toBe(tagged ? `${row}当前` : row);
  });

  it('says so when the server offers nothing newer, and names the platform the program runs on', async () => {
    const { UpdatePage } = await import('./UpdatePage');
    shell({ setting_get: () => null, 'app.platform': () => ({ os: 'linux', arch: 'x86_64' }) });
    server.info = { version: '1.0.1', pub_date: '2024-04-01', notes: '旧' };
    render(<UpdatePage pageKey="update" toast={vi.fn()} close={vi.fn()} open={vi.fn()} sites={[]} current={0} site={undefined} pickSite={vi.fn()} />);
    await screen.findByText('已是最新版本（v1.0.1）');
    expect(screen.queryByText('立即更新')).toBeNull();
    await screen.findByText('构建 本地构建 · Linux x64');
  });
});

describe('update page opened after the download began', () => {
  it.each([
    { name: 'shows the last percentage', fire: (i: FakeIpc) => i.fire('upgrade://progress', { downloaded: 3, total: 10, percent: 30 }), want: '下载中 30%' },
    { name: 'shows the error that ended it', fire: (i: FakeIpc) => i.fire('upgrade://error', '下载失败: 404'), want: '下载失败: 404' },
  ])('$name', async ({ fire, want }) => {
    const { UpdatePage } = await import('./UpdatePage');
    const ipc = shell({ setting_get: () => null });
    server.info = { version: '1.0.2', download_url: URL_OF };
    await startUpgradeDownload(URL_OF);
    fire(ipc);
    render(<UpdatePage pageKey="update" toast={vi.fn()} close={vi.fn()} open={vi.fn()} sites={[]} current={0} site={undefined} pickSite={vi.fn()} />);
    await screen.findByText(want);
  });
});
