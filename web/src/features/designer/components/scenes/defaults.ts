// The five scene templates: whole-page components whose settings all live in one
// record, `sceneConfig`, built here from the blocks every scene shares and the
// scene's own settings.
import type { Rec } from '../../model/types';
import { choice, defaultShadow, fillet, num, oneColour, showHide, text, tone, twoColours } from '../settings';

export type SceneName = 'goods_component' | 'distribution_component' | 'venue_component' | 'ec_private_component' | 'rent_scan_component';

const styles = ['样式一', '样式二', '样式三'];
const shown = (title: string, hidden = false): Rec => ({ ...showHide(title), tabVal: hidden ? 1 : 0 });
const shownAll = (pairs: Array<[string, string]>, hiddenKeys: string[] = []): Rec =>
  Object.fromEntries(pairs.map(([k, t]) => [k, shown(t, hiddenKeys.includes(k))]));
const theme = (c: string): Rec => ({ themeToneConfig: tone(), themeColor: { ...oneColour('主题颜色', c), name: 'themeColor' } });

function tabs(title: string | null, names: string[]): Rec {
  const t: Rec = { tabVal: '0', tabList: names.map((name) => ({ name })) };
  return title ? { title, ...t } : t;
}

function banner(scene: 'order' | 'rent' | 'ec' | 'other'): Rec {
  const b: Rec = {
    bannerConfig: showHide('轮播图'),
    storeUpConfig: num(scene === 'order' || scene === 'rent' ? '店铺卡上移' : '店招上移', 20, scene === 'rent' ? { max: 60 } : scene === 'ec' ? { max: 300 } : {}),
  };
  if (scene !== 'rent') b.bStyleConfig = choice(scene === 'order' ? '选择风格' : '模板选择', 0, styles);
  return {
    ...b,
    bSwiperConfig: { maxList: 10, list: [{ img: '', imgTitle: '图片', info: [{ title: '链接', value: '', tips: '请输入链接', max: 100 }] }] },
    bDocConfig: choice('指示器样式', 0, ['样式一', '样式二', '样式三', '样式四']),
    bDocPosition: choice('指示器位置', 1, ['左对齐', '居中对齐', '右对齐']),
    bToneConfig: tone(),
    bDotColor: oneColour('选中样式', scene === 'order' ? '#E93323' : '#01CBA9'),
    bDotBgColor: oneColour('常规样式', '#DDDDDD'),
    bFilletImg: scene === 'order' ? fillet('图片圆角', 8) : fillet('图片圆角', 0, true),
    bImgConfig: num('图片间距', 1),
    bImgShadowConfig: defaultShadow(),
    bShadowConfig: defaultShadow(),
    bOffsetYConfig: num('组件上浮', 0),
    bBgColor: oneColour('底部背景', scene === 'order' ? '#F62C2C' : scene === 'ec' ? '#ff3b5c' : '#01CBA9'),
    bTopConfig: num('上边距', 0), bBottomConfig: num('下边距', 0), bPrConfig: num('左右边距', 0), bMbConfig: num('页面上间距', 0),
  };
}

function tabBar(order: boolean, entries: Array<[name: string, link: string, icon: string]>): Rec {
  return {
    tabBarConfig: showHide('底部导航'),
    tabBarListConfig: {
      title: order ? '底部导航菜单' : '导航菜单', ...(order ? { maxList: 5 } : {}),
      list: entries.map(([name, link, icon]) => ({ name, link, imgList: [`/static/diy/foot-mer-${icon}-active.png`, `/static/diy/foot-mer-${icon}.png`] })),
    },
    tabBarToneConfig: tone(),
    tabBarActiveColor: order ? oneColour('选中文字颜色', '#F62C2C') : oneColour('选中颜色', '#01CBA9'),
    tabBarTextColor: oneColour('文字颜色', '#282828'),
    tabBarBgColor: oneColour('背景颜色', '#ffffff'),
    tabBarPtConfig: num('上边距', 4),
    tabBarPbConfig: num('下边距', 6),
  };
}

