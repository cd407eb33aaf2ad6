import { describe, expect, it, vi } from 'vitest';
import { installFakeIpc, shellStores } from '../test/fakeIpc';
import {
  captureRegionShot, credentialGet, credentialSet, getCacheSize, isDesktopShell, openBehalfWindow, openExternal, openMaskWindow,
} from './bridge';

describe('isDesktopShell', () => {
  it('is true exactly when the IPC object is present', () => {
    expect(isDesktopShell()).toBe(false);
    installFakeIpc({});
    expect(isDesktopShell()).toBe(true);
  });
});

describe('openExternal', () => {
  it.each([
    { name: 'drive letter, backslash', target: 'C:\\data\\a.xlsx', want: { op: 'opener.open_path', path: 'C:\\data\\a.xlsx' } },
    { name: 'drive letter, slash', target: 'd:/x', want: { op: 'opener.open_path', path: 'd:/x' } },
    { name: 'UNC path', target: '\\\\srv\\share\\f', want: { op: 'opener.open_path', path: '\\\\srv\\share\\f' } },
    { name: 'file address loses its scheme', target: 'file:///home/u/a.txt', want: { op: 'opener.open_path', path: '/home/u/a.txt' } },
    { name: 'POSIX absolute path', target: '/home/u/a.txt', want: { op: 'opener.open_path', path: '/home/u/a.txt' } },
    { name: 'web address', target: 'https://example.com/a', want: { op: 'opener.open_url', url: 'https://example.com/a' } },
    { name: 'mail address', target: 'mailto:a@b.c', want: { op: 'opener.open_url', url: 'mailto:a@b.c' } },
    { name: 'protocol-relative is not a path', target: '//example.com/x', want: { op: 'opener.open_url', url: '//example.com/x' } },
    { name: 'drive letter without separator is not a path', target: 'c:x', want: { op: 'opener.open_url', url: 'c:x' } },
  ])('desktop: $name', async ({ target, want }) => {
    const ipc = installFakeIpc({ 'opener.open_path': () => null, 'opener.open_url': () => null });
    expect(await openExternal(target)).toBe(true);
    const { op, ...args } = want;
    expect(ipc.calls).toEqual([{ cmd: op, args }]);
  });

  it.each([
    { name: 'failed path gives false, no browser window', target: 'C:\\x', want: false, opened: 0 },
    { name: 'failed URL falls back to the browser', target: 'https://e.x', want: true, opened: 1 },
  ])('desktop failure: $name', async ({ target, want, opened }) => {
    installFakeIpc({
      'opener.open_path': () => Promise.reject('no such file'),
      'opener.open_url': () => Promise.reject('not in scope'),
    });
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    expect(await openExternal(target)).toBe(want);
    expect(open).toHaveBeenCalledTimes(opened);
    if (opened) expect(open).toHaveBeenCalledWith(target, '_blank', 'noopener');
  });

  it('browser: a new browser window for any target', async () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    expect(await openExternal('C:\\x')).toBe(true);
    expect(open).toHaveBeenCalledWith('C:\\x', '_blank', 'noopener');
  });
});

describe('getCacheSize', () => {
  it.each([
    { name: 'empty', entries: [] as Array<[string, number]>, bytes: 0, text: '0.0 KB' },
    { name: 'key plus value', entries: [['ab', 3]] as Array<[string, number]>, bytes: 5, text: '0.0 KB' },
    { name: '600000 characters', entries: [['k', 599999]] as Array<[string, number]>, bytes: 600000, text: '585.9 KB' },
    { name: 'just under 1 MiB', entries: [['k', 1048574]] as Array<[string, number]>, bytes: 1048575, text: '1024.0 KB' },
    { name: 'exactly 1 MiB', entries: [['k', 1048575]] as Array<[string, number]>, bytes: 1048576, text: '1.0 MB' },
    { name: '2097152 characters in two entries', entries: [['a', 1048575], ['b', 1048575]] as Array<[string, number]>, bytes: 2097152, text: '2.0 MB' },
  ])('$name', ({ entries, bytes, text }) => {
    for (const [k, n] of entries) window.localStorage.setItem(k, 'x'.repeat(n));
    expect(getCacheSize()).toEqual({ bytes, text });
  });
});

describe('credentials', () => {
  it.each([
    { name: 'get', run: () => credentialGet('token') },
    { name: 'set', run: () => credentialSet('auth_token ', 'x') },
  ])('an unknown key rejects before any call: $name', async ({ run }) => {
    const ipc = installFakeIpc({});
    await expect(run()).rejects.toThrow(/^未知凭据键: /);
    expect(ipc.calls).toEqual([]);
  });

  it.each([
    { name: 'non-empty value sets', value: 'tok', want: [{ cmd: 'credential_set', args: { key: 'auth_token', value: 'tok' } }] },
    { name: 'empty value deletes', value: '', want: [{ cmd: 'credential_delete', args: { key: 'auth_token' } }] },
  ])('desktop: $name', async ({ value, want }) => {
    const ipc = installFakeIpc(shellStores().handlers);
    await credentialSet('auth_token', value);
    expect(ipc.calls).toEqual(want);
  });

  it('desktop: a failing store reads null and writes quietly', async () => {
    installFakeIpc({ credential_get: () => Promise.reject('locked'), credential_set: () => Promise.reject('locked') });
    await expect(credentialSet('auth_token', 'x')).resolves.toBeUndefined();
    await expect(credentialGet('auth_token')).resolves.toBeNull();
  });
});

