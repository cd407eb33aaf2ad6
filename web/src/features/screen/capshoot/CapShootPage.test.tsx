import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { installFakeIpc, type Handler } from '../../../test/fakeIpc';
import CapShootPage from './CapShootPage';

const REGION = { x: 100, y: 50, w: 320, h: 480 };

// The page in the "wx_capshoot" window over a fake shell: captures answer
// "f1", "f2", …; events the page emits and windows it closes are recorded.
function mount(search = '?win=capshoot', extra: Record<string, Handler> = {}) {
  window.history.replaceState(null, '', '/' + search);
  let shots = 0;
  const closed: string[] = [];
  const ipc = installFakeIpc({
    wx_win_place_beside: () => null,
    wx_win_save_pos: () => null,
    wx_focus: () => null,
    // A scroll step takes 100 ms, as the wheel and the settle wait do.
    wx_scroll: () => new Promise((r) => setTimeout(() => r(true), 100)),
    wx_capture_frame: () => ({ png: `f${++shots}`, width: 320, height: 480 }),
    wx_stitch_frames: () => ({ png: 'LONG', mime: 'image/png', frames: 3, width: 320, height: 1200, slices: 1, skipped: 0, stitcher: 'python' }),
    'window.get_all_windows': () => ['main', 'wx_capshoot'],
    'window.close': ({ label }) => {
      closed.push(String(label));
      return null;
    },
    ...extra,
  }, 'wx_capshoot');
  const emitted: Array<[string, unknown]> = [];
  ipc.emit = async (event, payload) => {
    emitted.push([event, payload]);
  };
  render(<CapShootPage />);
  const count = (cmd: string) => ipc.calls.filter((c) => c.cmd === cmd).length;
  return { ipc, emitted, closed, count };
}

const settle = (ms = 0) => act(() => vi.advanceTimersByTimeAsync(ms));

