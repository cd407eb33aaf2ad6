import { describe, expect, it } from 'vitest';
import { defaultStoreMenu, findMenuItem, groupOf, leafItems, loadStoreMenu, mapStoreMenu, sameMenuItem, storeKindMenu, type MenuGroup } from './menus';

const titles = (m: ReturnType<typeof storeKindMenu>) => m.map((g) => g.g);

describe('storeKindMenu', () => {
  it.each([
    { name: 'no site', site: null, first: ['经营', '交易', '优惠券'], groups: 32 },
    { name: '我的店 gets the default menu', site: { pz: '我的店' }, first: ['经营', '交易', '优惠券'], groups: 32 },
    { name: '抖店 gets the platform menu', site: { pz: '抖店' }, first: ['经营', '交易', '客户', '资产'], groups: 4 },
    { name: '美团 gets the platform menu', site: { pz: '美团' }, first: ['经营', '交易', '客户', '资产'], groups: 4 },
    { name: 'a kind containing 跨境', site: { pz: '亚马逊跨境店' }, first: ['经营', '交易', '客户', '资产'], groups: 4 },
    { name: '微信公众号', site: { pz: '微信公众号' }, first: ['经营', '内容', '客户', '系统'], groups: 4 },
    { name: '我的网站', site: { pz: '我的网站' }, first: ['经营', '内容', '交易', '系统'], groups: 4 },
    { name: 'an unknown kind', site: { pz: '协作店' }, first: ['经营', '交易', '优惠券'], groups: 32 },
  ])('$name', ({ site, first, groups }) => {
    const menu = storeKindMenu(site);
    expect(menu).toHaveLength(groups);
    expect(titles(menu).slice(0, first.length)).toEqual(first);
  });

  it('keeps icons, AI marks and sub-entries of the built-in menu', () => {
    const byTitle = Object.fromEntries(defaultStoreMenu.map((g) => [g.g, g]));
    expect(byTitle['经营'].it).toEqual([{ n: '工作台' }, { n: '经营看板' }, { n: '报表中心', ai: true }]);
    expect(byTitle['交易'].it[0]).toEqual({ n: '商品', i: 'iconshangpinliebiao', sub: ['商品列表', '分类管理', '商品评价', '批量操作'].map((n) => ({ n })) });
    expect(byTitle['连接'].it).toEqual([
      { n: '平台连接', ai: true, i: 'iconicon_Link' },
      { n: '部署与品牌', ai: true, i: '🚀' },
      { n: '内容与装修', i: 'iconbrush' },
    ]);
    expect(byTitle['标签管理'].k).toBe('🏷️');
    expect(leafItems(byTitle['分销'])).toHaveLength(10);
  });
});

describe('mapStoreMenu', () => {
  it.each([
    {
      name: 'a bare list with nested children, one sub level only',
      reply: [{ title: '交易', icon: 'iconjiaoyijine', children: [{ id: 3, title: '商品', path: '/p', children: [{ id: 31, title: '列表', path: '/p/l', children: [{ title: 'deep' }] }] }] }],
      want: [{ g: '交易', k: 'iconjiaoyijine', it: [{ n: '商品', i: '', id: 3, route: '/p', sub: [{ n: '列表', i: '', id: 31, route: '/p/l' }] }] }],
    },
    {
      name: 'a reply with data, group title from g, entry title from n',
      reply: { data: [{ g: '经营', children: [{ n: '看板' }] }] },
      want: [{ g: '经营', k: '', it: [{ n: '看板', i: '' }] }],
    },
    { name: 'a group without title or children', reply: [{}], want: [{ g: '菜单', k: '', it: [] }] },
    {
      name: 'icons only from icon, empty ids and paths are none, non-records skipped',
      reply: [null, { title: '设置', k: 'x', children: [null, { title: '公告', i: 'y', id: '', path: '' }, { title: '日志', id: null, route: '/r' }] }],
      want: [{ g: '设置', k: '', it: [{ n: '公告', i: '' }, { n: '日志', i: '' }] }],
    },
  ])('$name', ({ reply, want }) => {
    expect(mapStoreMenu(reply)).toEqual(want);
  });

  it.each([
    { name: 'empty list', reply: [] },
    { name: 'empty data', reply: { data: [] } },
    { name: 'not a list', reply: { list: 1 } },
    { name: 'null', reply: null },
  ])('fails with "empty menu" on $name', ({ reply }) => {
    expect(() => mapStoreMenu(reply)).toThrow('empty menu');
  });
});

