// Property panels of the basic and tool components: key lists per half, with the
// rules that hide a key while another setting makes it meaningless.
import { isRecord } from '../../../../core/json';
import type { Rec } from '../../model/types';
import type { ComponentPanel, PanelEntry } from '../panelTypes';

/** The `tabVal` of a choice (a number; index texts such as "1" read as numbers). */
export const tabOf = (cfg: Rec, key: string): number => Number(isRecord(cfg[key]) ? (cfg[key] as Rec).tabVal : 0) || 0;
export const when = (key: string, rule: (cfg: Rec) => boolean): PanelEntry => ({ key, when: rule });
const allWhen = (keys: string[], rule: (cfg: Rec) => boolean): PanelEntry[] => keys.map((k) => when(k, rule));
/** Whether a check list shows the item `id`. */
export const shows = (cfg: Rec, key: string, id: number): boolean =>
  isRecord(cfg[key]) && Array.isArray((cfg[key] as Rec).type) && ((cfg[key] as Rec).type as unknown[]).map(Number).includes(id);
const way = (cfg: Rec) => Number(isRecord(cfg.typeConfig) ? cfg.typeConfig.activeValue : 1);

const CARD = ['topConfig', 'bottomConfig', 'prConfig', 'mbConfig', 'fillet', 'shadowConfig'];

