import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const bridge = vi.hoisted(() => ({ captureRegionShot: vi.fn() }));
vi.mock('../../../desktop/bridge', async (orig) => ({ ...(await orig<object>()), captureRegionShot: bridge.captureRegionShot }));
vi.mock('../../../core/http', () => ({ apiRequest: vi.fn(async () => ({})) }));

import { SiteStore, type Site } from '../../../core/stores/siteStore';
import { ModuleStore } from '../../../core/stores/moduleStore';
import { ChatStore, chatActions, resetChatForTests } from '../chatController';
import { Composer } from './Composer';
import { ChipStore } from './chips';

const site = (n: string, mer_id: number, p: Partial<Site> = {}): Site => ({ mer_id, n, pz: '我的店', i: '', bg: '', logo: '', owner: 'self', ...p });

describe('composer', () => {
  let toast: ReturnType<typeof vi.fn>;
  let send: ReturnType<typeof vi.spyOn>;
  beforeEach(() => {
    resetChatForTests();
    ChipStore.setState({ chips: [] });
    toast = vi.fn();
    window.__w = { toast, openDw: vi.fn(), onSearch: vi.fn(), onNewTask: vi.fn(), onHistory: vi.fn(), openTool: vi.fn() };
    SiteStore.setState({ sites: [site('一店', 1), site('二店', 2), site('审核店', 3, { storeStage: 'reviewing' })], current: 0 });
    vi.spyOn(SiteStore.getState(), 'setCurrent');
    ModuleStore.setState({ plugins: [{ code: 'p', name: '海报', category: 'plugin' }], experts: [], kbs: [], categories: [] });
    send = vi.spyOn(chatActions, 'send').mockImplementation(() => ChatStore.setState({ input: '' }));
  });
  afterEach(() => {
    vi.restoreAllMocks();
    delete window.__w;
  });

  const box = () => screen.getByRole('textbox') as HTMLTextAreaElement;
  const type = (text: string) => fireEvent.change(box(), { target: { value: text } });

  it('a question ending in "?" is sent on Enter and the store stays', () => {
    render(<Composer />);
    type('今天经营怎么样?');
    expect(screen.getByRole('listbox').textContent).toContain('我的店');
    fireEvent.keyDown(box(), { key: 'Enter' });
    expect(send).toHaveBeenCalledTimes(1);
    expect(SiteStore.getState().current).toBe(0);
  });

  it('arrow keys then Enter pick a store and drop the trigger', () => {
    render(<Composer />);
    type('看看?');
    fireEvent.keyDown(box(), { key: 'ArrowDown' });
    fireEvent.keyDown(box(), { key: 'Enter' });
    expect(SiteStore.getState().current).toBe(1);
    expect(ChatStore.getState().input).toBe('看看');
    expect(send).not.toHaveBeenCalled();
  });

  it('a lone "/" and Enter toggle the plug-in chip; sending reports and clears the chips', () => {
    render(<Composer />);
    type('/');
    fireEvent.keyDown(box(), { key: 'Enter' });
    expect(ChipStore.getState().chips).toEqual([{ kind: 'plugin', key: '海报', label: '海报' }]);
    type('做海报');
    fireEvent.keyDown(box(), { key: 'Enter' });
    expect(toast).toHaveBeenCalledWith('已带上 1 项上下文：海报', 'success');
    expect(ChipStore.getState().chips).toEqual([]);
  });

  it.each([
    { name: 'while an input method composes', init: { key: 'Enter', isComposing: true } },
    { name: 'with key code 229', init: { key: 'Enter', keyCode: 229 } },
    { name: 'with Shift', init: { key: 'Enter', shiftKey: true } },
  ])('Enter does not send $name', ({ init }) => {
    render(<Composer />);
    type('你好');
    fireEvent.keyDown(box(), init);
    expect(send).not.toHaveBeenCalled();
  });

  it('Enter during a composition started on the box does not send', () => {
    render(<Composer />);
    type('ni');
    fireEvent.compositionStart(box());
    fireEvent.keyDown(box(), { key: 'Enter' });
    expect(send).not.toHaveBeenCalled();
    fireEvent.compositionEnd(box());
    fireEvent.keyDown(box(), { key: 'Enter' });
    expect(send).toHaveBeenCalledTimes(1);
  });

  it.each([
    { name: 'a shot adds a chip', outcome: 'shot', chips: 1, note: '已添加截图到附件' },
    { name: 'a cancellation says nothing', outcome: 'MASK_CANCELED', chips: 0, note: null },
    { name: 'a failure is shown', outcome: '没有权限', chips: 0, note: '截图失败：没有权限' },
  ])('screenshot: $name', async ({ outcome, chips, note }) => {
    bridge.captureRegionShot.mockImplementation(async (o: { onShot?: (s: object) => void }) => {
      if (outcome !== 'shot') throw new Error(outcome);
      const shot = { png: 'x', width: 1, height: 1 };
      o.onShot?.(shot);
      return shot;
    });
    render(<Composer />);
    await act(async () => fireEvent.click(screen.getByTitle('截图：框选区域，截一张图作为附件')));
    expect(ChipStore.getState().chips).toHaveLength(chips);
    if (chips) expect(ChipStore.getState().chips[0].key).toMatch(/^shot@\d+$/);
    if (note) expect(toast).toHaveBeenCalledWith(note, note.startsWith('截图失败') ? 'error' : 'success');
    else expect(toast).not.toHaveBeenCalled();
  });

  it('a store under review cannot be chosen from the store menu', () => {
    render(<Composer />);
    fireEvent.click(screen.getByTitle('当前对话目标店铺：一店（点击切换店铺）'));
    const under = screen.getByTitle('该店铺审核中，暂不可用于对话') as HTMLButtonElement;
    expect(under.disabled).toBe(true);
    fireEvent.click(screen.getByText('二店'));
    expect(SiteStore.getState().current).toBe(1);
  });
});
