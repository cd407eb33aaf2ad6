import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { AxiosRequestConfig } from 'axios';
import { fakeApi } from '../../test/fakeApi';
import { LocalStore, RawStore } from '../localStore';
import { setSessionToken } from '../session';
import { ModuleStore } from './moduleStore';
import { createRailStore } from './railStore';
import { currentStoreId, SiteStore } from './siteStore';

const api = vi.hoisted(() => ({ request: (_c: AxiosRequestConfig): Promise<unknown> => Promise.reject(new Error('unset')) }));
vi.mock('../http', () => ({ apiRequest: (c: AxiosRequestConfig) => api.request(c) }));

const own = { list: [{ mer_id: 11, mer_name: '一号店', mer_avatar: 'a.png' }, { mer_id: 12, mer_name: '' }], current_mer_id: 12 };
const partners = { list: [{ mer_id: 21, mer_name: '伙伴店', staff_name: '王', staff_role: '店长' }] };
const work = [{ mer_id: 11, stage: 'reviewing', module_title: '抖店' }, { mer_id: 11, stage: 'x', module_title: 'ignored' }, { mer_id: 0, stage: 'y' }];
const orders = [{ open_order_id: 1, app_title: '甲', intention_status: 0 }, { open_order_id: 2, intention_status: -1 }];

describe('SiteStore.fetchSites', () => {
  beforeEach(() => {
    SiteStore.setState({ sites: [], current: 0, loading: false, loaded: false, hiddenSites: 0 });
    setSessionToken('t');
  });

  it.each([
    {
      name: 'pending openings first in reverse order, own then partners, the server current wins',
      routes: {}, stored: '11',
      want: { names: ['待完善店铺', '甲', '一号店', '未命名店铺', '伙伴店'], kinds: ['已驳回', '审核中', '抖店', '我的店', '协作店'], current: 3, key: '12' },
    },
    {
      name: 'without a server current the stored id is used',
      routes: { 'GET /api/merchant/my/lst': { list: own.list } }, stored: '21',
      want: { names: ['待完善店铺', '甲', '一号店', '未命名店铺', '伙伴店'], current: 4, key: '21' },
    },
    {
      name: 'an unknown wanted id falls back to the first site, a pending one (id 0)',
      routes: { 'GET /api/merchant/my/lst': { list: own.list, current_mer_id: 99 } }, stored: null,
      want: { current: 0, key: '0' },
    },
    {
      name: 'failing work stores and openings count as empty',
      routes: { 'GET /api/work/stores': new Error('x'), 'GET /api/work/open_orders': new Error('y') }, stored: null,
      want: { names: ['一号店', '未命名店铺', '伙伴店'], kinds: ['我的店', '我的店', '协作店'], current: 1, key: '12' },
    },
    {
      name: 'a capped list counts the stores it did not send',
      routes: { 'GET /api/merchant/my/lst': { list: own.list, current_mer_id: 11, count: 5 }, 'GET /api/merchant/my/staff_lst': { list: partners.list, total: 1 } },
      stored: null,
      want: { current: 2, key: '11', hidden: 3 },
    },
    {
      name: 'a failing store list empties the sites',
      routes: { 'GET /api/merchant/my/staff_lst': new Error('down') }, stored: '11',
      want: { names: [], current: 0, key: '11' },
    },
  ])('$name', async ({ routes, stored, want }) => {
    if (stored) LocalStore.set('hv_cur_store', stored);
    api.request = fakeApi({
      'GET /api/merchant/my/lst': own, 'GET /api/merchant/my/staff_lst': partners, 'GET /api/work/stores': work,
      'GET /api/work/open_orders': orders, ...routes,
    }).request;
    await SiteStore.getState().fetchSites();
    const s = SiteStore.getState();
    expect(s.loaded && !s.loading).toBe(true);
    if (want.names) expect(s.sites.map((x) => x.n)).toEqual(want.names);
    if (want.kinds) expect(s.sites.map((x) => x.pz)).toEqual(want.kinds);
    expect(s.current).toBe(want.current);
    expect(LocalStore.get('hv_cur_store')).toBe(want.key);
    expect(s.hiddenSites).toBe(want.hidden ?? 0);
  });

  it.each([{ token: '' }, { token: 'dev-preview' }])('token "$token" makes no request and no sites', async ({ token }) => {
    setSessionToken(token);
    const f = fakeApi({});
    api.request = f.request;
    SiteStore.setState({ sites: [{ mer_id: 1 } as never] });
    await SiteStore.getState().fetchSites();
    expect(f.calls).toEqual([]);
    expect(SiteStore.getState().sites).toEqual([]);
  });

  it('setCurrent stores and posts a real store, only moves to a pending one', async () => {
    const f = fakeApi({ 'POST /api/merchant/my/set_current': null });
    api.request = f.request;
    SiteStore.setState({ sites: [{ mer_id: 0, owner: 'pending' } as never, { mer_id: 5, owner: 'self' } as never], current: 0 });
    SiteStore.getState().setCurrent(1);
    expect([LocalStore.get('hv_cur_store'), currentStoreId()]).toEqual(['5', 5]);
    SiteStore.getState().setCurrent(0);
    expect(SiteStore.getState().current).toBe(0);
    expect(f.calls.map((c) => c.data)).toEqual([{ mer_id: 5 }]);
  });

  it.each([
    { name: 'the stored id when it is not 0', stored: '9', want: 9 },
    { name: 'the current site when the key holds 0', stored: '0', want: 5 },
    { name: 'the current site when the key is not a number', stored: 'x', want: 5 },
  ])('currentStoreId: $name', ({ stored, want }) => {
    LocalStore.set('hv_cur_store', stored);
    SiteStore.setState({ sites: [{ mer_id: 5 } as never], current: 0 });
    expect(currentStoreId()).toBe(want);
  });
});

