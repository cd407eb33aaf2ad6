import { describe, expect, it } from 'vitest';
import { pageOf } from './page';
import { DECLARED } from './pages';
import { pageByMenuId, pageByRoute, pageByTitle, REGISTRY, resolvePage } from './registry';
import type { MenuItem } from './types';

describe('resolvePage', () => {
  it.each<{ name: string; item: MenuItem; want: string | undefined }>([
    { name: 'menu id wins over route', item: { n: 'x', id: 685, route: '/product/unit' }, want: 'promoterPrivilege' },
    { name: 'route wins over title', item: { n: '操作日志', route: '/product/unit' }, want: 'productUnit' },
    { name: 'unknown id falls to route', item: { n: 'x', id: 99999, route: '/setting/systemLog' }, want: 'operationLog' },
    { name: 'unknown route falls to title', item: { n: '我的商品单位', route: '/nowhere' }, want: 'productUnit' },
    { name: 'bare word route', item: { n: 'x', route: 'brokerage' }, want: 'promoterLevel' },
    { name: '商品分类 before 商品规格', item: { n: '商品分类商品规格' }, want: 'productClassify' },
    { name: '评价 matches any title containing it', item: { n: '用户评价' }, want: 'productReviews' },
    { name: '服务人员 with 统计 opens 服务统计', item: { n: '服务人员服务统计' }, want: 'serviceStatistic' },
    { name: '服务人员 with 统计 only is not 服务人员', item: { n: '服务人员统计' }, want: undefined },
    { name: '服务人员 alone', item: { n: '服务人员' }, want: 'serviceStaff' },
    { name: '自有一号通 before 一号通', item: { n: '自有一号通' }, want: 'smsAccount' },
    { name: '平台一号通', item: { n: '平台一号通' }, want: 'oneNumber' },
    { name: 'route-only page not by title', item: { n: '代客下单' }, want: undefined },
    { name: 'route-only page by route', item: { n: '代客下单', route: '/order/customer' }, want: 'behalfOrder' },
    { name: 'topic group by menu id', item: { n: '专场列表', id: 1471 }, want: 'topic95' },
    { name: 'topic without group by title', item: { n: '专场列表' }, want: 'topic' },
    { name: 'menu id given as text', item: { n: 'x', id: '10040' }, want: 'assistActivity' },
    { name: '拼团商品列表 by title is not 商品列表', item: { n: '拼团商品列表' }, want: 'combinationGoods' },
    { name: 'nothing matches', item: { n: '未知入口' }, want: undefined },
  ])('$name', ({ item, want }) => {
    expect(resolvePage(item)?.key).toBe(want);
  });

  it('builds the route and menu-id tables from every route and menu id of the rows', () => {
    expect(pageByRoute.size).toBe(new Set(REGISTRY.flatMap((r) => r.routes ?? [])).size);
    expect(pageByMenuId.size).toBe(new Set(REGISTRY.flatMap((r) => r.menuIds ?? [])).size);
    expect(pageByRoute.size * pageByMenuId.size).toBeGreaterThan(0);
  });
});

describe('the registry as one list', () => {
  const keys = REGISTRY.map((r) => r.key);
  const rules = pageByTitle.map((t) => t.rule.has);

  it('names every page once; the declared pages are the entries with a page', () => {
    expect(keys.filter((k, i) => keys.indexOf(k) !== i)).toEqual([]);
    expect(REGISTRY.filter((r) => pageOf(r)).map((r) => r.key)).toEqual(DECLARED.map((d) => d.key));
  });

  it('gives no route or menu id to two pages', () => {
    const routes = REGISTRY.flatMap((r) => r.routes ?? []);
    const ids = REGISTRY.flatMap((r) => r.menuIds ?? []);
    expect([routes.filter((x, i) => routes.indexOf(x) !== i), ids.filter((x, i) => ids.indexOf(x) !== i)]).toEqual([[], []]);
  });

  it('keeps the title rules in the table order', () => {
    expect(rules.filter((r, i) => rules.indexOf(r) !== i)).toEqual([]);
    const before = (a: string, b: string) => expect({ [a]: rules.indexOf(a) < rules.indexOf(b) }).toEqual({ [a]: true });
    before('商品分类', '商品规格');
    before('自有一号通', '一号通');
    before('平台一号通', '一号通');
    expect(pageByTitle.find((t) => t.rule.has === '服务人员')?.rule.not).toBe('统计');
  });

  it('tries a rule before every other page\'s rule that its text contains', () => {
    // An earlier rule whose text is inside a later one's would take that later page's own title.
    const shadowed = pageByTitle.flatMap((late, j) => pageByTitle.slice(0, j)
      .filter((early) => early.row !== late.row && late.rule.has.includes(early.rule.has) && !(early.rule.not && late.rule.has.includes(early.rule.not)))
      .map((early) => `${early.rule.has} (${early.row.key}) before ${late.rule.has} (${late.row.key})`));
    expect(shadowed).toEqual([]);
  });

  it.each(REGISTRY.map((r) => ({ key: r.key, row: r })))('$key resolves from its own entries', ({ row }) => {
    for (const id of row.menuIds ?? []) expect(resolvePage({ n: '', id })?.key).toBe(row.key);
    for (const route of row.routes ?? []) expect(resolvePage({ n: '', route })?.key).toBe(row.key);
  });

  it('a declared page is its own entry and has a page; the own-window entry has none', () => {
    for (const d of DECLARED) expect(pageOf(d)).toBeTruthy();
    expect(pageOf(REGISTRY.find((r) => r.key === 'behalfOrder')!)).toBeUndefined();
  });
});
