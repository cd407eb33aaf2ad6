// Where components may go: the scene rule, single instances, the top-fixed zone
// and the structural moves. Each returns a warning text or the new list.
import { componentRegistry } from '../components/registry';
import type { DiyComponent } from './types';

export const TOP_FIXED = new Set(['store_head', 'storeHeaderSerch', 'tabNav']);
export const SINGLE_INSTANCE = new Set(['store_head', 'storeHeaderSerch', 'tabNav', 'pages_foot', 'customerService']);
export const DEFAULT_LAYOUT = ['store_head', 'storeHeaderSerch', 'swiperBg', 'menus', 'goodList', 'pages_foot'] as const;

export const categoryOf = (c: Pick<DiyComponent, 'name' | 'type'>): number => componentRegistry[c.name]?.type ?? Number(c.type ?? 0);
const isScene = (c: Pick<DiyComponent, 'name' | 'type'>) => categoryOf(c) === 3;
export const isTopFixed = (c: DiyComponent | undefined) => !!c && TOP_FIXED.has(c.name);

/** The warning that refuses adding `name` to the page, or null when it may be added. */
export function addRefusal(list: readonly DiyComponent[], name: string): string | null {
  const adding = { name, type: componentRegistry[name]?.type };
  const hasScene = list.some(isScene);
  if (isScene(adding)) {
    if (hasScene) return '场景组件只能选择一个';
    if (list.length > 0) return '场景组件为整页模板，请先清空页面其他组件后再添加';
  } else if (hasScene) return '已添加场景组件，不可再添加其他组件';
  const present = (n: string) => list.some((c) => c.name === n);
  if (SINGLE_INSTANCE.has(name) && present(name)) return `「${componentRegistry[name]?.cname ?? name}」组件只能添加一次`;
  if (name === 'store_head' && present('tabNav')) return '头部组件不能和选项卡组件同时使用';
  if (name === 'tabNav' && present('store_head')) return '选项卡组件不能和头部组件同时使用';
  return null;
}

/** The end of the top-fixed zone: the index of the first component that is not top-fixed. */
export function fixedZoneEnd(list: readonly DiyComponent[]): number {
  const i = list.findIndex((c) => !isTopFixed(c));
  return i < 0 ? list.length : i;
}

/** Where a new component of `name` goes, given the selected index (-1 none). */
export function insertIndex(list: readonly DiyComponent[], name: string, selected: number): number {
  const zone = fixedZoneEnd(list);
  if (TOP_FIXED.has(name)) return zone;
  const after = selected >= 0 && selected < list.length ? selected + 1 : list.length;
  return Math.max(after, zone);
}

export type Outcome = { warn: string } | { list: DiyComponent[]; selected: number } | null;

/** Moves the component at `i` one place up (-1) or down (+1). */
export function moveBy(list: readonly DiyComponent[], i: number, step: -1 | 1): Outcome {
  if (isTopFixed(list[i])) return { warn: '该组件固定在顶部，不可移动' };
  const j = i + step;
  if (j < 0 || j >= list.length) return null;
  if (step < 0 && isTopFixed(list[j])) return { warn: '该组件不能移动到顶部固定区' };
  const out = [...list];
  [out[i], out[j]] = [out[j], out[i]];
  return { list: out, selected: j };
}

/** Drops the component at `from` onto the one at `to`; the selection follows the component it was on. */
export function dragTo(list: readonly DiyComponent[], from: number, to: number, selected: number): Outcome {
  if (from === to) return null;
  if (isTopFixed(list[from])) return { warn: '该组件固定在顶部，不可拖动排序' };
  if (isTopFixed(list[to])) return { warn: '顶部固定区不可调整顺序' };
  const out = [...list];
  const [moved] = out.splice(from, 1);
  out.splice(to, 0, moved);
  const was = selected >= 0 ? list[selected] : undefined;
  return { list: out, selected: was ? out.indexOf(was) : -1 };
}
