import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { waitFor } from '@testing-library/react';
import { installFakeIpc, type FakeIpc } from '../../../test/fakeIpc';
import { resetWorkbench, WorkbenchStore } from '../../../core/workbench/workbenchStore';
import { ChatStore, chatActions } from '../chatController';
import { ChipStore, setChips } from './chips';
import { fillRegionLines, listenToolResults } from './toolResults';

describe('fillRegionLines', () => {
  it.each([
    { name: 'an empty box takes the lines', input: '', block: '', lines: ['A', 'B'], want: 'A\nB' },
    { name: 'own text stays before the lines', input: '帮我下单', block: '', lines: ['A'], want: '帮我下单\nA' },
    { name: 'a later batch replaces the earlier block', input: '帮我下单\nA', block: 'A', lines: ['A', 'B'], want: '帮我下单\nA\nB' },
    { name: 'a text edited after the block keeps the edit', input: 'A 改过了', block: 'A', lines: ['A', 'B'], want: 'A 改过了\nA\nB' },
    { name: 'a text ending with a line break adds none', input: '订单：\n', block: '', lines: ['A'], want: '订单：\nA' },
  ])('$name', ({ input, block, lines, want }) => {
    const r = fillRegionLines(input, block, lines);
    expect(r.input).toBe(want);
    expect(r.block).toBe(lines.join('\n'));
  });
});

describe('the main window takes the tools\' results', () => {
  let ipc: FakeIpc;
  let stop: () => void;
  beforeEach(async () => {
    ipc = installFakeIpc({ 'window.show': () => null, 'window.set_focus': () => null });
    resetWorkbench();
    WorkbenchStore.getState().setView({ type: 'func' });
    setChips([]);
    chatActions.setInput('');
    stop = await listenToolResults();
  });
  afterEach(() => stop());

  it('a finished long screenshot becomes a picture chip and opens the chat', async () => {
    ipc.fire('wx-shot-done', { png: 'iVBORw0K', frames: 3, width: 360, height: 2400, mime: 'image/png', slices: 1 });
    const [chip] = ChipStore.getState().chips;
    expect(chip.label).toMatch(/^长截图_\d{6}\.png$/);
    expect(chip.image).toBe('data:image/png;base64,iVBORw0K');
    expect(WorkbenchStore.getState().view.type).toBe('ai');
    await waitFor(() => expect(ipc.calls.map((c) => c.cmd)).toEqual(['window.show', 'window.set_focus']));
  });

  it.each([
    { name: 'no payload', p: null },
    { name: 'an empty image', p: { png: '', frames: 0 } },
  ])('ignores a long screenshot with $name', ({ p }) => {
    ipc.fire('wx-shot-done', p);
    expect(ChipStore.getState().chips).toEqual([]);
  });

  it('a JPEG from the external stitcher keeps its kind', () => {
    ipc.fire('wx-shot-done', { png: '/9j/', mime: 'image/jpeg' });
    expect(ChipStore.getState().chips[0].label).toMatch(/\.jpg$/);
    expect(ChipStore.getState().chips[0].image).toBe('data:image/jpeg;base64,/9j/');
  });

  it('recognised lines fill the composer batch by batch, and the window comes forward once done', async () => {
    chatActions.setInput('请按下面的聊天下单');
    ipc.fire('wx-region-lines', ['订单编号 4711']);
    ipc.fire('wx-region-lines', ['订单编号 4711', '联系电话 13800138000']);
    expect(ChatStore.getState().input).toBe('请按下面的聊天下单\n订单编号 4711\n联系电话 13800138000');
    expect(WorkbenchStore.getState().view.type).toBe('ai');
    // Nothing takes the focus while the user scrolls the chat in the other program.
    expect(ipc.calls).toEqual([]);
    await new Promise((r) => setTimeout(r, 0));
    expect(ipc.calls).toEqual([]);
    ipc.fire('wx-region-stop', undefined);
    await waitFor(() => expect(ipc.calls.map((c) => c.cmd)).toEqual(['window.show', 'window.set_focus']));

    // A new recognition starts a new block.
    ipc.fire('wx-region-lines', ['第二段']);
    expect(ChatStore.getState().input).toBe('请按下面的聊天下单\n订单编号 4711\n联系电话 13800138000\n第二段');
  });
});