describe('CapShootPage', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    vi.useRealTimers();
    window.history.replaceState(null, '', '/');
  });

  it('a region from the mask starts the loop once, shortly after the last one', async () => {
    const { ipc, count } = mount();
    await settle();
    expect(screen.getByText('框出要截的聊天区')).toBeTruthy();
    ipc.fire('wx-mask-region', { ...REGION, w: 0 });
    ipc.fire('wx-mask-region', { x: 1, y: 1, w: 200, h: 200 });
    await settle(100);
    ipc.fire('wx-mask-region', REGION);
    await settle(200);
    expect(count('wx_focus')).toBe(0);
    await settle(300);
    expect(ipc.calls.find((c) => c.cmd === 'wx_focus')?.args).toEqual(REGION);
    expect(count('wx_focus')).toBe(1);
    // Esc (from any application) stops the loop after the pass under way.
    await settle(10);
    ipc.fire('wx-esc-pressed', null);
    await settle(1000);
    const n = count('wx_capture_frame');
    await settle(5000);
    expect(count('wx_capture_frame')).toBe(n);
    expect(screen.getByText(`继续（${n}）`)).toBeTruthy();
    expect(screen.getAllByAltText(/^第\d+张$/)).toHaveLength(n);
  });

  it('a region from the query waits for the button; finish stitches, sends and closes', async () => {
    const { ipc, emitted, closed, count } = mount('?win=capshoot&x=100&y=50&w=320&h=480');
    await settle(1000);
    expect(count('wx_focus')).toBe(0);
    expect(count('wx_win_save_pos')).toBe(1);
    fireEvent.click(screen.getByText('自动滚动截长图'));
    await settle(0);
    fireEvent.click(screen.getByText(/^停止（/));
    await settle(1000);
    const frames = count('wx_capture_frame');
    expect(frames).toBeGreaterThan(0);
    fireEvent.click(screen.getByText('✓ 完成'));
    await settle();
    const stitch = ipc.calls.find((c) => c.cmd === 'wx_stitch_frames')!.args;
    expect(stitch.maxHeight).toBe(60000);
    expect(stitch.scrollPx).toBe(900);
    expect(stitch.frames).toHaveLength(frames);
    expect(emitted).toEqual([['wx-shot-done', { png: 'LONG', frames: 3, width: 320, height: 1200, mime: 'image/png', slices: 1 }]]);
    expect(closed).toEqual(['wx_capshoot']);
    fireEvent.click(screen.getByText('取消'));
    await settle();
    expect(emitted).toHaveLength(1);
  });

  // Runs the loop briefly, stops it and presses "完成".
  async function finish() {
    await settle();
    fireEvent.click(screen.getByText('自动滚动截长图'));
    await settle(0);
    fireEvent.click(screen.getByText(/^停止（/));
    await settle(1000);
    fireEvent.click(screen.getByText('✓ 完成'));
    await settle();
  }

  it.each([
    { name: 'fallback stitcher', answer: { stitcher: 'native(回退: 找不到)', skipped: 0 }, notice: '注意：本张长图由 native(回退: 找不到) 拼接（Python 不可用时才会这样）。' },
    { name: 'skipped frames win over the stitcher', answer: { stitcher: 'native(回退: x)', skipped: 2 }, notice: '已跳过 2 张未滚动/重复的帧，长图内容完整。' },
  ])('the notice after stitching: $name', async ({ answer, notice }) => {
    const { emitted } = mount('?win=capshoot&x=100&y=50&w=320&h=480', {
      wx_stitch_frames: () => ({ png: 'L', frames: 1, width: 1, height: 1, slices: 0, mime: '', ...answer }),
      'window.get_all_windows': () => ['main'],
    });
    await finish();
    expect(screen.getByText(notice)).toBeTruthy();
    expect(emitted[0]).toEqual(['wx-shot-done', { png: 'L', frames: 1, width: 1, height: 1, mime: 'image/png', slices: 1 }]);
  });

  it.each([
    { name: 'the stitch fails', extra: { wx_stitch_frames: () => Promise.reject('没有可拼接的帧') }, notice: '拼接失败：没有可拼接的帧', sent: 0 },
    { name: 'the close fails after sending', extra: { 'window.close': () => Promise.reject('close refused') }, notice: '拼接失败：close refused', sent: 1 },
  ])('$name: "拼接失败：" and the frames stay', async ({ extra, notice, sent }) => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { emitted } = mount('?win=capshoot&x=100&y=50&w=320&h=480', extra as unknown as Record<string, Handler>);
    await finish();
    expect(screen.getByText(notice)).toBeTruthy();
    expect(emitted).toHaveLength(sent);
    expect(screen.getAllByAltText(/^第\d+张$/).length).toBeGreaterThan(0);
  });

  it('cancel sends "wx-shot-cancel" once and closes its own window', async () => {
    const { emitted, closed } = mount('?win=capshoot&x=100&y=50&w=320&h=480');
    await settle();
    fireEvent.click(screen.getByText('取消'));
    fireEvent.click(screen.getByText('×'));
    await settle();
    expect(emitted).toEqual([['wx-shot-cancel', null]]);
    expect(closed).toEqual(['wx_capshoot']);
  });

  it('a close by the window manager with frames held cancels; the second request closes it for good', async () => {
    const { ipc, emitted, closed, count } = mount('?win=capshoot&x=100&y=50&w=320&h=480', { 'window.destroy': () => null });
    await settle();
    fireEvent.click(screen.getByText('自动滚动截长图'));
    await settle(0);
    fireEvent.click(screen.getByText(/^停止（/));
    await settle(1000);
    expect(screen.getAllByAltText(/^第\d+张$/).length).toBeGreaterThan(0);
    // The shell keeps the window open and tells the page.
    ipc.fire('hv://window/close-requested', null);
    await settle();
    expect(emitted).toEqual([['wx-shot-cancel', null]]);
    expect(closed).toEqual(['wx_capshoot']);
    expect(count('window.destroy')).toBe(0);
    // The cancel step's own close comes back as a request, which now passes.
    ipc.fire('hv://window/close-requested', null);
    await settle();
    expect(count('window.destroy')).toBe(1);
    expect(emitted).toHaveLength(1);
  });

  it('simple mode sends one picture from the mask, no wheel', async () => {
    const { ipc, emitted, count } = mount('?win=capshoot&mode=simple');
    await settle();
    expect(screen.getByText('框选要截取的区域，松手即截一张图。')).toBeTruthy();
    ipc.fire('wx-mask-region', REGION);
    await settle();
    expect(emitted).toEqual([['wx-shot-done', { png: 'f1', frames: 1, width: 320, height: 480, mime: 'image/png', slices: 1 }]]);
    expect(count('wx_scroll')).toBe(0);
  });

  it('viewer: Escape closes it, arrows wrap, full screen is left on close', async () => {
    const { ipc } = mount('?win=capshoot&x=100&y=50&w=320&h=480', {
      'window.outer_position': () => ({ x: 10, y: 20 }),
      'window.inner_size': () => ({ width: 380, height: 680 }),
      wx_win_fullscreen: () => null,
      wx_win_restore: () => null,
    });
    await settle();
    fireEvent.click(screen.getByText('自动滚动截长图'));
    await settle(0);
    fireEvent.click(screen.getByText(/^停止（/));
    await settle(1000);
    const n = screen.getAllByTitle('放大查看').length;
    fireEvent.click(screen.getAllByTitle('放大查看')[0]);
    await settle();
    expect(screen.getByText(`第 1 张 / 共 ${n} 张`)).toBeTruthy();
    fireEvent.keyDown(window, { key: 'ArrowLeft' });
    expect(screen.getByText(`第 ${n} 张 / 共 ${n} 张`)).toBeTruthy();
    fireEvent.keyDown(window, { key: 'ArrowRight' });
    expect(screen.getByText(`第 1 张 / 共 ${n} 张`)).toBeTruthy();
    fireEvent.keyDown(window, { key: 'Escape' });
    await settle();
    expect(screen.queryByText(/共 \d+ 张/)).toBeNull();
    expect(ipc.calls.find((c) => c.cmd === 'wx_win_restore')?.args).toEqual({ x: 10, y: 20, w: 380, h: 680 });
  });

  it.each([
    { name: 'opens the frame shown', answer: () => '/tmp/hv-wx-view/frame-1.png', note: null },
    { name: 'says why it did not open', answer: () => { throw '打开系统看图失败: No such file or directory'; },
      note: '系统看图失败：打开系统看图失败: No such file or directory' },
  ])('viewer: "系统看图" $name', async ({ answer, note }) => {
    const { ipc } = mount('?win=capshoot&x=100&y=50&w=320&h=480', {
      wx_win_fullscreen: () => null,
      wx_view_image: answer,
    });
    await settle();
    fireEvent.click(screen.getByText('自动滚动截长图'));
    await settle(0);
    fireEvent.click(screen.getByText(/^停止（/));
    await settle(1000);
    fireEvent.click(screen.getAllByTitle('放大查看')[1]);
    await settle();
    fireEvent.click(screen.getByText('系统看图'));
    await settle();
    // The frame's own base64 text, never a data: address.
    expect(ipc.calls.filter((c) => c.cmd === 'wx_view_image').map((c) => c.args)).toEqual([{ png: 'f2' }]);
    if (note) expect(screen.getByText(note)).toBeTruthy();
    else expect(screen.queryByText(/系统看图失败/)).toBeNull();
  });
});
