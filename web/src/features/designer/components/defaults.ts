// The default settings of each component type; a new instance's configObj is a
// deep copy of its type's entry. Types without an entry start with the panel tab only.
import { defaultFillet, defaultShadow, oneColour } from '../model/builders';
import type { Rec } from '../model/types';
import { basicDefaults } from './basic/defaults';
import { activityDefaultsTable } from './marketing/activity';
import { coupon, liveBroadcast } from './marketing/coupon';
import { sceneDefaults } from './scenes/defaults';
import { toolDefaults } from './tools/defaults';

const num = (title: string, val: number, extra: Rec = {}): Rec => ({ title, val, min: 0, ...extra });

export const componentDefaults: Readonly<Record<string, Rec>> = {
  ...basicDefaults,
  coupon,
  liveBroadcast,
  ...activityDefaultsTable,
  ...toolDefaults,
  ...sceneDefaults,
  guide: {
    setUp: { tabVal: 0 },
    titleLeft: '展示设置',
    titleRight: '线条样式',
    titleCurrent: '卡片样式',
    lineColor: oneColour('线条颜色', '#f5f5f5'),
    lineBgColor: oneColour('底部背景', '#E93323'),
    lineStyle: { title: '选择样式', tabVal: 1, tabList: [{ name: '虚线', style: 'dashed' }, { name: '实线', style: 'solid' }, { name: '点状', style: 'dotted' }] },
    offsetYConfig: num('组件上浮', 0),
    topConfig: num('上边距', 6),
    bottomConfig: num('下边距', 6),
    lrEdge: num('左右边距', 0),
    mbConfig: num('页面上间距', 10),
    shadowConfig: defaultShadow(),
  },
  blankPage: {
    setUp: { tabVal: 0 },
    titleLeft: '高度设置',
    titleRight: '卡片样式',
    bgColor: oneColour('组件背景', '#f5f5f5'),
    bottomBgColor: oneColour('底部背景', '#E93323'),
    heightConfig: { title: '组件高度', val: 10, min: 1 },
    topConfig: num('上边距', 0),
    bottomConfig: num('下边距', 0),
    lrEdge: num('左右边距', 0),
    fillet: defaultFillet('背景圆角'),
    offsetYConfig: num('组件上浮', 0),
    shadowConfig: defaultShadow(),
  },
  richText: {
    setUp: { tabVal: 0 },
    titleLeft: '富文本内容',
    titleRight: '卡片样式',
    bgColor: oneColour('组件背景', '#fff'),
    bottomBgColor: oneColour('底部背景', '#E93323'),
    topConfig: num('上边距', 0),
    bottomConfig: num('下边距', 0),
    lrConfig: num('左右边距', 0),
    udConfig: num('页面上间距', 10),
    richText: { val: '' },
    fillet: defaultFillet('背景圆角'),
    offsetYConfig: num('组件上浮', 0),
    shadowConfig: defaultShadow(),
  },
};

export const NO_DEFAULTS: Rec = { setUp: { tabVal: 0 } };
