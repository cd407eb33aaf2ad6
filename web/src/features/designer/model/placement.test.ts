import { componentDefaults } from '../components/defaults';
import { describe, expect, it } from 'vitest';
import { makeCounter, newInstance } from './instances';
import { addRefusal, DEFAULT_LAYOUT, dragTo, insertIndex, moveBy } from './placement';
import type { DiyComponent } from './types';

const counter = makeCounter(1000);
const page = (...names: string[]): DiyComponent[] => names.map((n) => newInstance(n, counter)!);
const layout = () => page(...DEFAULT_LAYOUT);

describe('addRefusal', () => {
  it.each([
    { name: 'tabNav on the default layout', list: layout(), add: 'tabNav', want: '选项卡组件不能和头部组件同时使用' },
    { name: 'store_head beside tabNav', list: page('tabNav'), add: 'store_head', want: '头部组件不能和选项卡组件同时使用' },
    { name: 'a second footer', list: layout(), add: 'pages_foot', want: '「底部导航」组件只能添加一次' },
    { name: 'a scene on the default layout', list: layout(), add: 'goods_component', want: '场景组件为整页模板，请先清空页面其他组件后再添加' },
    { name: 'a scene on an empty page', list: [], add: 'goods_component', want: null },
    { name: 'a second scene', list: page('goods_component'), add: 'venue_component', want: '场景组件只能选择一个' },
    { name: 'anything beside a scene', list: page('goods_component'), add: 'guide', want: '已添加场景组件，不可再添加其他组件' },
    { name: 'a repeatable type', list: layout(), add: 'guide', want: null },
  ])('$name', ({ list, add, want }) => {
    expect(addRefusal(list, add)).toBe(want);
  });
});

describe('insertIndex', () => {
  const top = page('store_head', 'storeHeaderSerch', 'swiperBg', 'menus');
  it.each([
    { name: 'nothing selected: at the end', list: top, add: 'goodList', selected: -1, want: 4 },
    { name: 'first selected: after the top-fixed zone', list: top, add: 'goodList', selected: 0, want: 2 },
    { name: 'after the selected one', list: top, add: 'guide', selected: 2, want: 3 },
    { name: 'a top-fixed type at the end of the zone', list: page('storeHeaderSerch', 'guide'), add: 'tabNav', selected: 1, want: 1 },
    { name: 'a top-fixed type on a page of them only', list: page('store_head'), add: 'storeHeaderSerch', selected: -1, want: 1 },
  ])('$name', ({ list, add, selected, want }) => {
    expect(insertIndex(list, add, selected)).toBe(want);
  });
});

describe('moves', () => {
  const list = page('store_head', 'swiperBg', 'menus', 'goodList');
  it.each([
    { name: 'a top-fixed one', run: () => moveBy(list, 0, 1), want: { warn: '该组件固定在顶部，不可移动' } },
    { name: 'into the top zone', run: () => moveBy(list, 1, -1), want: { warn: '该组件不能移动到顶部固定区' } },
    { name: 'past the end', run: () => moveBy(list, 3, 1), want: null },
    { name: 'drag a top-fixed one', run: () => dragTo(list, 0, 2, -1), want: { warn: '该组件固定在顶部，不可拖动排序' } },
    { name: 'drop on the top zone', run: () => dragTo(list, 2, 0, -1), want: { warn: '顶部固定区不可调整顺序' } },
    { name: 'onto itself', run: () => dragTo(list, 2, 2, -1), want: null },
  ])('refuses $name', ({ run, want }) => {
    expect(run()).toEqual(want);
  });

  it('moves down and selects the moved one', () => {
    const r = moveBy(list, 1, 1) as { list: DiyComponent[]; selected: number };
    expect(r.list.map((c) => c.name)).toEqual(['store_head', 'menus', 'swiperBg', 'goodList']);
    expect(r.selected).toBe(2);
  });

  it('drags the fourth onto the first free place and keeps the selection on its component', () => {
    const r = dragTo(list, 3, 1, 2) as { list: DiyComponent[]; selected: number };
    expect(r.list.map((c) => c.name)).toEqual(['store_head', 'goodList', 'swiperBg', 'menus']);
    expect(r.list[r.selected]).toBe(list[2]);
  });
});

describe('newInstance', () => {
  it('numbers instances from the counter and copies the defaults deeply', () => {
    const c = makeCounter(50);
    const a = newInstance('guide', c)!;
    const b = newInstance('guide', c)!;
    expect([a.num, b.num, a.timestamp]).toEqual(['id51', 'id52', 51]);
    expect(a.configObj).not.toBe(b.configObj);
    expect(newInstance('swiperBg', c)!.configObj).toEqual(componentDefaults.swiperBg);
    expect(newInstance('nope', c)).toBeNull();
  });
});
