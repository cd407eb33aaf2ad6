import { describe, expect, it, vi } from 'vitest';
import type { DiyApi } from '../api';
import { createEditorStore } from './store';

function fakeApi(over: Partial<DiyApi> = {}) {
  const saves: Array<{ id: number; page: Record<string, unknown> }> = [];
  let next = 40;
  const api = {
    detail: vi.fn(async () => ({ info: { name: '旧页', value: [{ name: 'guide' }], background: '#eee' } })),
    save: vi.fn(async (id: number, page: Record<string, unknown>) => {
      saves.push({ id, page });
      return { id: id || ++next };
    }),
    setHome: vi.fn(async () => ({})),
    ...over,
  } as unknown as DiyApi;
  return { api, saves };
}
const notify = () => ({ success: vi.fn(), warning: vi.fn(), error: vi.fn() });

describe('editor saving', () => {
  it('saving a new page twice stores one page: the second save goes to the returned id', async () => {
    const { api, saves } = fakeApi();
    const idChanged = vi.fn();
    const s = createEditorStore({ mode: 'add', pageId: 0, name: '', api, notify: notify(), onIdChanged: idChanged });
    await s.getState().load();
    await s.getState().save(false);
    await s.getState().save(false);
    expect(saves.map((x) => x.id)).toEqual([0, 41]);
    expect(idChanged).toHaveBeenCalledTimes(1);
    const first = (saves[0].page.value as Array<Record<string, unknown>>)[0];
    expect(saves[0].page).toMatchObject({ name: '商户首页', title: '商户首页', type: 2, is_diy: 1, is_show: 1 });
    expect(first).toMatchObject({ name: 'store_head', setUp: { tabVal: 0 }, configObj: { setUp: { tabVal: 0 } } });
  });

  it('save and set home sets the returned id home; save-as posts a copy under id 0 without flat settings', async () => {
    const { api, saves } = fakeApi();
    const n = notify();
    const s = createEditorStore({ mode: 'edit', pageId: 7, name: 'x', api, notify: n });
    await s.getState().load();
    await s.getState().save(true);
    expect(api.setHome).toHaveBeenCalledWith(7);
    expect(await s.getState().saveAs('  ')).toBe(false);
    expect(n.warning).toHaveBeenCalledWith('请输入模板名称');
    await s.getState().saveAs('旧页 副本');
    expect(saves[1]).toMatchObject({ id: 0, page: { name: '旧页 副本', title: '旧页 副本' } });
    expect(saves[1].page).not.toHaveProperty('is_show');
    expect((saves[1].page.value as Array<Record<string, unknown>>)[0]).not.toHaveProperty('lineColor');
    expect(s.getState().pageId).toBe(41);
  });

  it('a hidden stored page is saved hidden again', async () => {
    const { api, saves } = fakeApi({ detail: vi.fn(async () => ({ info: { name: '活动页', value: [{ name: 'guide' }], is_show: 0 } })) } as Partial<DiyApi>);
    const s = createEditorStore({ mode: 'edit', pageId: 9, name: '', api, notify: notify() });
    await s.getState().load();
    await s.getState().save(false);
    expect(saves[0]).toMatchObject({ id: 9, page: { is_show: 0 } });
  });

  it('loads a stored page with its background, and a failed load says so on an empty page', async () => {
    const s = createEditorStore({ mode: 'edit', pageId: 7, name: '', api: fakeApi().api, notify: notify() });
    await s.getState().load();
    expect(s.getState()).toMatchObject({ pageName: '旧页', loading: false, background: { color: '#eee', bgColor: true, bgPic: false } });
    const n = notify();
    const bad = createEditorStore({ mode: 'edit', pageId: 7, name: '', api: fakeApi({ detail: async () => Promise.reject(new Error('x')) }).api, notify: n });
    expect(await bad.getState().load()).toBe(false);
    expect(n.error).toHaveBeenCalledWith('加载模板失败：x');
    expect(bad.getState()).toMatchObject({ components: [], loading: false });
  });

  it('adds after the top-fixed zone, refuses with a warning, and undoes the add', async () => {
    const n = notify();
    const s = createEditorStore({ mode: 'add', pageId: 0, name: '', api: fakeApi().api, notify: n });
    await s.getState().load();
    s.getState().select(0);
    s.getState().add('guide');
    expect(s.getState().components.map((c) => c.name).slice(0, 3)).toEqual(['store_head', 'storeHeaderSerch', 'guide']);
    expect(s.getState().selected).toBe(2);
    s.getState().add('tabNav');
    expect(n.warning).toHaveBeenCalledWith('选项卡组件不能和头部组件同时使用');
    s.getState().undo();
    expect(s.getState().components).toHaveLength(6);
    expect(s.getState().canRedo).toBe(true);
  });
});
