// The activity family (秒杀, 拼团, 砍价, 预售): one default builder and one panel
// rule over a table of members.
import type { Rec } from '../../model/types';
import { tabOf } from '../basic/panels';
import type { ComponentPanel } from '../panelTypes';
import { checkList, choice, defaultShadow, fillet, image, margins, num, oneColour, showHide, text, tone, twoColours } from '../settings';

export type Kind = 'seckill' | 'pink' | 'bargain' | 'presale';

export interface Member {
  kind: Kind;
  button: [key: string, title: string];
  prices: string[];
  priceTitle: string;
  title: string;
  tip?: string;
  items: string[];
  shadowKey?: string;
  extra: () => Rec;
  /** Preview words: empty-title fallback, price word, extra line, buy button. */
  words: { title: string; price: string; buy: string };
}

export const MEMBERS: Readonly<Record<string, Member>> = {
  seckill: {
    kind: 'seckill', button: ['seckillConfig', '秒杀按钮'], prices: ['seckillPriceColor', 'seckillPriceColor2'], priceTitle: '秒杀价格', title: '限时秒杀',
    items: ['商品名称', '秒杀进度', '商品价格', '商品原价'], shadowKey: 'goodsShadowConfig',
    extra: () => ({
      numberBgColor: twoColours('数字背景', '#FF7931', '#E93323'), numberBgColor2: twoColours('数字背景', '#FF7931', '#E93323'),
      numberColor: oneColour('数字', '#fff'), numberColor2: oneColour('数字', '#fff'),
      progressColor: twoColours('进度条颜色', '#FF7931', '#E93323'), progressTxtColor: oneColour('秒杀进度', '#fff'),
    }),
    words: { title: '限时秒杀', price: '秒杀价', buy: '去抢购' },
  },
  combination: {
    kind: 'pink', button: ['pinkConfig', '拼团按钮'], prices: ['pinkPriceColor'], priceTitle: '拼团价格', title: '超级拼团',
    items: ['商品名称', '商品标签', '商品价格', '划线价'],
    extra: () => ({ labelColor: oneColour('标签颜色', '#fff'), dividerColor: oneColour('分割线', '#DDDDDD') }),
    words: { title: '超值拼团', price: '拼团价', buy: '去拼团' },
  },
  bargain: {
    kind: 'bargain', button: ['bargainConfig', '砍价按钮'], prices: ['bargainPriceColor'], priceTitle: '砍价价格', title: '疯狂砍价', tip: '低至0元免费拿',
    items: ['商品名称', '参与人数', '商品价格', '划线价'],
    extra: () => ({
      joinNumColor: oneColour('参与人数', '#E93323'), joinNumColor2: oneColour('参与人数', '#fff'),
      joinBgColor: twoColours('参与背景', '#FF7931', '#E93323'), dividerColor: oneColour('分割线', '#DDDDDD'),
    }),
    words: { title: '疯狂砍价', price: '砍价', buy: '砍价' },
  },
  presale: {
    kind: 'presale', button: ['presaleConfig', '预售按钮'], prices: ['presalePriceColor'], priceTitle: '预售价格', title: '预售专场', tip: '预售抢先购',
    items: ['商品名称', '预售价格', '商品原价'], shadowKey: 'goodsShadowConfig', extra: () => ({}),
    words: { title: '预售专区', price: '预售价', buy: '立即预定' },
  },
};

