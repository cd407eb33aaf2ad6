import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeIpc } from '../../test/fakeIpc';
import {
  appendLines, captureRegionText, explainOcrError, loadLocalOcrOptions, startRegionWatch, takeNewLines, LOCAL_OPTS_KEY,
} from './regionWatch';

const REGION = { x: -20, y: 5, w: 300, h: 200 };

describe('loadLocalOcrOptions', () => {
  it.each([
    { name: 'nothing stored', stored: null, want: { ocrEndpoint: '', ocrWidth: 1600 } },
    { name: 'not JSON', stored: '{oops', want: { ocrEndpoint: '', ocrWidth: 1600 } },
    { name: 'JSON but not an object', stored: '42', want: { ocrEndpoint: '', ocrWidth: 1600 } },
    { name: 'both fields, others ignored', stored: '{"ocrEndpoint":"http://127.0.0.1:9/ocr","ocrWidth":0,"x":1}', want: { ocrEndpoint: 'http://127.0.0.1:9/ocr', ocrWidth: 0 } },
    { name: 'a width the command would refuse keeps the default', stored: '{"ocrWidth":"800"}', want: { ocrEndpoint: '', ocrWidth: 1600 } },
    { name: 'a negative or fractional width keeps the default', stored: '{"ocrWidth":-5.5}', want: { ocrEndpoint: '', ocrWidth: 1600 } },
  ])('$name', ({ stored, want }) => {
    if (stored !== null) window.localStorage.setItem(LOCAL_OPTS_KEY, stored);
    expect(loadLocalOcrOptions()).toEqual(want);
  });
});

describe('captureRegionText', () => {
  it('outside the desktop fails at once', async () => {
    await expect(captureRegionText(REGION, {})).rejects.toThrow(/^区域识别需在桌面端运行$/);
  });

  it.each([
    { name: 'defaults', opts: {}, flags: {}, want: { ocrEndpoint: '', ocrWidth: 0, enhance: true, binarize: false, minTextPx: 28 } },
    { name: 'options and contrast', opts: { ocrEndpoint: 'http://h/ocr', ocrWidth: 1600 }, flags: { enhance: true, binarize: true, minTextPx: 28 }, want: { ocrEndpoint: 'http://h/ocr', ocrWidth: 1600, enhance: true, binarize: true, minTextPx: 28 } },
  ])('sends the command its arguments: $name', async ({ opts, flags, want }) => {
    const ipc = installFakeIpc({ wx_capture_region: () => ({ text: '', lines: [], via: 'system' }) });
    await captureRegionText(REGION, opts, flags);
    expect(ipc.calls).toEqual([{ cmd: 'wx_capture_region', args: { ...REGION, prefer: '', ...want } }]);
  });
});

describe('takeNewLines', () => {
  it.each([
    { name: 'blanks, repeats and the already seen drop out', seen: ['A'], lines: ['A', '  A  ', '', '\u3000', 'B', 'B'], want: ['B'] },
    { name: 'absent lines', seen: [], lines: undefined, want: [] },
    { name: 'non-text entries are skipped', seen: [], lines: [3, null, ' 甲 '], want: ['甲'] },
  ])('$name', ({ seen, lines, want }) => {
    expect(takeNewLines(new Set(seen), lines).fresh).toEqual(want);
  });

  it('past 2000 texts keeps the latest 1200, so an old line counts as new again', () => {
    const seen = new Set(Array.from({ length: 2000 }, (_, i) => `L${i}`));
    const cut = takeNewLines(seen, ['new']).seen;
    expect(cut.size).toBe(1200);
    expect([...cut].slice(-2)).toEqual(['L1999', 'new']);
    expect(takeNewLines(cut, ['L0', 'L1999']).fresh).toEqual(['L0']);
  });
});

describe('appendLines', () => {
  const many = (n: number) => Array.from({ length: n }, (_, i) => `L${i}`);
  it.each([
    { name: 'no repeats', list: ['a'], fresh: ['a', 'b'], want: ['a', 'b'] },
    { name: '600 stay', list: many(599), fresh: ['x'], want: [...many(599), 'x'] },
    { name: '601 drop to the latest 400', list: many(600), fresh: ['x'], want: [...many(600).slice(-399), 'x'] },
  ])('$name', ({ list, fresh, want }) => {
    expect(appendLines(list, fresh)).toEqual(want);
  });
});

