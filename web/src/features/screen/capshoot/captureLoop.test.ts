import { describe, expect, it, vi } from 'vitest';
import { NOTICE_FRAME_FAILED, NOTICE_NOTHING, runCaptureLoop, type LoopIo } from './captureLoop';

const REGION = { x: 5, y: 6, w: 300, h: 500 };

// A loop over scripted answers: `scrolls` gives wx_scroll's answers in order
// (true after the list), `shots` the captures ('' = no image, Error = failure).
function io(opts: { scrolls?: Array<boolean | Error>; shots?: Array<string | Error>; stopAfter?: number; inShell?: boolean } = {}) {
  const calls: string[] = [];
  let s = 0, c = 0, passes = 0;
  const got: string[][] = [];
  const loop: LoopIo = {
    inShell: opts.inShell ?? true,
    sleep: vi.fn(async () => undefined),
    stopRequested: () => opts.stopAfter !== undefined && passes++ >= opts.stopAfter,
    finished: () => false,
    onFrames: (f) => got.push(f),
    invoke: (async (cmd: string) => {
      calls.push(cmd);
      if (cmd === 'wx_scroll') {
        const i = s++;
        const a = opts.scrolls?.[i] ?? true;
        if (a instanceof Error) throw a.message;
        return a;
      }
      if (cmd === 'wx_capture_frame') {
        const i = c++;
        const a = opts.shots?.[i] ?? `f${i + 1}`;
        if (a instanceof Error) throw a.message;
        return a === '' ? { png: '' } : { png: a };
      }
      return null;
    }) as LoopIo['invoke'],
  };
  return { loop, calls, got };
}

describe('runCaptureLoop', () => {
  it.each([
    { name: 'empty list: first frame without a scroll, then 39 more', held: 0, scrolls: [], want: 40, scrollCalls: 39 },
    { name: 'three refused scrolls from 10 frames leave 27', held: 10, scrolls: [false, new Error('x'), false], want: 37, scrollCalls: 30 },
    { name: '40 held: nothing captured', held: 40, scrolls: [], want: 40, scrollCalls: 0 },
  ])('$name', async ({ held, scrolls, want, scrollCalls }) => {
    const { loop, calls } = io({ scrolls });
    const start = Array.from({ length: held }, (_, i) => `h${i}`);
    const end = await runCaptureLoop(REGION, start, loop);
    expect(end.frames).toHaveLength(want);
    expect(end.frames.slice(0, held)).toEqual(start);
    expect(calls.filter((c) => c === 'wx_scroll')).toHaveLength(scrollCalls);
    expect(calls.slice(0, 2)).toEqual(['wx_win_place_beside', 'wx_focus']);
    expect(loop.sleep).toHaveBeenCalledTimes(scrolls.length);
  });

  it('stops at the frame without an image, keeping the frames so far', async () => {
    const { loop } = io({ shots: ['a', 'b', ''] });
    expect(await runCaptureLoop(REGION, [], loop)).toEqual({ frames: ['a', 'b'], notice: NOTICE_FRAME_FAILED });
  });

  it('a first capture without an image says nothing was captured', async () => {
    const { loop } = io({ shots: [''] });
    expect(await runCaptureLoop(REGION, [], loop)).toEqual({ frames: [], notice: NOTICE_NOTHING });
  });

  it('a stop request ends the loop at the next pass', async () => {
    const { loop, got } = io({ stopAfter: 3 });
    const end = await runCaptureLoop(REGION, [], loop);
    expect(end.frames).toEqual(['f1', 'f2', 'f3']);
    expect(got.at(-1)).toEqual(['f1', 'f2', 'f3']);
  });

  it('a failed capture or focus is thrown to the caller', async () => {
    await expect(runCaptureLoop(REGION, [], io({ shots: ['a', new Error('截图区域尺寸为 0')] }).loop)).rejects.toBe('截图区域尺寸为 0');
    const { loop } = io();
    const base = loop.invoke;
    loop.invoke = (async (cmd: string, a?: object) => (cmd === 'wx_focus' ? Promise.reject('区域无效') : base(cmd, a))) as LoopIo['invoke'];
    await expect(runCaptureLoop(REGION, [], loop)).rejects.toBe('区域无效');
  });

  it('passes the region, 900 px and 900 ms to the scroll step', async () => {
    const args: unknown[] = [];
    const { loop } = io({ stopAfter: 2 });
    const base = loop.invoke;
    loop.invoke = (async (cmd: string, a?: object) => {
      if (cmd === 'wx_scroll' || cmd === 'wx_win_place_beside') args.push(a);
      return base(cmd, a);
    }) as LoopIo['invoke'];
    await runCaptureLoop(REGION, [], loop);
    expect(args).toEqual([{ rx: 5, ry: 6, rw: 300, rh: 500, w: 380, h: 680 }, { ...REGION, px: 900, waitMs: 900 }]);
  });
});