describe('openMaskWindow', () => {
  const maskHandlers = (create: () => unknown) => ({
    'window.get_all_windows': () => ['main'],
    wx_mask_prepare: () => null,
    wx_mask_fit: () => null,
    'webview.create_webview_window': create,
  });

  it.each([
    { name: 'creation error text', create: () => Promise.reject('no display'), want: 'no display' },
    { name: 'creation error without text', create: () => Promise.reject(''), want: '创建框选遮罩失败' },
  ])('fails with the $name, and says so on the console', async ({ create, want }) => {
    const err = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    installFakeIpc(maskHandlers(create));
    await expect(openMaskWindow()).rejects.toThrow(want);
    expect(err.mock.calls.map((c) => c[0])).toEqual(['[openMaskWindow] 遮罩窗口创建失败:']);
    err.mockRestore();
  });

  it('opens the mask even when the snapshot fails, with a console warning', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const ipc = installFakeIpc({ ...maskHandlers(() => null), wx_mask_prepare: () => Promise.reject('capture failed') });
    await openMaskWindow();
    expect(warn.mock.calls[0]).toEqual(['[openMaskWindow] 预截屏失败，坐标将回退主屏原点：', new Error('capture failed')]);
    expect(ipc.calls.map((c) => c.cmd)).toContain('webview.create_webview_window');
    warn.mockRestore();
  });

  it('fails after 3000 ms without a creation answer', async () => {
    vi.useFakeTimers();
    try {
      installFakeIpc(maskHandlers(() => new Promise(() => undefined)));
      const p = openMaskWindow();
      const seen = expect(p).rejects.toThrow('创建框选遮罩超时（3 秒未响应）');
      await vi.advanceTimersByTimeAsync(3000);
      await seen;
    } finally {
      vi.useRealTimers();
    }
  });

  it('creates the mask at the entry page with ?win=mask, then fits it', async () => {
    const ipc = installFakeIpc(maskHandlers(() => null));
    await openMaskWindow();
    const create = ipc.calls.find((c) => c.cmd === 'webview.create_webview_window')!;
    expect(create.args).toMatchObject({
      label: 'wx_mask', url: `${window.location.origin}${window.location.pathname}?win=mask`, title: '框选识别区域',
      width: 1920, height: 1080, x: 0, y: 0, decorations: false, alwaysOnTop: true, skipTaskbar: true, resizable: false,
    });
    expect(ipc.calls.map((c) => c.cmd)).toEqual(['window.get_all_windows', 'wx_mask_prepare', 'webview.create_webview_window', 'wx_mask_fit']);
  });

  it('outside the shell fails at once', async () => {
    await expect(openMaskWindow()).rejects.toThrow('框选需在桌面端运行');
  });
});

describe('captureRegionShot', () => {
  const handlers = (frame: unknown) => ({
    'window.get_all_windows': () => ['main', 'wx_mask'],
    wx_mask_fit: () => null,
    'window.show': () => null,
    'window.set_focus': () => null,
    'window.set_always_on_top': () => null,
    wx_capture_frame: () => frame,
  });

  it.each([
    { name: 'cancel', fire: [['wx-mask-cancel', null]], frame: null, want: 'MASK_CANCELED' },
    { name: 'empty region is ignored until the time-out', fire: [['wx-mask-region', { x: 0, y: 0, w: 0, h: 5 }]], frame: null, want: '框选超时未返回区域' },
    { name: 'reply without png', fire: [['wx-mask-region', { x: 1, y: 2, w: 3, h: 4 }]], frame: { width: 3 }, want: '截图失败：未返回图像' },
  ])('rejects on $name and removes its listeners', async ({ fire, frame, want }) => {
    vi.useFakeTimers();
    try {
      const ipc = installFakeIpc(handlers(frame));
      const p = captureRegionShot({ timeoutMs: 1000 });
      const seen = expect(p).rejects.toThrow(want);
      await vi.advanceTimersByTimeAsync(0);
      for (const [event, payload] of fire) ipc.fire(event as string, payload);
      await vi.advanceTimersByTimeAsync(1000);
      await seen;
      expect(ipc.listenerCount('wx-mask-region') + ipc.listenerCount('wx-mask-cancel')).toBe(0);
    } finally {
      vi.useRealTimers();
    }
  });

  it('captures the region and hands the image to onShot', async () => {
    const ipc = installFakeIpc(handlers({ png: 'iVBOR', width: 3, height: 4 }));
    const onShot = vi.fn();
    const p = captureRegionShot({ onShot });
    await vi.waitFor(() => expect(ipc.listenerCount('wx-mask-region')).toBe(1));
    ipc.fire('wx-mask-region', { x: 1, y: 2, w: 3, h: 4 });
    await expect(p).resolves.toEqual({ png: 'iVBOR', width: 3, height: 4 });
    expect(onShot).toHaveBeenCalledWith({ png: 'iVBOR', width: 3, height: 4 });
    expect(ipc.calls.at(-1)).toEqual({ cmd: 'wx_capture_frame', args: { x: 1, y: 2, w: 3, h: 4 } });
  });
});

describe('openBehalfWindow', () => {
  it.each([
    { name: 'none open: makes the window', labels: ['main'], want: ['window.get_all_windows', 'webview.create_webview_window'] },
    { name: 'already open: brings it forward, no second window', labels: ['main', 'behalf_order'],
      want: ['window.get_all_windows', 'window.unminimize', 'window.show', 'window.set_focus'] },
  ])('$name', async ({ labels, want }) => {
    const ipc = installFakeIpc({
      'window.get_all_windows': () => labels, 'window.unminimize': () => null, 'window.show': () => null,
      'window.set_focus': () => null, 'webview.create_webview_window': () => null,
    });
    await openBehalfWindow();
    expect(ipc.calls.map((c) => c.cmd)).toEqual(want);
    if (labels.includes('behalf_order')) expect(ipc.calls.slice(1).every((c) => c.args.label === 'behalf_order')).toBe(true);
  });
});