function couponBlock(rent: boolean): Rec {
  return {
    cStyleConfig: { title: '选择风格', tabVal: 4, type: 'coupon', ...(rent ? { maxStyles: 5 } : {}) },
    cNumberConfig: num('展示数量', 5),
    cToneConfig: tone(),
    cCouponMoneyColor: oneColour('优惠金额', '#E93323'),
    cBntBgColor: { ...twoColours('按钮背景', '#FF7931', '#E93323'), ...(rent ? { name: 'bntBgColor' } : {}) },
    cCouponBgColor: oneColour('优惠券背景', '#E93323'),
    cSpacingConfig: num('优惠券间距', 6),
    cOffsetYConfig: num('组件上浮', 0),
    cModuleColor: twoColours('组件背景', '#E93323', '#FF7931'),
    cModuleColor2: oneColour('组件背景', '#ffffff'),
    cBottomBgColor: oneColour('底部背景', '#f5f5f5'),
    cTopConfig: num('上边距', 0), cBottomConfig: num('下边距', 0), cPrConfig: num('左右边距', 10), cMbConfig: num('页面上间距', 10),
    cFillet: fillet('背景圆角', 8),
    cCouponShadowConfig: defaultShadow(),
    cShadowConfig: defaultShadow(),
    couponDefaultData: [
      { money: 70, min: 5000, type: '满减券' }, { money: 50, min: 500, type: '品类券' }, { money: 30, min: 200, type: '满减券' },
      { money: 20, min: 100, type: '满减券' }, { money: 10, min: 50, type: '无门槛' },
    ],
  };
}

const moduleColor = () => ({ moduleColor: oneColour('组件背景', '#f5f5f5') });
const sidePad = () => ({ prConfig: num('左右边距', 0) });

const goods = (): Rec => ({
  tabConfig: tabs(null, ['轮播图', '底部导航', '基础设置']),
  ...banner('order'),
  ...tabBar(true, [['首页', '/pages/store/home/index', 'home'], ['商品', '/pages/store/home/goods', 'good'], ['领券', '/pages/store/home/coupon', 'cate'], ['我的', '/pages/store/home/my', 'my']]),
  ...couponBlock(false),
  ...moduleColor(), ...sidePad(),
  cname: '点单场景', name: 'scene', titleContent: '内容设置', titleStyle: '样式设置',
  ...shownAll([
    ['storeHeadConfig', '店招'], ['welfareConfig', '进群福利'], ['couponBarConfig', '领券条'], ['noticeBarConfig', '公告条'], ['stationConfig', '切换门店'],
    ['searchConfig', '搜索框'], ['showAllConfig', '全部分类'], ['modeConfig', '到店/外送'], ['couponConfig', '优惠券'], ['memberConfig', '会员卡'],
    ['brandStoryConfig', '品牌故事'], ['cartConfig', '购物车条'],
  ]),
  noticeConfig: text('公告内容', '', '请输入公告内容', 30),
  searchTipConfig: text('搜索提示', '', '搜索店内商品', 20),
  numberConfig: num('每页商品数', 6),
  cartStyleConfig: { title: '按钮图标', tabVal: 0 },
  cartToneConfig: tone(),
  cartBgColor: twoColours('主题颜色', '#E93323', '#FF7931'),
});