describe('ModuleStore.load', () => {
  beforeEach(() => ModuleStore.setState({ categories: [], appsByCat: {}, experts: [], kbs: [], plugins: [], loaded: false }));

  it('groups modules by category, keeping unknown categories and empty ones', async () => {
    const f = fakeApi({
      'GET /api/work/categories': [{ code: 'expert', name: '专家' }, { code: 'kb', name: '资料库' }, { code: 'plugin', name: '插件' }],
      'GET /api/work/modules': [{ code: 'e1', name: 'E', category: 'expert' }, { code: 'x1', name: 'X', category: 'extra' }],
    });
    api.request = f.request;
    await ModuleStore.getState().load();
    await ModuleStore.getState().load();
    const s = ModuleStore.getState();
    expect(Object.fromEntries(Object.entries(s.appsByCat).map(([k, v]) => [k, v.map((m) => m.code)]))).toEqual({ expert: ['e1'], kb: [], plugin: [], extra: ['x1'] });
    expect([s.experts.length, s.kbs.length, s.byCode('x1')?.name, s.byCode('none')]).toEqual([1, 0, 'X', undefined]);
    expect(f.calls).toHaveLength(2);
    expect(f.calls[1].params).toEqual({ category: '' });
    await ModuleStore.getState().load(true);
    expect(f.calls).toHaveLength(4);
  });

  it('loads started together share one fetch of each list (the workbench and the chat page at start)', async () => {
    const f = fakeApi({ 'GET /api/work/categories': [], 'GET /api/work/modules': [] });
    api.request = f.request;
    await Promise.all([ModuleStore.getState().load(), ModuleStore.getState().load(), ModuleStore.getState().load(true)]);
    expect(f.urls().sort()).toEqual(['/api/work/categories', '/api/work/modules']);
  });

  it('a failing request counts as an empty list', async () => {
    api.request = fakeApi({ 'GET /api/work/categories': new Error('x'), 'GET /api/work/modules': [{ code: 'k', name: 'K', category: 'kb' }] }).request;
    await ModuleStore.getState().load();
    expect(ModuleStore.getState().kbs.map((m) => m.code)).toEqual(['k']);
    expect(ModuleStore.getState().loaded).toBe(true);
  });
});

describe('RailStore', () => {
  it.each([
    { name: 'shown by default', stored: null, want: true },
    { name: 'hidden by "0"', stored: '0', want: false },
    { name: 'shown by anything else', stored: 'no', want: true },
  ])('$name', ({ stored, want }) => {
    if (stored !== null) RawStore.set('hv_work_s1_open', stored);
    const store = createRailStore();
    expect(store.getState().s1Open).toBe(want);
    store.getState().toggleS1();
    expect(RawStore.get('hv_work_s1_open')).toBe(want ? '0' : '1');
  });
});
