import { describe, expect, it } from 'vitest';
import { storeKindMenu, type MenuGroup, type MenuItem } from '../features/workbench/menus';
import { ICON_FONT_MAP, iconGlyph } from './icons';

function iconNames(menu: MenuGroup[]): string[] {
  const walk = (items: MenuItem[] = []): string[] => items.flatMap((i) => [i.i ?? '', ...walk(i.sub)]);
  return menu.flatMap((g) => [g.k, ...walk(g.it)]).filter((n) => n.startsWith('icon'));
}

describe('iconGlyph', () => {
  it.each([
    { name: 'a bare class', in: 'icontongji', want: ICON_FONT_MAP.icontongji },
    { name: 'a symbol reference of the designer palette', in: '#iconzujian-lunbotu', want: ICON_FONT_MAP['iconzujian-lunbotu'] },
    { name: 'the font class list', in: 'iconfont icondingdan', want: ICON_FONT_MAP.icondingdan },
    { name: 'spaces around', in: '  iconkefu ', want: ICON_FONT_MAP.iconkefu },
    { name: 'an unknown class', in: 'iconnothing', want: undefined },
    { name: 'an inherited object key is no glyph', in: 'iconconstructor', want: undefined },
    { name: 'the font class alone', in: 'iconfont', want: undefined },
    { name: 'empty', in: '', want: undefined },
    { name: 'undefined', in: undefined, want: undefined },
  ])('$name', ({ in: name, want }) => {
    expect(iconGlyph(name)).toBe(want);
  });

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