export const basicPanels: Readonly<Record<string, ComponentPanel>> = {
  storeHeaderSerch: {
    content: [
      'titleLeft', 'styleConfig',
      ...allWhen(['logoConfig', 'topLogoConfig'], (c) => tabOf(c, 'styleConfig') === 0),
      when('titleConfig', (c) => tabOf(c, 'styleConfig') === 1),
      when('displaySearchStyleConfig', (c) => tabOf(c, 'styleConfig') === 2),
      'titleSearch', 'tipConfig', 'titleHotWords', { key: 'hotWords', control: 'hotWords' }, 'numConfig',
    ],
    style: [
      'titleRight', 'searchBoxColor', 'tipColor', 'hotWordsColor',
      when('toneConfig', (c) => tabOf(c, 'styleConfig') === 2 && tabOf(c, 'displaySearchStyleConfig') !== 0),
      when('searchBtnColor', (c) => tabOf(c, 'styleConfig') === 2 && tabOf(c, 'displaySearchStyleConfig') !== 0 && tabOf(c, 'toneConfig') === 1),
      'searchBoxShadowConfig', 'titleCurrency', 'compOffSetY', 'moduleColor', 'bottomBgColor', 'topConfig', 'bottomConfig', 'prConfig', 'fillet', 'shadowConfig',
    ],
  },
  store_head: (() => {
    const t = (n: number) => (c: Rec) => tabOf(c, 'tabConfig') === n;
    return {
      content: [
        'tabConfig',
        ...allWhen(['titleSearch', 'searchTipConfig', 'searchHotWordTitle'], t(0)), { key: 'searchHotWord', control: 'hotWords', when: t(0) }, when('hotwordDisplayTime', t(0)),
        ...allWhen(['storeInfoTitle', 'storeHeadVisible'], t(1)),
        ...allWhen(['swiperStyleTitle1', 'swiperStyle', 'contentStyleTitle'], t(2)), { key: 'swiperConfig', control: 'imageList', when: t(2) },
      ],
      style: [
        ...allWhen(['searchBoxTitle', 'searchBoxColor', 'tipColor', 'hotWordsColor', 'toneConfig'], t(0)),
        when('shadowConfig', (c) => t(0)(c) && tabOf(c, 'toneConfig') === 1),
        ...allWhen(['storeStyleTitle', 'storeNameColor', 'followBtnColor'], t(1)),
        ...allWhen(['swiperStyleTitle', 'docConfig', 'docPosition', 'docToneConfig'], t(2)),
        ...allWhen(['docActiveColor', 'docNormalColor'], (c) => t(2)(c) && tabOf(c, 'docToneConfig') === 1),
        ...allWhen(['imgStyleTitle', 'fillet'], t(2)),
        when('imgGap', (c) => t(2)(c) && tabOf(c, 'swiperStyle') === 2),
        when('imgShadowConfig', t(2)),
      ],
    };
  })(),
  store_info: {
    content: [],
    style: ['storeTitle', 'storeName', 'businessHours', 'followBtn', 'normalTitle', 'compOffsetY', 'compBg', 'bottomBg', 'mtConfig', 'mbConfig', 'mlConfig', 'pageTopConfig', 'fillet', 'shadowConfig'],
  },
  swiperBg: {
    content: ['titleLeft', 'styleConfig', 'titleContent', 'swiperConfig'],
    style: [
      'titleRight', 'docConfig', 'docPosition', 'toneConfig',
      ...allWhen(['dotColor', 'dotBgColor'], (c) => tabOf(c, 'styleConfig') === 2),
      'titleImg', 'filletImg',
      when('imgConfig', (c) => tabOf(c, 'styleConfig') === 2 || tabOf(c, 'toneConfig') === 1),
      'imgShadowConfig', 'titleCurrency', 'offsetYConfig', 'bgColor', 'topConfig', 'bottomConfig', 'prConfig', 'mbConfig', 'fillet', 'shadowConfig',
    ],
  },
  menus: {
    content: ['titleLeft', 'menuStyleConfig', 'number', 'showConfig', when('rowsNum', (c) => tabOf(c, 'showConfig') === 1), 'titleContent', { key: 'menuConfig', control: 'imageList' }],
    style: [
      'titleRight', 'filletImg', 'imgShadowConfig',
      ...allWhen(['titlePointer', 'toneConfig'], (c) => tabOf(c, 'menuStyleConfig') === 2),
      ...allWhen(['pointerColor', 'pointerBgColor'], (c) => tabOf(c, 'menuStyleConfig') === 2 && tabOf(c, 'toneConfig') === 1),
      'titleCurrency', 'offsetYConfig', 'bgColor', 'bottomBgColor', 'textColor', ...CARD,
    ],
  },
  goodList: {
    content: [
      'titleLeft', 'styleConfig', 'filterConfig', 'titleGoods', 'typeConfig',
      { key: 'goodsList', control: 'chosenGoods', when: (c) => way(c) === 1 },
      when('classList', (c) => way(c) === 2), when('goodsLabel', (c) => way(c) === 3),
      when('goodsType', (c) => way(c) === 4), when('deliveryType', (c) => way(c) === 5),
      ...allWhen(['numberConfig', 'goodsSort', 'goodsSortType'], (c) => way(c) !== 1),
      'titleContents', 'checkboxInfo', 'titleCart', 'cartConfig',
      ...allWhen(['bntStyleConfig', 'bntConfig'], (c) => tabOf(c, 'cartConfig') === 0),
    ],
    style: [
      'titleRight', 'filletImg', 'goodsName', 'toneConfig',
      ...allWhen(['goodsNameColor', 'goodsPriceColor'], (c) => tabOf(c, 'toneConfig') === 1),
      when('soldNumColor', (c) => tabOf(c, 'toneConfig') === 1 && shows(c, 'checkboxInfo', 3)),
      when('scoreColor', (c) => tabOf(c, 'toneConfig') === 1 && shows(c, 'checkboxInfo', 4)),
      'goodShadowConfig', 'titleCart', 'toneCartConfig', when('bntBgColor', (c) => tabOf(c, 'toneCartConfig') === 1),
      'titleCurrency', 'ptConfig', 'moduleColor', 'bottomBgColor', 'gapConfig', ...CARD,
    ],
  },
  hotspot: {
    content: ['titleLeft', 'picStyle'],
    style: ['titleRight', 'offsetTopConfig', 'bottomBgColor', ...CARD],
  },
  tabNav: {
    content: ['titleLeft', 'styleConfig', 'stickyConfig', 'titleTab', 'tabListConfig'],
    style: [
      'titleRight', 'toneConfig',
      when('decorateColor', (c) => tabOf(c, 'toneConfig') === 1 && tabOf(c, 'styleConfig') !== 1),
      when('decorateColor2', (c) => tabOf(c, 'toneConfig') === 1 && tabOf(c, 'styleConfig') === 1),
      when('textColor', (c) => tabOf(c, 'toneConfig') === 1 && tabOf(c, 'styleConfig') === 0),
      when('textColor2', (c) => tabOf(c, 'toneConfig') === 1 && tabOf(c, 'styleConfig') === 1),
      when('textColor3', (c) => tabOf(c, 'toneConfig') === 1 && tabOf(c, 'styleConfig') === 2),
      'titleCurrency', 'ptConfig', 'moduleColor', 'bottomBgColor', ...CARD,
    ],
  },
  pages_foot: (() => {
    const pics = (c: Rec) => tabOf(c, 'navStyleConfig') === 2;
    return {
      content: ['titleLeft', 'navConfig', 'navStyleConfig', 'titleNav', { key: 'menuList', control: 'footerMenu' }],
      style: [
        'titleRight', when('toneConfig', (c) => !pics(c)),
        ...allWhen(['activeTxtColor', 'txtColor'], (c) => !pics(c) && tabOf(c, 'toneConfig') === 1),
        'titleCurrency',
        when('bgColor', (c) => !pics(c) && tabOf(c, 'navConfig') === 0),
        when('bgColor2', (c) => !pics(c) && tabOf(c, 'navConfig') === 1),
        'topConfig', 'bottomConfig',
        ...allWhen(['prConfig', 'mbConfig', 'fillet'], (c) => !pics(c)),
      ],
    };
  })(),
  pictureCube: {
    content: ['titleLeft', 'styleConfig', 'titleShow', { key: 'picStyle', control: 'imageList' }, 'titleContent', { key: 'menuConfig', control: 'iconMenu' }],
    style: ['titleRight', 'imgConfig', 'filletImg', 'imgShadowConfig', 'titleCurrency', 'ptConfig', 'bottomBgColor', 'topConfig', 'bottomConfig', 'prConfig', 'mbConfig', 'shadowConfig'],
  },
  videos: {
    content: ['titleLeft', 'videoConfig', 'imgConfig', 'scaleConfig'],
    style: ['titleRight', 'offsetY', 'bottomBgColor', ...CARD],
  },
  titles: {
    content: ['titleLeft', 'titleConfig', 'buttonConfig', ...allWhen(['titleConfigRight', 'linkConfig'], (c) => tabOf(c, 'buttonConfig') === 0)],
    style: [
      'titleRight', 'themeColor', 'fontSize', 'textStyle',
      ...allWhen(['buttonColor', 'buttonText'], (c) => tabOf(c, 'buttonConfig') === 0),
      when('textPosition', (c) => tabOf(c, 'buttonConfig') !== 0),
      'titleCurrency', 'offsetYConfig', 'titleColor', 'bottomBgColor', ...CARD,
    ],
  },
  customerService: {
    content: ['titleLeft', 'buttonConfig', 'logoConfig'],
    style: ['titleRight', 'offsetYConfig', 'locationConfig', 'topConfig', 'shadowConfig'],
  },
};

/** Panel keys that no default holds; they show only on stored pages that carry them. */
export const KEYS_WITHOUT_DEFAULTS: Readonly<Record<string, readonly string[]>> = {
  presale: ['dividerColor'],
  goodList: ['goodsLabel'],
  store_info: ['storeTitle', 'storeName', 'businessHours', 'followBtn', 'normalTitle', 'compOffsetY', 'compBg', 'bottomBg', 'mtConfig', 'mbConfig', 'mlConfig', 'pageTopConfig', 'fillet', 'shadowConfig'],
  swiperBg: ['fillet'],
  hotspot: ['bottomBgColor'],
  tabNav: ['ptConfig', 'shadowConfig'],
};