const distribution = (): Rec => ({
  tabConfig: tabs('基础组件', ['轮播图', '底部导航', '基础设置']),
  ...banner('other'),
  ...tabBar(false, [['首页', '/pages/store/home/index', 'home'], ['分类', '/pages/store/goods_cate/index', 'good'], ['进货单', '/pages/distribution/purchase_list/index', 'bill'], ['我的', '/pages/distribution/personal/index', 'my']]),
  ...moduleColor(), ...theme('#01CBA9'), ...sidePad(),
  roleConfig: text('角色文案', '2+1 老板', '请输入角色文案', 20),
  periodConfig: text('账期文案', '30天', '请输入账期文案', 20),
  creditConfig: text('授信余额文案', '¥120,000', '请输入授信余额文案', 20),
  searchTipConfig: text('搜索提示', '搜索店内商品', '请输入搜索提示', 20),
  noticeConfig: text('公告条', '本店营业时间 10:00-22:00，节假日不休息～', '请输入公告内容', 50),
  ...shownAll([
    ['searchConfig', '搜索框'], ['subCateSwitch', '二级分类栏'], ['showMoq', '显示起订量'], ['showStock', '显示库存'], ['showUnitSwitch', '显示单位'],
    ['showCalculator', '显示进货计算器'], ['showLadderPrice', '显示阶梯价'], ['cartConfig', '进货单结算条'], ['memberConfig', '会员条'],
    ['welfareConfig', '进群福利'], ['centerConfig', '经销中心'], ['couponConfig', '优惠券条'],
  ]),
  categoryMode: choice('分类导航', 0, ['左侧轨', '顶部tab']),
  numberConfig: num('每页商品数', 6),
});

const venue = (): Rec => ({
  tabConfig: tabs('基础组件', ['轮播图', '球馆与场地', '商品与会员', '基础设置']),
  ...banner('other'),
  ...tabBar(false, [['首页', '', 'home'], ['场地', '', 'good'], ['预订', '', 'order'], ['我的', '', 'my']]),
  ...moduleColor(), ...theme('#01CBA9'),
  ...shownAll([
    ['storeInfoConfig', '球馆信息条'], ['openTimeConfig', '营业时间'], ['phoneConfig', '电话'], ['facilityConfig', '设施'], ['courtConfig', '场地预订'],
    ['courtTypeConfig', '场地类型横栏'], ['cardPriceConfig', '场地价格'], ['facilityTagConfig', '设施标签'], ['memberCardConfig', '会员卡办理'],
    ['goodsConfig', '商品售卖'], ['rentalConfig', '租赁服务'],
  ]),
  courtBgColor: oneColour('卡片背景', '#f7f8fa'), memberCardBgColor: oneColour('卡片背景', '#ffffff'),
  goodsBgColor: oneColour('卡片背景', '#f7f8fa'), rentalBgColor: oneColour('卡片背景', '#ffffff'),
  courtRadius: num('卡片圆角', 8), memberCardRadius: num('卡片圆角', 10), goodsRadius: num('卡片圆角', 8), rentalRadius: num('卡片圆角', 8),
});