describe('loadStoreMenu', () => {
  const shop = { mer_id: 7, pz: '我的店' };
  it.each<{ name: string; site: { mer_id?: number; pz?: string } | null; reply?: unknown; want: MenuGroup[] | 'built-in' | 'platform' }>([
    {
      name: 'a group with an empty entry list gets one entry made of itself',
      site: shop,
      reply: { data: [{ title: '营销', icon: 'iconyingxiao', children: [] }, { title: '财务', children: [{ title: '资金流水', path: '/accounts/capitalFlow' }] }] },
      want: [
        { g: '营销', k: 'iconyingxiao', it: [{ n: '营销', i: 'iconyingxiao' }] },
        { g: '财务', k: '', it: [{ n: '资金流水', i: '', route: '/accounts/capitalFlow' }] },
      ],
    },
    { name: 'an empty menu gives the built-in one', site: shop, reply: [], want: 'built-in' },
    { name: 'a failed request gives the built-in one', site: shop, want: 'built-in' },
    { name: 'the built-in menu follows the store kind', site: { mer_id: 7, pz: '抖店' }, reply: [], want: 'platform' },
    { name: 'no request without a store id', site: { mer_id: 0 }, reply: [{ title: 'x' }], want: 'built-in' },
    { name: 'no request without a store', site: null, reply: [{ title: 'x' }], want: 'built-in' },
  ])('$name', async ({ site, reply, want }) => {
    const asked: number[] = [];
    const got = await loadStoreMenu(site, async (id) => {
      asked.push(id);
      if (reply === undefined) throw new Error('网络错误');
      return reply;
    });
    const expected = want === 'built-in' ? defaultStoreMenu : want === 'platform' ? storeKindMenu({ pz: '抖店' }) : want;
    expect(got).toEqual(expected);
    expect(asked).toEqual(site?.mer_id ? [site.mer_id] : []);
  });
});

describe('menu lookups', () => {
  const menu = [
    { g: 'A', k: '', it: [{ n: '订单', sub: [{ n: '订单列表', id: 41 }] }, { n: '看板', route: '/b' }] },
    { g: 'B', k: '', it: [{ n: '订单列表', id: 99 }] },
  ];
  it.each([
    { name: 'a sub-entry by title', title: '订单列表', want: { n: '订单列表', id: 41 } },
    { name: 'an entry with sub-entries is never matched itself', title: '订单', want: undefined },
    { name: 'a plain entry', title: '看板', want: { n: '看板', route: '/b' } },
    { name: 'no such title', title: '无', want: undefined },
  ])('findMenuItem: $name', ({ title, want }) => {
    expect(findMenuItem(menu, title)).toEqual(want);
  });

  it.each([
    { name: 'both missing', a: null, b: undefined, want: true },
    { name: 'one missing', a: { n: 'x' }, b: null, want: false },
    { name: 'ids decide over titles', a: { n: 'x', id: 1 }, b: { n: 'x', id: 2 }, want: false },
    { name: 'routes decide without ids', a: { n: 'x', route: '/a' }, b: { n: 'y', route: '/a' }, want: true },
    { name: 'titles last', a: { n: 'x', id: 1 }, b: { n: 'x' }, want: true },
  ])('sameMenuItem: $name', ({ a, b, want }) => {
    expect(sameMenuItem(a, b)).toBe(want);
  });

  it('groupOf finds the group of a sub-entry, else the first group', () => {
    expect(groupOf(menu, { n: '订单列表', id: 99 })?.g).toBe('B');
    expect(groupOf(menu, { n: '无' })?.g).toBe('A');
  });
});
