// The search panel's items and their filter: menu entries, experts, knowledge
// modules, plug-ins and the sample products, grouped by category in a fixed order.
import { moduleDescription, type ModuleRecord } from '../stores/moduleStore';
import type { MenuGroup } from './menus';

export type SearchAction =
  | { kind: 'func'; title: string }
  | { kind: 'expert'; module: ModuleRecord }
  | { kind: 'drawer'; key: string };

export interface SearchItem {
  title: string;
  sub: string;
  category: string;
  /** An icon-font class ("icon…"), an emoji, or empty. */
  icon: string;
  action: SearchAction;
}

export interface SearchGroup {
  category: string;
  header: string;
  items: SearchItem[];
}

export const sampleProducts: Array<{ name: string; spec: string; emoji: string }> = [
  { name: '轻量羽绒外套', spec: '男款 / 黑色 / M · SKU 10028', emoji: '🧥' },
  { name: '加绒卫衣', spec: '女款 / 米白 / L · SKU 10031', emoji: '👕' },
  { name: '直筒牛仔裤', spec: '深蓝 / 32 · SKU 10044', emoji: '👖' },
  { name: '羊毛围巾', spec: '格纹 · SKU 10052', emoji: '🧣' },
  { name: '皮质短靴', spec: '棕色 / 37 · SKU 10066', emoji: '👢' },
  { name: '通勤双肩包', spec: '灰色 · SKU 10071', emoji: '🎒' },
  { name: '纯棉圆领T恤', spec: '白色 / 均码 · SKU 10088', emoji: '👕' },
  { name: '休闲棒球帽', spec: '黑色 · SKU 10092', emoji: '🧢' },
];

export interface SearchSources {
  menu: MenuGroup[];
  experts: ModuleRecord[];
  kbs: ModuleRecord[];
  plugins: ModuleRecord[];
  /** The knowledge section's label (the name of category `kb`). */
  kbLabel: string;
}

export function searchCategories(kbLabel: string): string[] {
  return ['功能', 'AI 助手', kbLabel, '插件', '商品'];
}

export function searchItems(s: SearchSources): SearchItem[] {
  const items: SearchItem[] = [];
  for (const g of s.menu) {
    for (const it of g.it) {
      items.push({ title: it.n, sub: g.g, category: '功能', icon: it.i ?? '', action: { kind: 'func', title: it.n } });
      for (const sub of it.sub ?? []) {
        items.push({
          title: sub.n, sub: `${g.g} / ${it.n}`, category: '功能', icon: sub.i || it.i || '',
          action: { kind: 'func', title: sub.n },
        });
      }
    }
  }
  for (const m of s.experts) {
    items.push({ title: m.name, sub: moduleDescription(m), category: 'AI 助手', icon: '', action: { kind: 'expert', module: m } });
  }
  for (const m of s.kbs) {
    items.push({ title: m.name, sub: moduleDescription(m), category: s.kbLabel, icon: '', action: { kind: 'drawer', key: '资料库' } });
  }
  for (const m of s.plugins) {
    items.push({ title: m.name, sub: moduleDescription(m), category: '插件', icon: '', action: { kind: 'drawer', key: '插件总览' } });
  }
  for (const p of sampleProducts) {
    items.push({ title: p.name, sub: p.spec, category: '商品', icon: p.emoji, action: { kind: 'func', title: '商品列表' } });
  }
  return items;
}

/** Non-empty categories in their fixed order, each with its "category · count" header. */
export function searchGroups(items: SearchItem[], query: string, kbLabel: string): SearchGroup[] {
  const q = query.trim().toLowerCase();
  const hit = items.filter((it) => `${it.title} ${it.sub} ${it.category}`.toLowerCase().includes(q));
  return searchCategories(kbLabel)
    .map((category) => {
      const list = hit.filter((it) => it.category === category);
      return { category, header: `${category} · ${list.length}`, items: list };
    })
    .filter((g) => g.items.length > 0);
}
