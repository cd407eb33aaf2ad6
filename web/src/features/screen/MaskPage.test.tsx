import { describe, expect, it } from 'vitest';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { installFakeIpc, type Handler } from '../../test/fakeIpc';
import MaskWin from './MaskPage';

const HINT = '按住鼠标左键拖拽，框出要识别的区域';

function shell(snapshot: Handler = () => ({ b64: 'iVBORw0KGgo=', w: 1920, h: 1080, ox: -1920, oy: 40 })) {
  return installFakeIpc({ wx_pick_get_snapshot: snapshot, wx_mask_submit: () => null, wx_mask_close: () => null }, 'wx_mask');
}

async function mount(ipc = shell()) {
  const view = render(<MaskWin />);
  await waitFor(() => expect(ipc.calls.some((c) => c.cmd === 'wx_pick_get_snapshot')).toBe(true));
  await flush();
  return { ipc, page: view.container.querySelector('.mask-page') as HTMLElement };
}

function dragOn(target: Element, from: [number, number], to: [number, number], button = 0) {
  fireEvent.mouseDown(target, { button, clientX: from[0], clientY: from[1] });
  fireEvent.mouseMove(window, { clientX: to[0], clientY: to[1] });
  fireEvent.mouseUp(window, { clientX: to[0], clientY: to[1] });
}

// Every queued bridge call has reached the fake once the macrotask queue turns.
const flush = () => act(() => new Promise<void>((r) => setTimeout(r, 0)));

async function calls(ipc: ReturnType<typeof shell>, cmd: string) {
  await flush();
  return ipc.calls.filter((c) => c.cmd === cmd).map((c) => c.args);
}

describe('MaskWin', () => {
  it('paints the snapshot and converts with its origin', async () => {
    const { ipc, page } = await mount();
    expect(page.style.backgroundImage).toContain('data:image/png;base64,iVBORw0KGgo=');
    dragOn(page, [110, 60], [10, 10]);
    expect(screen.getAllByText('100 × 50')).toHaveLength(2); // corner label and bar
    fireEvent.keyDown(window, { key: 'Enter' });
    expect(await calls(ipc, 'wx_mask_submit')).toEqual([{ x: -1910, y: 50, w: 100, h: 50 }]);
  });

  it.each([
    { name: 'a failing snapshot leaves black and origin 0', snapshot: () => Promise.reject('no state'), want: { x: 10, y: 10, w: 100, h: 50 } },
    { name: 'an empty snapshot paints nothing', snapshot: () => ({ b64: '', w: 0, h: 0, ox: 0, oy: 0 }), want: { x: 10, y: 10, w: 100, h: 50 } },
  ])('$name', async ({ snapshot, want }) => {
    const { ipc, page } = await mount(shell(snapshot));
    expect(page.style.backgroundImage).toBe('');
    dragOn(page, [10, 10], [110, 60]);
    fireEvent.click(screen.getByTitle('确定'));
    expect(await calls(ipc, 'wx_mask_submit')).toEqual([want]);
  });

  it('a 7 × 30 drag leaves no rectangle: the hint is back and Enter does nothing', async () => {
    const { ipc, page } = await mount();
    dragOn(page, [10, 10], [17, 40]);
    expect(screen.getByText(HINT)).toBeTruthy();
    expect(page.querySelector('.mask-rect')).toBeNull();
    fireEvent.keyDown(window, { key: 'Enter' });
    expect(await calls(ipc, 'wx_mask_submit')).toEqual([]);
  });

  it('moves the rectangle and resizes it by a handle', async () => {
    const { ipc, page } = await mount(shell(() => ({ b64: '', ox: 0, oy: 0 })));
    dragOn(page, [100, 100], [200, 200]);
    expect(page.querySelectorAll('.mask-handle')).toHaveLength(8);
    dragOn(page.querySelector('.mask-rect')!, [150, 150], [160, 130]);
    // West handle past the east edge: 8 wide, right edge unchanged (210).
    dragOn(page.querySelector('[data-dir="w"]')!, [110, 130], [400, 130]);
    fireEvent.keyDown(window, { key: 'Enter' });
    expect(await calls(ipc, 'wx_mask_submit')).toEqual([{ x: 202, y: 80, w: 8, h: 100 }]);
    expect(page.querySelectorAll('.mask-handle')).toHaveLength(0);
  });

  it.each([
    { name: 'Escape without a rectangle', act: () => void fireEvent.keyDown(window, { key: 'Escape' }), closes: 1 },
    { name: 'Escape with a rectangle', act: (page: HTMLElement) => { dragOn(page, [0, 0], [50, 50]); fireEvent.keyDown(window, { key: 'Escape' }); }, closes: 1 },
    { name: 'right press on the page', act: (page: HTMLElement) => void fireEvent.mouseDown(page, { button: 2 }), closes: 1 },
    { name: 'context menu anywhere', act: () => void fireEvent.contextMenu(screen.getByText(HINT)), closes: 1 },
    { name: 'the × button', act: (page: HTMLElement) => { dragOn(page, [0, 0], [50, 50]); fireEvent.click(screen.getByText('×')); }, closes: 1 },
    { name: 'a press on the hint starts nothing', act: (page: HTMLElement) => { dragOn(screen.getByText(HINT), [900, 500], [1000, 600]); expect(page.querySelector('.mask-rect')).toBeNull(); }, closes: 0 },
  ])('$name', async ({ act: gesture, closes }) => {
    const { ipc, page } = await mount();
    gesture(page);
    expect(await calls(ipc, 'wx_mask_close')).toHaveLength(closes);
    expect(await calls(ipc, 'wx_mask_submit')).toEqual([]);
  });
});
