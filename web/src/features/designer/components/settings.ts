// Builders of the setting values the component defaults are written with, so
// that each type's table reads as key, label and default.
import { defaultFillet, defaultShadow, oneColour, showHide, twoColours } from '../model/builders';
import type { Rec } from '../model/types';

export { defaultShadow, oneColour, showHide, twoColours };

export const num = (title: string, val: number, extra: Rec = {}): Rec => ({ title, val, min: 0, ...extra });

export const text = (title: string, value: string, place: string, max: number, extra: Rec = {}): Rec => ({ title, value, place, max, ...extra });

/** A choice over option names (or ready option records). */
export const choice = (title: string, tabVal: number | string, options: Array<string | Rec>, extra: Rec = {}): Rec => ({
  title, tabVal, tabList: options.map((o) => (typeof o === 'string' ? { name: o } : o)), ...extra,
});

export const tone = (title = '色调'): Rec => choice(title, 0, ['跟随主题风格', '自定义']);

/** A check list; `shown` are the ids shown at first (all when omitted). */
export const checkList = (title: string, name: string, items: string[], shown?: number[]): Rec => ({
  title, name, type: shown ?? items.map((_, i) => i), list: items.map((n, id) => ({ id, name: n })),
});

export const choiceList = (title: string, activeValue: unknown, items: Array<[number, string]>, extra: Rec = {}): Rec => ({
  title, activeValue, ...extra, list: items.map(([v, t]) => ({ activeValue: v, title: t })),
});

export const image = (name: string, extra: Rec = {}): Rec => ({ url: '', type: 'code', delType: 0, name, ...extra });

/** A corner radius with `val`; `icons` adds the mode icons of the 整体/边角 buttons. */
export function fillet(title: string, val: number, icons = false): Rec {
  const f: Rec = { ...defaultFillet(title), val };
  if (icons) f.list = [{ val: '全部', icon: 'iconcaozuo-zhengti' }, { val: '单个', icon: 'iconcaozuo-bianjiao' }];
  return f;
}

export const link = (tips: string): Rec => ({ title: '链接', value: '', tips, max: 100 });

/** The band settings most types end with: top, bottom and side margins. */
export const margins = (top = 0, bottom = 0, side = 0): Rec => ({
  topConfig: num('上边距', top), bottomConfig: num('下边距', bottom), prConfig: num('左右边距', side),
});

export const heading = (title: string, extra: Rec = {}): Rec | string => (Object.keys(extra).length ? { title, ...extra } : title);