export function activityDefaults(m: Member): Rec {
  const tipTitle = m.tip ? '提示文字' : '距离结束';
  const d: Rec = {
    setUp: { tabVal: 0 },
    titleLeft: '头部设置', titleGoodsList: '商品列表', titleGoods: '商品设置', titleRight: '头部样式', titleGoodsStyle: '商品样式', titleCurrency: '卡片样式',
    styleConfig: choice('选择风格', 1, ['背景色', '背景图片']),
    imgBgConfig: image('背景图片', { info: '建议：710px * 96px' }),
    titleConfig: choice('标题类型', 0, ['图片', '文字']),
    imgConfig: image('标题图片', { info: '建议：140px * 32px' }),
    imgColorConfig: image('标题图片', { info: '建议：140px * 32px' }),
    titleTxtConfig: text('标题文字', m.title, '请输入标题文字', 6),
    rightBntConfig: text('右侧按钮', '更多', '请输入右侧按钮', 4),
    goodStyleConfig: choice('选择风格', 0, ['单列展示', '两列展示(纵向)', '三列展示', '左右滑动展示']),
    numberConfig: num('商品数量', 3, { min: 1 }),
    checkboxInfo: checkList('展示信息', 'checkboxInfo', m.items),
    [m.button[0]]: showHide(m.button[1]),
    headerBgColor: twoColours('背景颜色', '#fff', '#fff'),
    titleText: choice('标题文字', 0, [{ name: '加粗', style: 'bold' }, { name: '正常', style: 'normal' }, { name: '倾斜', style: 'italic' }]),
    titleColor: oneColour('标题颜色', '#282828'),
    titleNumber: num('标题字号', 16, { min: 8 }),
    headerBntColor: oneColour('按钮颜色', '#fff'),
    headerBntColor2: oneColour('按钮颜色', '#999'),
    bntNumber: num('按钮字号', 12, { min: 6 }),
    tipsColor: oneColour(tipTitle, '#fff'),
    tipsColor2: oneColour(tipTitle, '#999'),
    filletImg: fillet('图片圆角', 8),
    goodsName: choice('商品名称', 1, [{ name: '加粗', style: 'bold' }, { name: '正常', style: 'normal' }]),
    goodsNameColor: oneColour('商品名称', '#333333'),
    goodsPriceColor: oneColour('商品原价', '#999999'),
    toneConfig: tone(),
    goodsBntColor: twoColours('按钮颜色', '#FF7931', '#E93323'),
    goodsBntTxtColor: oneColour('按钮文字', '#fff'),
    goodShadowConfig: defaultShadow(),
    offsetYConfig: num('组件上浮', 0),
    moduleColor: twoColours('组件背景', '#fff', '#fff'),
    bottomBgColor: oneColour('底部背景', '#f5f5f5'),
    ...margins(0, 0, 10),
    mbConfig: num('页面上间距', 10),
    fillet: fillet('背景圆角', 8),
    shadowConfig: defaultShadow(),
  };
  for (const k of m.prices) d[k] = oneColour(m.priceTitle, '#E93323');
  if (m.tip) d.tipTxtConfig = text('提示文字', m.tip, '请输入提示文字', 10);
  if (m.shadowKey) d[m.shadowKey] = defaultShadow();
  return { ...d, ...m.extra() };
}

type Groups = Partial<Record<string, string[]>>;

const COMMON: Groups = {
  one: ['titleRight'], two: ['headerBgColor'], titletext: ['titleText', 'titleColor', 'titleNumber'], four: ['headerBntColor'], four2: ['headerBntColor2'],
  fontsize: ['bntNumber'], tips: ['tipsColor'], tips2: ['tipsColor2'],
};
const SECKILL_GOODS = ['titleGoodsStyle', 'filletImg', 'goodsName', 'goodsNameColor', 'goodsPriceColor', 'toneConfig'];
const BARGAIN_GOODS = ['dividerColor', 'titleGoodsStyle', 'filletImg', 'goodsName', 'goodsNameColor'];

const MEMBER_GROUPS: Record<Kind, Groups> = {
  seckill: {
    goods: SECKILL_GOODS, numbers: ['numberBgColor', 'numberColor', 'numberBgColor2', 'numberColor2'], button: ['goodsBntColor'], buttontext: ['goodsBntTxtColor'],
    progress: ['progressColor', 'progressTxtColor'], five: ['seckillPriceColor'], five2: ['seckillPriceColor2'],
  },
  pink: { goods: ['dividerColor', ...SECKILL_GOODS], button: ['goodsBntColor', 'goodsBntTxtColor'], five: ['pinkPriceColor', 'labelColor'] },
  bargain: {
    goods: BARGAIN_GOODS, price: ['goodsPriceColor'], tone: ['toneConfig'], button: ['goodsBntColor', 'goodsBntTxtColor'], five: ['bargainPriceColor'],
    join: ['joinNumColor'], join2: ['joinNumColor2'], joinbg: ['joinBgColor'],
  },
  presale: { goods: BARGAIN_GOODS, price: ['goodsPriceColor'], tone: ['toneConfig'], button: ['goodsBntColor', 'goodsBntTxtColor'], five: ['presalePriceColor'] },
};

