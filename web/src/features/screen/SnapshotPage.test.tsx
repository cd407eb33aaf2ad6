import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { installFakeIpc, type Handler } from '../../test/fakeIpc';
import { resetPlatformForTests } from '../../desktop/platform';
import RegionOcrPage from './SnapshotPage';

const REGION = { x: -20, y: 5, w: 300, h: 200 };

// The page over a fake shell whose wx_capture_region answers from `answers`, one
// per call (the last repeats); events the page emits are recorded.
function mount(answers: Array<() => unknown>, extra: Record<string, Handler> = {}) {
  let n = 0;
  const ipc = installFakeIpc({
    wx_pick_show: () => null,
    wx_pick_close: () => null,
    wx_capture_region: () => answers[Math.min(n++, answers.length - 1)](),
    ...extra,
  }, 'wx_pick');
  const emitted: Array<[string, unknown]> = [];
  ipc.emit = async (event, payload) => {
    emitted.push([event, payload]);
    ipc.fire(event, payload);
  };
  const view = render(<RegionOcrPage />);
  const captures = () => ipc.calls.filter((c) => c.cmd === 'wx_capture_region').map((c) => c.args);
  return { ipc, emitted, view, captures };
}

const settle = (ms = 0) => act(() => vi.advanceTimersByTimeAsync(ms));
const lines = (...l: string[]) => () => ({ text: l.join('\n'), lines: l, via: 'system' });
const fails = (text: string) => () => Promise.reject(text);

describe('RegionOcrPage', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    resetPlatformForTests();
  });
  afterEach(() => vi.useRealTimers());

  it('frames, recognises every 2500 ms, collects new lines, finishes and closes once', async () => {
    const { ipc, emitted, view, captures } = mount([lines('甲', '乙'), lines('乙', ' 丙 ')]);
    await settle();
    expect(ipc.calls[0].cmd).toBe('wx_pick_show');
    ipc.fire('wx-mask-region', { ...REGION, w: 0 });
    await settle();
    expect(screen.getByText('区域订单识别', { selector: '.pick-title' })).toBeTruthy();
    ipc.fire('wx-mask-region', REGION);
    await settle();
    expect(screen.getByText('300 × 200')).toBeTruthy();
    fireEvent.click(screen.getByText('开始识别'));
    await settle();
    expect(captures()).toEqual([{ ...REGION, ocrEndpoint: '', ocrWidth: 1600, prefer: '', enhance: true, binarize: false, minTextPx: 28 }]);
    expect(screen.getByText('2 行')).toBeTruthy();
    expect(screen.getByText('系统 OCR')).toBeTruthy();
    await settle(2500);
    expect(screen.getAllByRole('listitem').map((li) => li.textContent)).toEqual(['甲', '乙', '丙']);
    fireEvent.click(screen.getByText('结束'));
    await settle(5000);
    expect(captures()).toHaveLength(2);
    expect(screen.getByText('识别完成 · 共 3 行')).toBeTruthy();
    const sent = emitted.filter(([e]) => e === 'wx-region-lines').map(([, p]) => p);
    expect(sent).toEqual([['甲', '乙'], ['甲', '乙', '丙'], ['甲', '乙', '丙']]);
    fireEvent.click(screen.getByText('完成'));
    fireEvent.click(screen.getByText('完成'));
    await settle();
    expect(ipc.calls.filter((c) => c.cmd === 'wx_pick_close')).toHaveLength(1);
    view.unmount();
    await settle();
    expect(emitted.at(-1)).toEqual(['wx-region-stop', null]);
  });

  it.each([
    {
      name: 'a repeated failure is shown once, a new one replaces it',
      answers: [fails('截图区域尺寸为 0'), fails('截图区域尺寸为 0'), fails('boom')],
      shown: ['框选区域无效：选区尺寸为 0，请重新框选一块区域。', '框选区域无效：选区尺寸为 0，请重新框选一块区域。', '识别失败：boom'],
    },
    {
      name: 'a failure cleared by new lines is not shown again when it recurs',
      answers: [fails('boom'), lines('甲'), fails('boom')],
      shown: ['识别失败：boom', '', ''],
    },
  ])('$name', async ({ answers, shown }) => {
    const { ipc } = mount(answers);
    await settle();
    ipc.fire('wx-mask-region', REGION);
    await settle();
    fireEvent.click(screen.getByText('开始识别'));
    const seen: string[] = [];
    for (let i = 0; i < shown.length; i++) {
      await settle(i === 0 ? 0 : 2500);
      seen.push(screen.queryByRole('alert')?.textContent ?? '');
    }
    expect(seen).toEqual(shown);
  });

  it('toggling the contrast option while running clears the lines and sends binarize', async () => {
    const { ipc, captures } = mount([lines('甲')]);
    await settle();
    ipc.fire('wx-mask-region', REGION);
    await settle();
    fireEvent.click(screen.getByText('开始识别'));
    await settle();
    expect(screen.getAllByRole('listitem')).toHaveLength(1);
    fireEvent.click(screen.getByRole('checkbox'));
    await settle();
    // The same line is new to the restarted loop.
    expect(captures().map((a) => a.binarize)).toEqual([false, true]);
    expect(screen.getAllByRole('listitem').map((li) => li.textContent)).toEqual(['甲']);
    expect(screen.getByText('1 行')).toBeTruthy();
  });

  it.each([
    { name: 'a region below 12 × 12 cannot start', region: { x: 0, y: 0, w: 11, h: 40 }, label: '未框选', enabled: false },
    { name: 'a 12 × 12 region can', region: { x: 0, y: 0, w: 12, h: 12 }, label: '12 × 12', enabled: true },
  ])('$name', async ({ region, label, enabled }) => {
    const { ipc } = mount([lines()]);
    await settle();
    ipc.fire('wx-mask-region', region);
    await settle();
    expect(screen.getByText(label)).toBeTruthy();
    expect((screen.getByText('开始识别') as HTMLButtonElement).disabled).toBe(!enabled);
  });

  it.each([
    { name: 'on Linux the hint names tesseract', os: 'linux', want: /^系统 OCR 不可用：请安装 tesseract 的简体中文语言数据/ },
    { name: 'on Windows its OCR feature', os: 'winnt', want: /^系统 OCR 不可用：请在 Windows「设置/ },
  ])('$name', async ({ os, want }) => {
    const { ipc } = mount([fails('system 通道不可用：创建 OCR 引擎失败（x）；http 通道不可用：未配置 OCR 服务地址；external 通道不可用：未安装 tesseract：x')],
      { 'app.platform': () => ({ os, arch: 'x86_64' }) });
    await settle();
    ipc.fire('wx-mask-region', REGION);
    await settle();
    fireEvent.click(screen.getByText('开始识别'));
    await settle();
    expect(screen.getByRole('alert').textContent).toMatch(want);
  });

  it('shows why the mask could not open', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    mount([lines()], {
      'window.get_all_windows': () => ['main', 'wx_pick'],
      wx_mask_prepare: () => null,
      'webview.create_webview_window': () => Promise.reject('label in use'),
    });
    await settle();
    fireEvent.click(screen.getByText('区域订单识别', { selector: 'button' }));
    await settle();
    expect(screen.getByRole('alert').textContent).toBe('label in use');
  });
});
