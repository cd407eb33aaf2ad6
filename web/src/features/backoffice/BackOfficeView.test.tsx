import { act, render, screen } from '@testing-library/react';
import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Site } from '../../core/stores/siteStore';
import { setChatController } from '../../core/workbench/chat';
import type { ViewProps } from '../../core/workbench/views';
import { resetWorkbench, setMenuLoader, WorkbenchStore } from '../../core/workbench/workbenchStore';
import { BackOfficeView, pageContext } from './BackOfficeView';
import { backofficeFeature } from './feature';
import { backOfficeScenario } from './scenario';
import type { MenuItem } from './types';

const apiRequest = vi.hoisted(() => vi.fn(async (_c: { url: string; params?: Record<string, unknown> }): Promise<unknown> => ({ list: [], count: 0 })));
vi.mock('../../core/http', () => ({ apiRequest }));

const site: Site = { mer_id: 101, n: '衡岫旗舰店', pz: '我的店', i: '', bg: '', logo: '', owner: 'self' };

function viewProps(selected: MenuItem | null, over: Partial<ViewProps<'func'>> = {}): ViewProps<'func'> {
  const nav = WorkbenchStore.getState();
  return {
    view: { type: 'func' }, toast: vi.fn(), close: vi.fn(), nav, sites: [site], current: 0, site, menu: [],
    selected, selection: nav.selection, setSelection: nav.setSelection, module: undefined, ...over,
  };
}

describe('the func view', () => {
  // The pages' code is loaded on first use; transforming it once up front keeps
  // that cost out of the cases that wait for a page.
  beforeAll(async () => {
    await import('./FuncView');
  }, 120000);

  beforeEach(() => {
    resetWorkbench();
    apiRequest.mockClear();
  });

  it('shows the store home without a selected entry', async () => {
    render(<BackOfficeView {...viewProps(null)} />);
    expect(await screen.findByText('衡岫旗舰店', undefined, { timeout: 15000 })).toBeTruthy();
    expect(screen.getByText('AI 分析本店')).toBeTruthy();
  });

  it.each([
    { name: 'a built page by its route', item: { n: '单位', id: 9001, route: '/product/unit' }, want: '添加商品单位' },
    { name: 'a built page by its title', item: { n: '商品单位' }, want: '添加商品单位' },
    { name: 'an entry the registry does not know', item: { n: '跨境物流', route: '/crossborder/logistics' }, want: '该功能页面暂未在工作台中提供，请使用商家网页后台操作。' },
  ])('shows the page of the entry: $name', async ({ item, want }) => {
    render(<BackOfficeView {...viewProps(item)} />);
    // The pages' code loads on first use, which takes a while under a loaded run.
    expect(await screen.findByText(want, undefined, { timeout: 15000 })).toBeTruthy();
  });

  it('gives the page the workbench selection, its setter, the AI question and the clearing', () => {
    const asked: Array<Array<number | string>> = [];
    setChatController({ askAboutSelected: (ids) => asked.push(ids) });
    const setSelection = vi.fn((ids: Array<number | string>) => WorkbenchStore.getState().setSelection(ids));
    WorkbenchStore.setState({ view: { type: 'func' }, selection: [3, '5'] });
    const ctx = pageContext(viewProps({ n: '商品列表' }, { selection: [3, '5'], setSelection }), { n: '商品列表' });
    expect([ctx.item.n, ctx.cur?.mer_id, [...ctx.selected]]).toEqual(['商品列表', 101, [3, 5]]);

    ctx.setSelected((s) => new Set([...s, 8]));
    expect(WorkbenchStore.getState().selection).toEqual([3, 5, 8]);
    // The setter reads the workbench's current selection, not the one the page was given.
    ctx.setSelected((s) => new Set([...s].filter((x) => x !== 3)));
    expect(WorkbenchStore.getState().selection).toEqual([5, 8]);

    ctx.onAskAi(2);
    expect(asked).toEqual([[5, 8]]);
    expect(WorkbenchStore.getState().view.type).toBe('ai');
    ctx.onClearSel();
    expect(setSelection).toHaveBeenLastCalledWith([]);
    setChatController(null);
  });

  it('the workbench loads the store menu through the scenario', async () => {
    const loadMenu = vi.spyOn(backOfficeScenario(), 'loadMenu').mockResolvedValue([{ g: '财务', k: '', it: [{ n: '资金流水' }] }]);
    backofficeFeature.setup!({ mainWindow: true });
    await act(() => WorkbenchStore.getState().loadMenu(site));
    expect(loadMenu).toHaveBeenCalledWith({ site });
    expect(WorkbenchStore.getState().menu.map((g) => g.g)).toEqual(['财务']);
    loadMenu.mockRestore();
    setMenuLoader(null);
  });
});
