import { describe, expect, it } from 'vitest';
import { ICON_FONT_MAP, iconGlyph } from './icons';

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
});
