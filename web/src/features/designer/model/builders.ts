// The builders of the setting values that most component defaults are made of.
import type { Rec } from './types';

export const oneColour = (title: string, colour: string): Rec => ({ title, name: title, default: [{ item: colour }], color: [{ item: colour }] });

export const twoColours = (title: string, left: string, right: string): Rec => ({
  title, name: title, default: [{ item: left }, { item: right }], color: [{ item: left }, { item: right }],
});

export const defaultShadow = (): Rec => ({ color: '#888', x: 0, y: 0, blur: 0, spread: 0, visible: 0 });

export const defaultFillet = (title: string): Rec => ({
  title, type: 0, list: [{ val: '全部' }, { val: '单个' }], valName: '圆角值', val: 8, min: 0, valList: [{ val: 0 }, { val: 0 }, { val: 0 }, { val: 0 }],
});

export const showHide = (title: string): Rec => ({ title, tabVal: 0, tabList: [{ name: '显示' }, { name: '隐藏' }] });
