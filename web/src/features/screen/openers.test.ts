import { describe, expect, it } from 'vitest';
import { installFakeIpc, type Handler } from '../../test/fakeIpc';
import { listenOpenToolRequests, openScreenTool } from './openers';

describe('the screen tools\' openers', () => {
  it('region recognition goes through wx_pick_open', async () => {
    const ipc = installFakeIpc({ wx_pick_open: () => null });
    await openScreenTool('snapshot', () => undefined);
    expect(ipc.calls.map((c) => c.cmd)).toEqual(['wx_pick_open']);
  });

  it('the long screenshot creates its window and has the main window place it', async () => {
    const ipc = installFakeIpc({
      'window.get_all_windows': () => ['main'],
      'webview.create_webview_window': () => null,
      wx_win_place_side: () => null,
    });
    await openScreenTool('capshoot', () => undefined);
    const create = ipc.calls.find((c) => c.cmd === 'webview.create_webview_window')!;
    // Made hidden: the placement shows it where it belongs.
    expect(create.args).toMatchObject({ label: 'wx_capshoot', width: 380, height: 680, alwaysOnTop: true, visible: false });
    expect(String(create.args.url)).toMatch(/\?win=capshoot$/);
    expect(ipc.calls.at(-1)).toEqual({ cmd: 'wx_win_place_side', args: { w: 380, h: 680, side: 'right' } });
  });

  it('a failed placement still shows the long-screenshot window', async () => {
    let made = false;
    const ipc = installFakeIpc({
      'window.get_all_windows': () => (made ? ['main', 'wx_capshoot'] : ['main']),
      'webview.create_webview_window': () => { made = true; return null; },
      wx_win_place_side: () => { throw 'no work area'; },
      'window.show': () => null,
    });
    await openScreenTool('capshoot', () => undefined);
    expect(ipc.calls.at(-1)).toEqual({ cmd: 'window.show', args: { label: 'wx_capshoot' } });
  });

  it('an open long-screenshot window is brought forward, not made twice', async () => {
    const ipc = installFakeIpc({ 'window.get_all_windows': () => ['main', 'wx_capshoot'], 'window.show': () => null, 'window.set_focus': () => null });
    await openScreenTool('capshoot', () => undefined);
    expect(ipc.calls.map((c) => c.cmd)).not.toContain('webview.create_webview_window');
    expect(ipc.calls.filter((c) => c.args.label === 'wx_capshoot').map((c) => c.cmd)).toEqual(['window.show', 'window.set_focus']);
  });

  it.each<{ name: string; handlers: Record<string, Handler>; key: string; want: string }>([
    { name: 'a failed window', handlers: { wx_pick_open: () => { throw '创建工具窗口失败: no display'; } }, key: 'snapshot', want: '创建工具窗口失败: no display' },
    { name: 'a refused creation', handlers: { 'window.get_all_windows': () => ['main'], 'webview.create_webview_window': () => { throw 'boom'; } }, key: 'capshoot', want: '创建长截图窗口失败：boom' },
  ])('$name is told to the user', async ({ handlers, key, want }) => {
    installFakeIpc(handlers);
    const told: string[] = [];
    await openScreenTool(key, (t) => told.push(t));
    expect(told).toEqual([want]);
  });

  it('the tray\'s request opens the named tool; an unknown name opens nothing', async () => {
    const ipc = installFakeIpc({ wx_pick_open: () => null });
    await listenOpenToolRequests(() => undefined);
    ipc.fire('hv-open-tool', 'nothing');
    ipc.fire('hv-open-tool', 'snapshot');
    await new Promise((r) => setTimeout(r, 0));
    expect(ipc.calls.map((c) => c.cmd)).toEqual(['wx_pick_open']);
  });
});
