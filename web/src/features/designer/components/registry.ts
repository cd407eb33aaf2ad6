// Every component type the designer offers: display name, category (0 基础组件,
// 1 营销组件, 2 工具组件, 3 场景组件), palette icon and order within its category.
export interface RegistryEntry {
  name: string;
  cname: string;
  type: 0 | 1 | 2 | 3;
  icon: string;
  sortOrder: number;
}

const row = (name: string, cname: string, type: RegistryEntry['type'], icon: string, sortOrder: number): RegistryEntry => ({
  name, cname, type, icon: `#iconzujian-${icon}`, sortOrder,
});

const ROWS: RegistryEntry[] = [
  row('goods_component', '点单场景', 3, 'shangpinliebiao', 1),
  row('distribution_component', '经销场景', 3, 'shangpinliebiao', 2),
  row('venue_component', '球馆场景', 3, 'dianpujie', 3),
  row('ec_private_component', '电商私域', 3, 'dianpujie', 4),
  row('rent_scan_component', '租赁扫码', 3, 'dianpujie', 5),
  row('storeHeaderSerch', '搜索框', 0, 'sousuokuang', 1),
  row('swiperBg', '轮播图', 0, 'lunbotu', 10),
  row('store_head', '头部组件', 0, 'zuhezujian', 15),
  row('goodList', '商品列表', 0, 'shangpinliebiao', 30),
  row('menus', '导航组', 0, 'daohangzu', 40),
  row('hotspot', '热区', 0, 'requ', 50),
  row('store_info', '店铺信息', 0, 'dianpujie', 55),
  row('tabNav', '选项卡', 0, 'xuanxiangka1', 70),
  row('pages_foot', '底部导航', 0, 'dibucaidan', 72),
  row('pictureCube', '图片魔方', 0, 'tupianmofang', 110),
  row('videos', '视频', 0, 'shipin', 130),
  row('coupon', '优惠券', 1, 'youhuiquan', 200),
  row('seckill', '秒杀', 1, 'miaosha', 210),
  row('liveBroadcast', '小程序直播', 1, 'xiaochengxuzhibo', 220),
  row('combination', '拼团', 1, 'pintuan', 230),
  row('bargain', '砍价', 1, 'kanjia', 240),
  row('presale', '预售', 1, 'yushou', 250),
  row('guide', '辅助线', 2, 'fuzhuxian', 300),
  row('titles', '标题', 2, 'biaoti', 310),
  row('blankPage', '辅助空白', 2, 'fuzhukongbai', 320),
  row('richText', '富文本', 2, 'fuwenben', 340),
  row('customerService', '悬浮按钮', 2, 'xuanfuanniu', 360),
];

export const componentRegistry: Readonly<Record<string, RegistryEntry>> = Object.fromEntries(ROWS.map((r) => [r.name, r]));

/** The registry's rows in their table order. */
export const registryRows: readonly RegistryEntry[] = ROWS;

export const CATEGORY_NAMES = ['基础组件', '营销组件', '工具组件', '场景组件'] as const;
/** The palette's order of categories. */
export const PALETTE_ORDER = [3, 0, 1, 2] as const;