const ecPrivate = (): Rec => ({
  tabConfig: tabs('基础组件', ['轮播图', '快捷导航', '底部导航', '基础设置']),
  ...banner('ec'),
  ...tabBar(false, [
    ['首页', '/pages/store/home/index', 'home'], ['商品', '/pages/store/goods_cate/index', 'good'], ['会员', '/pages/users/merchant_member_center/index', 'vip'],
    ['购物车', '/pages/order_addcart/order_addcart', 'cart'], ['我的', '/pages/store/home/my', 'my'],
  ]),
  ...moduleColor(), ...theme('#ff3b5c'),
  ...shownAll([
    ['storeHeadConfig', '店招'], ['welfareConfig', '进群福利'], ['couponSwitch', '优惠券条'], ['noticeSwitch', '公告条'], ['centerConfig', '会员中心'],
    ['assureSwitch', '服务保障'], ['memberConfig', '会员卡'], ['kingkongSwitch', '快捷入口'], ['scrmConfig', '商家企微'], ['rebuyConfig', '复购专区'],
    ['goodsConfig', '商品货架'], ['cartConfig', '购物车条'],
  ], ['couponSwitch', 'noticeSwitch', 'assureSwitch']),
  noticeConfig: text('公告条内容', '', '欢迎光临本店，私域专享好物～', 50),
  assureItems: [],
  kingkongListConfig: { title: '快捷导航设置', maxList: 5, list: ['分类', '领券', '会员', '秒杀', '拼团'].map((name) => ({ name, img: '', link: '' })) },
  scrmBgColor: oneColour('卡片背景', '#ffffff'),
  scrmTitleConfig: text('标题', '商家企微 · 专属服务', '请输入标题', 30),
  scrmDescConfig: text('描述', '添加商家企微，享 1 对 1 专属客服与上新提醒', '请输入描述', 50),
  scrmBtn1Config: text('按钮一', '加店长微信', '请输入按钮文案', 8),
  scrmBtn2Config: text('按钮二', '进福利群', '请输入按钮文案', 8),
  scrmBtn3Config: text('按钮三', '咨询客服', '请输入按钮文案', 8),
  rebuyBgColor: oneColour('卡片背景', '#ffffff'),
  rebuyRadius: num('卡片圆角', 10),
  goodsTitleConfig: text('货架标题', '好物推荐', '请输入标题', 10),
  goodsBgColor: oneColour('卡片背景', '#f7f8fa'),
  goodsRadius: num('卡片圆角', 8),
});

const rentScan = (): Rec => ({
  tabConfig: tabs('基础组件', ['基础服务', '轮播图', '底部导航']),
  ...banner('rent'),
  ...tabBar(false, [['首页', '', 'home'], ['商品', '', 'good'], ['订单', '', 'order'], ['我的', '', 'my']]),
  ...couponBlock(true),
  ...moduleColor(), ...theme('#01CBA9'), ...sidePad(),
  noticeConfig: { title: '公告文案', value: '', place: '欢迎使用自助租赁，设备随借随还～' },
  ...shownAll([
    ['noticeSwitch', '公告行'], ['couponSwitch', '神券行'], ['couponShowConfig', '优惠券'], ['assureSwitch', '服务保障'], ['mapConfig', '地图扫码'],
    ['ongoingConfig', '进行中租赁'], ['scrmConfig', '商家企微'], ['memberConfig', '会员卡'], ['goodsConfig', '租赁货架'], ['showDeposit', '显示押金'],
  ], ['assureSwitch']),
  assureItems: [],
  mapHeightConfig: num('地图高度', 130, { min: 100, max: 400 }),
  mapRadius: num('地图圆角', 16),
  mapBgColor: oneColour('按钮背景', '#01CBA9'),
  ongoingBgColor: oneColour('卡片背景', '#ffffff'),
  scrmBgColor: oneColour('卡片背景', '#ffffff'),
  ongoingNameConfig: { title: '租赁设备名', value: '', place: '索尼 A7M4 机身' },
  ongoingFeeConfig: { title: '计费文案', value: '', place: '¥39' },
  ongoingBtn1Config: { title: '按钮文案', value: '', place: '归还' },
  goodsTitleConfig: { title: '区块标题', value: '', place: '热门可租' },
  goodsBgColor: oneColour('卡片背景', '#f7f8fa'),
  goodsRadius: num('卡片圆角', 8),
});

const RECORDS: Record<SceneName, [cname: string, make: () => Rec]> = {
  goods_component: ['点单场景', goods],
  distribution_component: ['经销场景', distribution],
  venue_component: ['球馆场景', venue],
  ec_private_component: ['电商私域', ecPrivate],
  rent_scan_component: ['租赁扫码', rentScan],
};

export const SCENES = Object.keys(RECORDS) as SceneName[];
export const isScene = (name: string): name is SceneName => name in RECORDS;

export const sceneDefaults: Readonly<Record<string, Rec>> = Object.fromEntries(
  SCENES.map((k) => [k, { setUp: { tabVal: 0 }, cname: RECORDS[k][0], sceneConfig: RECORDS[k][1]() }]),
);
