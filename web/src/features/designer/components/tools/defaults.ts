// Default settings of the tool components (category 2) beside the line, the
// blank and the rich text, which the shared table holds.
import type { Rec } from '../../model/types';
import { choice, defaultShadow, fillet, margins, num, oneColour, showHide, text, twoColours } from '../settings';

const titles: Rec = {
  setUp: { tabVal: 0 },
  titleLeft: '标题设置', titleRight: '文字设置', titleCurrency: '卡片样式',
  titleConfig: text('标题名称', '标题', '请输入标题', 10),
  titleConfigRight: text('右侧文字', '更多', '请输入右侧文字', 5),
  buttonConfig: showHide('右侧按钮'),
  linkConfig: text('链接', '', '请输入链接地址', 100, { type: 'link' }),
  themeColor: oneColour('标题颜色', '#333333'),
  buttonColor: oneColour('按钮颜色', '#999999'),
  offsetYConfig: num('组件上浮', 0),
  titleColor: twoColours('组件背景', '#fff', '#fff'),
  bottomBgColor: oneColour('底部背景', '#fff'),
  buttonText: num('按钮文字', 12, { min: 6 }),
  ...margins(),
  textPosition: choice('标题位置', 0, [{ name: '左对齐', style: 'left' }, { name: '居中对齐', style: 'center' }, { name: '右对齐', style: 'right' }]),
  textStyle: choice('标题样式', 0, [{ name: '正常', style: 'normal' }, { name: '倾斜', style: 'italic' }, { name: '加粗', style: 'bold' }]),
  fontSize: num('标题文字', 16, { min: 8 }),
  mbConfig: num('页面上间距', 10),
  fillet: fillet('背景圆角', 0, true),
  shadowConfig: defaultShadow(),
};

const customerService: Rec = {
  setUp: { tabVal: 0 },
  titleLeft: '按钮设置', titleRight: '位置设置',
  buttonConfig: choice('按钮跳转', 0, ['页面链接', '客服入口']),
  locationConfig: choice('展示位置', 1, ['左', '右']),
  logoConfig: { title: '建议：展示上传100*100px；', url: '', link: '' },
  topConfig: num('上下偏移', 0),
  offsetYConfig: num('组件上浮', 0),
  shadowConfig: defaultShadow(),
};

export const toolDefaults: Readonly<Record<string, Rec>> = { titles, customerService };