const HEADER: Record<Kind, [string[], string[]]> = {
  seckill: [['one', 'two', 'four2', 'fontsize', 'tips2', 'numbers', 'goods'], ['one', 'four', 'fontsize', 'tips', 'numbers', 'goods']],
  pink: [['one', 'two', 'four2', 'fontsize', 'tips2', 'numbers', 'goods'], ['one', 'four', 'fontsize', 'tips', 'numbers', 'goods']],
  bargain: [['one', 'two', 'four2', 'fontsize', 'tips2', 'goods', 'price', 'tone'], ['one', 'four', 'fontsize', 'tips', 'goods', 'price', 'tone']],
  presale: [['one', 'two', 'four2', 'fontsize', 'tips2', 'goods', 'tone'], ['one', 'four', 'fontsize', 'tips', 'goods', 'tone']],
};

/** The extra groups by goods style g and button switch b (only with tone 1). */
export function extraGroups(kind: Kind, g: number, b: number): string[] {
  const shown = b === 0;
  switch (kind) {
    case 'seckill':
      if (g === 0) return shown ? ['five', 'progress', 'button', 'buttontext'] : ['five', 'progress'];
      if (g === 2) return ['five2', 'button'];
      return shown ? ['five', 'button', 'buttontext'] : ['five'];
    case 'pink':
    case 'presale':
      return g <= 1 && shown ? ['five', 'button'] : ['five'];
    case 'bargain':
      if (g <= 1) return shown ? ['join2', 'five', 'button'] : ['join2', 'five'];
      if (g === 3) return ['join', 'joinbg', 'five'];
      return ['five'];
  }
}

const expand = (kind: Kind, names: string[]): string[] => {
  const own = MEMBER_GROUPS[kind];
  return names.flatMap((n) => COMMON[n] ?? own[n] ?? []);
};

/** The keys of the style half for these settings. */
export function activityStyleKeys(m: Member, cfg: Rec): string[] {
  const h = tabOf(cfg, 'styleConfig') === 1 ? 1 : 0;
  const y = tabOf(cfg, 'titleConfig');
  const g = tabOf(cfg, 'goodStyleConfig');
  const t = tabOf(cfg, 'toneConfig');
  const b = tabOf(cfg, m.button[0]);
  const goodsShadow = m.kind === 'seckill' || m.kind === 'presale' ? 'goodsShadowConfig' : 'goodShadowConfig';
  const names = [...HEADER[m.kind][h], ...(y !== 0 ? ['titletext'] : []), ...(m.kind === 'presale' && g === 1 ? ['price'] : [])];
  const card = [goodsShadow, 'titleCurrency', 'offsetYConfig', 'moduleColor', 'bottomBgColor', 'topConfig', 'bottomConfig', 'prConfig', 'mbConfig', 'fillet', 'shadowConfig'];
  const keys = [...expand(m.kind, names), ...card, ...(t === 1 ? expand(m.kind, extraGroups(m.kind, g, b)) : [])];
  return [...new Set(keys)];
}

/** The keys of the content half for these settings. */
export function activityContentKeys(m: Member, cfg: Rec): string[] {
  const h = tabOf(cfg, 'styleConfig') === 1 ? 1 : 0;
  const y = tabOf(cfg, 'titleConfig');
  const g = tabOf(cfg, 'goodStyleConfig');
  const title = y === 0 ? (h === 0 ? 'imgColorConfig' : 'imgConfig') : 'titleTxtConfig';
  const head = h === 0 ? ['titleConfig', title] : ['imgBgConfig', 'titleConfig', title];
  const tip = m.kind === 'bargain' || m.kind === 'presale' ? ['tipTxtConfig'] : [];
  const button = m.kind === 'seckill' ? g !== 2 : m.kind === 'presale' ? g === 1 : g !== 2 && g !== 3;
  return ['titleLeft', 'styleConfig', ...head, ...tip, 'rightBntConfig', 'titleGoodsList', 'goodStyleConfig', 'titleGoods', 'numberConfig', 'checkboxInfo', ...(button ? [m.button[0]] : [])];
}

export const activityDefaultsTable: Readonly<Record<string, Rec>> = Object.fromEntries(Object.entries(MEMBERS).map(([k, m]) => [k, activityDefaults(m)]));
export const activityPanels: Readonly<Record<string, ComponentPanel>> = Object.fromEntries(
  Object.entries(MEMBERS).map(([k, m]) => [k, { content: (cfg: Rec) => activityContentKeys(m, cfg), style: (cfg: Rec) => activityStyleKeys(m, cfg) }]),
);
