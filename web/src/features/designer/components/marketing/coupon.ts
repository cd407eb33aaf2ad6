// The coupon and the live-room components: defaults and panels.
import type { Rec } from '../../model/types';
import { tabOf } from '../basic/panels';
import type { ComponentPanel } from '../panelTypes';
import { checkList, choice, defaultShadow, fillet, margins, num, oneColour, tone, twoColours } from '../settings';

const card = (): Rec => ({
  offsetYConfig: num('组件上浮', 0),
  ...margins(0, 0, 10),
  mbConfig: num('页面上间距', 10),
  fillet: fillet('背景圆角', 8),
  shadowConfig: defaultShadow(),
});

export const coupon: Rec = {
  setUp: { tabVal: 0 },
  titleLeft: '展示设置', titleData: '优惠券数据', titleRight: '优惠券样式', titleCurrency: '卡片样式',
  styleConfig: { title: '选择风格', tabVal: 0, type: 'coupon' },
  numberConfig: num('展示数量', 5, { min: 1 }),
  toneConfig: tone(),
  couponMoneyColor: oneColour('优惠金额', '#E93323'),
  bntBgColor: twoColours('按钮背景', '#FF7931', '#E93323'),
  couponBgColor: twoColours('优惠券背景', '#FF7931', '#E93323'),
  spacingConfig: num('优惠券间距', 10),
  moduleColor: twoColours('组件背景', '#fff', '#fff'),
  moduleColor2: twoColours('组件背景', '#fff', '#fff'),
  bottomBgColor: oneColour('底部背景', '#f5f5f5'),
  couponShadowConfig: defaultShadow(),
  ...card(),
};

export const liveBroadcast: Rec = {
  setUp: { tabVal: 0 },
  titleLeft: '展示设置', titleContent: '内容展示', titleRight: '直播样式', titleCurrency: '卡片样式',
  styleConfig: choice('选择风格', 0, ['一行一个', '一行两个', '一行三个(海报图)']),
  numberConfig: num('直播数量', 3, { min: 1 }),
  checkboxInfo: checkList('展示信息', 'checkboxInfo', ['直播标题', '用户名称']),
  liveConfig: num('直播间距', 10),
  filletImg: fillet('直播圆角', 8),
  liveShadowConfig: defaultShadow(),
  moduleColor: twoColours('组件背景', '#fff', '#fff'),
  bottomBgColor: oneColour('底部背景', '#f5f5f5'),
  ...card(),
};

const GROUPS: Record<string, string[]> = {
  one: ['titleRight', 'toneConfig'], money: ['couponMoneyColor'], button: ['bntBgColor'], background: ['couponBgColor'],
  spacing: ['spacingConfig', 'couponShadowConfig', 'titleCurrency', 'offsetYConfig'], module: ['moduleColor'], module2: ['moduleColor2'],
  card: ['bottomBgColor', 'topConfig', 'bottomConfig', 'prConfig', 'mbConfig', 'fillet', 'shadowConfig'],
};

/** The style half of the coupon for its style s (the stored index) and tone t. */
export function couponStyleKeys(cfg: Rec): string[] {
  const s = tabOf(cfg, 'styleConfig');
  const custom = tabOf(cfg, 'toneConfig') === 1;
  const groups = ['one', ...(custom ? ['money', 'button'] : []), ...(custom && s !== 1 && s !== 2 ? ['background'] : []), 'spacing', s === 1 ? 'module' : 'module2', 'card'];
  return groups.flatMap((g) => GROUPS[g]);
}

export const couponPanels: Readonly<Record<string, ComponentPanel>> = {
  coupon: { content: ['titleLeft', { key: 'styleConfig', control: 'stylePicker' }, 'titleData', 'numberConfig'], style: couponStyleKeys },
  liveBroadcast: {
    content: ['titleLeft', 'styleConfig', 'titleContent', 'numberConfig', 'checkboxInfo'],
    style: ['titleRight', 'liveConfig', 'filletImg', 'liveShadowConfig', 'titleCurrency', 'offsetYConfig', 'moduleColor', 'bottomBgColor', 'topConfig', 'bottomConfig', 'prConfig', 'mbConfig', 'fillet', 'shadowConfig'],
  },
};
