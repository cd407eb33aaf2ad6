// The scene panels: a row of tabs over `sceneConfig.tabConfig`, and per tab
// (and, in the scenes with the 内容/样式 switch, per half) titled sections of
// keys of `sceneConfig`.
import { isRecord } from '../../../../core/json';
import type { Rec } from '../../model/types';
import { tabOf, when } from '../basic/panels';
import type { ComponentPanel, PanelEntry } from '../panelTypes';

const entryKey = (e: PanelEntry) => (typeof e === 'string' ? e : e.key);
import { SCENES, type SceneName } from './defaults';

export interface Section { title: string; entries: PanelEntry[] }

/** The highest tab of each scene and the tab a stored value outside them opens. */
const TAB_RANGE: Record<SceneName, [last: number, fallback: number]> = {
  goods_component: [2, 0],
  distribution_component: [2, 2],
  venue_component: [3, 0],
  ec_private_component: [3, 0],
  rent_scan_component: [2, 0],
};

export function sceneTab(scene: SceneName, tabVal: unknown): number {
  const [last, fallback] = TAB_RANGE[scene];
  const s = String(tabVal ?? '');
  const n = /^\d+$/.test(s) ? Number(s) : NaN;
  return n >= 0 && n <= last ? n : fallback;
}

const on = (k: string) => (sc: Rec) => tabOf(sc, k) === 0;
const custom = (k: string) => (sc: Rec) => tabOf(sc, k) === 1;
const whileOn = (k: string, keys: Array<string | PanelEntry>): PanelEntry[] =>
  keys.map((e) => (typeof e === 'string' ? when(e, on(k)) : { ...e, when: (sc: Rec) => on(k)(sc) && (!e.when || e.when(sc)) }));
const SLIDERS = new Set(['storeUpConfig', 'prConfig', 'tabBarPtConfig', 'tabBarPbConfig', 'goodsRadius']);
/** A titled section; the margins, lifts and corners the scene panels slide get the slider. */
const sec = (title: string, entries: PanelEntry[]): Section => ({
  title,
  entries: entries.map((e) => (SLIDERS.has(entryKey(e)) ? (typeof e === 'string' ? { key: e, control: 'slider' as const } : { ...e, control: 'slider' as const }) : e)),
});

const bannerSection = (title: string): Section => sec(title, ['bannerConfig', when('storeUpConfig', on('bannerConfig'))]);
const pictures = (title: string): Section => sec(title, whileOn('bannerConfig', [{ key: 'bSwiperConfig', control: 'imageList' }]));
const footer = (): Section => sec('底部导航', ['tabBarConfig', ...whileOn('tabBarConfig', [{ key: 'tabBarListConfig', control: 'footerMenu' }])]);
const footerStyle = (): Section => sec('底部导航样式', [
  'tabBarToneConfig', when('tabBarActiveColor', custom('tabBarToneConfig')), when('tabBarTextColor', custom('tabBarToneConfig')),
  'tabBarBgColor', 'tabBarPtConfig', 'tabBarPbConfig',
]);
const themeSection = (title: string, extra: string[] = []): Section => sec(title, ['moduleColor', 'themeToneConfig', when('themeColor', custom('themeToneConfig')), ...extra]);

type Sections = (tab: number, half: 0 | 1, sc: Rec) => Section[];

