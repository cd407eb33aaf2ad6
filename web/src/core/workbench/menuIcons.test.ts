// The built-in store menus name their icons by icon-font class; each one draws.
import { describe, expect, it } from 'vitest';
import { iconGlyph } from '../icons';
import { storeKindMenu, type MenuGroup, type MenuItem } from './menus';

function iconNames(menu: MenuGroup[]): string[] {
  const walk = (items: MenuItem[] = []): string[] => items.flatMap((i) => [i.i ?? '', ...walk(i.sub)]);
  return menu.flatMap((g) => [g.k, ...walk(g.it)]).filter((n) => n.startsWith('icon'));
}

describe('built-in menu icons', () => {
  it.each([
    { kind: 'the default menu', site: null },
    { kind: 'the platform-store menu', site: { pz: '抖店' } },
    { kind: 'the official-account menu', site: { pz: '微信公众号' } },
    { kind: 'the website menu', site: { pz: '我的网站' } },
  ])('every icon class of $kind has a glyph', ({ site }) => {
    const names = iconNames(storeKindMenu(site));
    expect(names.length).toBeGreaterThan(0);
    expect(names.filter((n) => !iconGlyph(n))).toEqual([]);
  });
});