describe('explainOcrError', () => {
  const ALL_EMPTY = 'system 通道返回空文本；http 通道不可用：未配置 OCR 服务地址；external 通道返回空文本';
  const NO_ENGINE = 'system 通道不可用：OCR 引擎未安装: x；http 通道不可用：未配置 OCR 服务地址；external 通道不可用：未安装 tesseract：No such file';
  it.each([
    { name: 'system OCR missing, Windows', text: 'system 通道不可用：光学字符识别 未安装', windows: true, want: /^系统 OCR 不可用：请在 Windows「设置/ },
    { name: 'system OCR missing, Linux', text: 'system 通道不可用：创建 OCR 引擎失败（x）——请确认已安装 tesseract', windows: false, want: /^系统 OCR 不可用：请安装 tesseract 的简体中文语言数据/ },
    { name: 'Windows API name', text: 'TryCreateFromUserProfileLanguages failed；未安装 tesseract', windows: true, want: /^系统 OCR 不可用：/ },
    { name: 'no http, Windows', text: 'http 通道不可用：未配置 OCR 服务地址', windows: true, want: /^未检测到可用的 OCR 引擎：.*请先安装 Windows 中文「光学字符识别」可选功能。$/ },
    { name: 'no http, Linux', text: 'http 通道不可用：未配置 OCR 服务地址', windows: false, want: /^未检测到可用的 OCR 引擎：.*请先安装 tesseract 及其简体中文语言数据/ },
    { name: 'every engine answered empty', text: ALL_EMPTY, windows: false, want: /^所选区域内没有识别到文字：/ },
    { name: 'one engine answered empty', text: 'external 通道返回空文本', windows: true, want: /^所选区域内没有识别到文字：/ },
    { name: 'no engine at all, Linux', text: NO_ENGINE, windows: false, want: /^系统 OCR 不可用：请安装 tesseract/ },
    { name: 'empty region', text: '截图区域尺寸为 0', windows: true, want: /^框选区域无效：选区尺寸为 0，请重新框选一块区域。$/ },
    { name: 'anything else', text: 'http 通道不可用：请求失败：超时', windows: false, want: /^识别失败：http 通道不可用：请求失败：超时$/ },
  ])('$name', ({ text, windows, want }) => {
    expect(explainOcrError(text, windows)).toMatch(want);
  });

  it('names no platform in the texts it shows off Windows', () => {
    for (const text of [ALL_EMPTY, NO_ENGINE, 'http 通道不可用：未配置 OCR 服务地址', '光学字符识别']) expect(explainOcrError(text, false)).not.toMatch(/Windows/);
  });
});

describe('startRegionWatch', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  // A command whose answers the test releases one at a time.
  function slowShell() {
    const pending: Array<(v: unknown) => void> = [];
    const ipc = installFakeIpc({ wx_capture_region: () => new Promise((resolve) => pending.push(resolve)) });
    return { ipc, pending, count: () => ipc.calls.length };
  }

  it('runs at once and every 2500 ms, skipping ticks while a call is in flight', async () => {
    const { pending, count } = slowShell();
    const got: Array<[string[], string]> = [];
    const w = startRegionWatch(REGION, {}, (l, v) => got.push([l, v]), () => undefined);
    await vi.advanceTimersByTimeAsync(0);
    expect(count()).toBe(1);
    await vi.advanceTimersByTimeAsync(7500); // three ticks, all skipped
    expect(count()).toBe(1);
    pending[0]({ lines: ['甲', '乙'], via: 'system' });
    await vi.advanceTimersByTimeAsync(2500);
    expect(count()).toBe(2);
    pending[1]({ lines: ['乙', '丙'] });
    await vi.advanceTimersByTimeAsync(0);
    expect(got).toEqual([[['甲', '乙'], 'system'], [['丙'], '']]);
    w.stop();
  });

  it('drops an answer that arrives after stop, and a new loop stops the old one', async () => {
    const { pending, count } = slowShell();
    const first: string[][] = [];
    startRegionWatch(REGION, {}, (l) => first.push(l), () => undefined);
    await vi.advanceTimersByTimeAsync(0);
    const second = startRegionWatch(REGION, {}, () => undefined, () => undefined);
    await vi.advanceTimersByTimeAsync(0);
    expect(count()).toBe(2);
    pending[0]({ lines: ['late'] });
    second.stop();
    pending[1]({ lines: ['late too'] });
    await vi.advanceTimersByTimeAsync(10000);
    expect(first).toEqual([]);
    expect(count()).toBe(2);
  });

  it('a failing tick reports and the loop goes on', async () => {
    let n = 0;
    installFakeIpc({ wx_capture_region: () => (++n === 1 ? Promise.reject('截图区域尺寸为 0') : { lines: ['A'], via: 'http' }) });
    const errors: string[] = [];
    const lines: string[][] = [];
    const w = startRegionWatch(REGION, {}, (l) => lines.push(l), (e) => errors.push(e));
    await vi.advanceTimersByTimeAsync(2500);
    expect(errors).toEqual(['截图区域尺寸为 0']);
    expect(lines).toEqual([['A']]);
    w.stop();
  });
});