export const SCENE_SECTIONS: Record<SceneName, Sections> = {
  goods_component: (tab) => [
    [bannerSection('轮播图'), pictures('图片列表')],
    [footer()],
    [
      sec('店铺', ['storeHeadConfig', 'welfareConfig', 'couponBarConfig', 'noticeBarConfig', 'noticeConfig', 'stationConfig']),
      sec('页面', ['searchConfig', 'searchTipConfig', 'numberConfig', 'showAllConfig']),
      sec('商品模块', ['modeConfig', 'memberConfig', 'brandStoryConfig', 'cartConfig']),
      sec('外观', ['moduleColor', 'cartToneConfig', when('cartBgColor', custom('cartToneConfig'))]),
    ],
  ][tab],
  distribution_component: (tab) => [
    [bannerSection('轮播图'), pictures('轮播图片')],
    [footer(), footerStyle()],
    [
      sec('搜索', ['searchConfig', when('searchTipConfig', on('searchConfig'))]),
      sec('分类', ['categoryMode', 'subCateSwitch']),
      sec('批发展示', ['showLadderPrice', 'showMoq', 'showStock', 'showUnitSwitch']),
      sec('其他', ['cartConfig']),
      sec('店招', ['memberConfig', 'welfareConfig', 'centerConfig', 'couponConfig']),
      sec('公告', ['noticeConfig']),
      themeSection('基础设置', ['prConfig']),
    ],
  ][tab],
  venue_component: (tab, half) => (half === 0 ? [
    [sec('轮播图', ['bannerConfig', ...whileOn('bannerConfig', ['storeUpConfig', { key: 'bSwiperConfig', control: 'imageList' }, 'bDocConfig', 'bDocPosition'])])],
    [
      sec('球馆信息', ['storeInfoConfig']),
      sec('场地预订', ['courtConfig', ...whileOn('courtConfig', ['courtTypeConfig', 'cardPriceConfig', 'facilityTagConfig'])]),
      sec('会员卡办理', ['memberCardConfig']),
    ],
    [sec('商品售卖', ['goodsConfig']), sec('租赁服务', ['rentalConfig'])],
    [themeSection('基础设置'), footer()],
  ] : [
    [],
    [sec('场地预订', whileOn('courtConfig', ['courtBgColor', 'courtRadius'])), sec('会员卡办理', whileOn('memberCardConfig', ['memberCardBgColor', 'memberCardRadius']))],
    [sec('商品售卖', whileOn('goodsConfig', ['goodsBgColor', 'goodsRadius'])), sec('租赁服务', whileOn('rentalConfig', ['rentalBgColor', 'rentalRadius']))],
    [themeSection('基础设置'), footerStyle()],
  ])[tab],
  ec_private_component: (tab, _half, sc) => [
    [bannerSection('轮播图'), pictures('图片列表')],
    [(() => {
      const sw = 'kingkongSwitch' in sc ? 'kingkongSwitch' : 'kingkongConfig';
      return sec('快捷导航', [sw, ...whileOn(sw, ['kingkongListConfig'])]);
    })()],
    [footer()],
    [
      sec('店铺', ['storeHeadConfig', 'welfareConfig', 'couponSwitch', 'noticeSwitch', 'noticeConfig', 'centerConfig']),
      sec('复购专区', ['rebuyConfig', when('rebuyBgColor', on('rebuyConfig'))]),
      sec('商品货架', ['goodsConfig', ...whileOn('goodsConfig', ['goodsTitleConfig', 'goodsBgColor', 'goodsRadius'])]),
      themeSection('外观'),
    ],
  ][tab],
  rent_scan_component: (tab, half) => (half === 0 ? [
    [
      sec('公告', ['noticeConfig', 'noticeSwitch']),
      sec('神券行', ['couponSwitch']),
      sec('服务保障', ['assureSwitch', when('assureItems', on('assureSwitch'))]),
      sec('地图扫码', ['mapConfig']),
      sec('进行中租赁', ['ongoingConfig']),
      sec('租赁货架', ['goodsConfig', ...whileOn('goodsConfig', ['goodsTitleConfig', 'showDeposit'])]),
      sec('商家企微', ['scrmConfig']),
      sec('优惠券', ['couponShowConfig', ...whileOn('couponShowConfig', [{ key: 'cStyleConfig', control: 'stylePicker' }, 'cNumberConfig'])]),
      sec('会员卡', ['memberConfig']),
    ],
    [sec('轮播图', ['bannerConfig', ...whileOn('bannerConfig', ['storeUpConfig', { key: 'bSwiperConfig', control: 'imageList' }])])],
    [footer()],
  ] : [
    [
      sec('组件整体', [
        'moduleColor', 'themeToneConfig', when('themeColor', custom('themeToneConfig')), 'prConfig', 'storeUpConfig',
        ...whileOn('mapConfig', ['mapHeightConfig', 'mapRadius']), 'mapBgColor', 'scrmBgColor', 'ongoingBgColor', 'goodsBgColor', 'goodsRadius',
      ]),
      sec('优惠券', [
        'cToneConfig', ...['cCouponMoneyColor', 'cBntBgColor', 'cCouponBgColor'].map((k) => when(k, custom('cToneConfig'))),
        'cSpacingConfig', 'cCouponShadowConfig', 'cModuleColor', 'cModuleColor2', 'cBottomBgColor', 'cTopConfig', 'cBottomConfig', 'cPrConfig', 'cMbConfig',
        'cOffsetYConfig', 'cFillet', 'cShadowConfig',
      ]),
    ],
    [],
    [sec('底部导航', [
      'tabBarToneConfig', when('tabBarActiveColor', custom('tabBarToneConfig')), 'tabBarTextColor', 'tabBarBgColor', 'tabBarPtConfig', 'tabBarPbConfig',
    ])],
  ])[tab],
};

/** The sections the panel shows for a scene's settings and the open half. */
export function sceneSections(scene: SceneName, cfg: Rec): Section[] {
  const sc = isRecord(cfg.sceneConfig) ? cfg.sceneConfig : {};
  const tab = sceneTab(scene, isRecord(sc.tabConfig) ? sc.tabConfig.tabVal : undefined);
  const half = Number(isRecord(cfg.setUp) ? cfg.setUp.tabVal : 0) === 1 ? 1 : 0;
  return SCENE_SECTIONS[scene](tab, half, sc) ?? [];
}

const whole: PanelEntry[] = [{ key: 'sceneConfig', control: 'scene' }];
export const scenePanels: Readonly<Record<string, ComponentPanel>> = Object.fromEntries(SCENES.map((s) => [s, { content: whole, style: whole }]));
