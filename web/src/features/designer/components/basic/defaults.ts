// Default settings of the basic components (category 0).
import type { Rec } from '../../model/types';
import {
  checkList, choice, choiceList, defaultShadow, fillet, image, link, margins, num, oneColour, showHide, text, tone, twoColours,
} from '../settings';

const setUp = { tabVal: 0 };
const styles = (n: number) => ['样式一', '样式二', '样式三', '样式四', '样式五', '样式六', '样式七', '样式八'].slice(0, n);
const docSettings = (): Rec => ({
  docConfig: choice('指示器样式', 0, styles(4)),
  docPosition: choice('指示器位置', 1, ['左对齐', '居中对齐', '右对齐']),
});
const swiperItem = (tips: string): Rec => ({ img: '', imgTitle: '图片', info: [link(tips)] });

const storeHeaderSerch: Rec = {
  setUp,
  titleLeft: '展示设置', titleSearch: '搜索内容', titleHotWords: '搜索热词', titleRight: '搜索框', titleCurrency: '卡片样式',
  styleConfig: choice('选择风格', 0, ['logo+搜索', '标题+搜索', '搜索']),
  displaySearchStyleConfig: choice('样式类型', 0, ['样式1', '样式2', '样式3']),
  logoConfig: image('logo图', { info: '建议：144px * 44px', delType: 1 }),
  topLogoConfig: image('吸顶logo图', { info: '建议：144px * 44px', delType: 1 }),
  titleConfig: text('标题', '标题', '请输入标题', 6),
  tipConfig: text('提示文字', '搜索商品', '填写内容', 20),
  hotWords: { list: [{ val: '' }] },
  numConfig: num('显示时间', 3, { unit: '秒', placeholder: '设置搜索热词显示时间', type: 'words' }),
  searchBoxColor: oneColour('搜索框', '#f5f5f5'),
  tipColor: oneColour('提示文字', '#CCCCCC'),
  hotWordsColor: oneColour('热词文字', '#888'),
  toneConfig: tone(),
  searchBtnColor: oneColour('搜索文字', '#fff'),
  searchBoxShadowConfig: defaultShadow(),
  compOffSetY: num('组件上浮', 0),
  moduleColor: twoColours('组件背景', '#fff', '#fff'),
  bottomBgColor: oneColour('底部背景', '#fff'),
  ...margins(),
  fillet: fillet('背景圆角', 0, true),
  shadowConfig: defaultShadow(),
};

const store_head: Rec = {
  setUp,
  titleSearch: { title: '搜索设置', hideTop: true }, searchHotWordTitle: '搜索热词', storeInfoTitle: { title: '店铺配置', hideTop: true },
  swiperStyleTitle1: { title: '展示设置', hideTop: true }, contentStyleTitle: '内容设置', searchBoxTitle: '搜索框', storeStyleTitle: '店铺样式',
  swiperStyleTitle: '指示器样式', imgStyleTitle: '图片设置',
  tabConfig: { tabVal: '0', tabList: [{ name: '搜索框' }, { name: '店铺信息' }, { name: '轮播图' }] },
  searchTipConfig: text('搜索提示', '', '请输入搜索内容', 10),
  searchHotWord: { list: [] },
  hotwordDisplayTime: num('显示时间', 3, { unit: '秒', placeholder: '设置搜索热词显示时间', type: 'words' }),
  storeHeadVisible: checkList('展示信息', 'storeHeadVisible', ['店铺标签', '店铺评分', '关注按钮']),
  swiperStyle: choice('选择风格', 0, [{ name: '样式一', value: 0 }, { name: '样式二', value: 2 }]),
  swiperConfig: { bnt: '添加图片', maxList: 10, list: [0, 1, 2].map(() => swiperItem('输入链接')) },
  searchBoxColor: oneColour('背景颜色', 'rgba(255, 255, 255, 0.4)'),
  tipColor: oneColour('提示文字颜色', '#fff'),
  hotWordsColor: oneColour('热词文字颜色', '#fff'),
  toneConfig: tone(),
  shadowConfig: defaultShadow(),
  storeNameColor: oneColour('店铺名称', '#fff'),
  followBtnColor: twoColours('关注按钮', 'transparent', 'transparent'),
  ...docSettings(),
  docToneConfig: tone(),
  docActiveColor: oneColour('选中样式', '#e93323'),
  docNormalColor: oneColour('常规样式', '#dcdcdc'),
  fillet: fillet('图片圆角', 10, true),
  imgGap: num('图片间距', 10),
  imgShadowConfig: defaultShadow(),
};

const store_info: Rec = { setUp, title: { title: '标题', val: '店铺信息', max: 10 } };

const swiperBg: Rec = {
  setUp,
  titleLeft: '展示设置', titleContent: '内容设置', titleRight: '指示器设置', titleImg: '图片设置', titleCurrency: '卡片样式',
  styleConfig: choice('选择风格', 0, styles(3)),
  swiperConfig: { maxList: 10, list: [swiperItem('请输入链接')] },
  ...docSettings(),
  toneConfig: tone(),
  dotColor: oneColour('选中样式', '#E93323'),
  dotBgColor: oneColour('常规样式', '#DDDDDD'),
  filletImg: fillet('图片圆角', 0, true),
  imgConfig: num('图片间距', 1),
  offsetYConfig: num('组件上浮', 0),
  bgColor: oneColour('底部背景', '#F62C2C'),
  ...margins(),
  mbConfig: num('页面上间距', 10),
  txtStyle: { title: '指示器位置', type: 0, list: [{ val: '居左', icon: 'icondoc_left' }, { val: '居中', icon: 'icondoc_center' }, { val: '居右', icon: 'icondoc_right' }] },
  shadowConfig: defaultShadow(),
  imgShadowConfig: defaultShadow(),
};

const menuItem = (): Rec => ({
  img: '', show: true,
  info: [{ title: '标题', value: '标题', tips: '选填，不超过4个字', max: 4 }, link('请输入链接')],
});

const menus: Rec = {
  setUp,
  titleLeft: '展示设置', titleContent: '内容设置', titleRight: '图标样式', titlePointer: '指示器设置', titleCurrency: '卡片样式',
  menuStyleConfig: choice('导航样式', 0, ['图片加文字', '图片', '文字']),
  number: choice('单行显示', 1, ['3个', '4个', '5个']),
  showConfig: choice('展示样式', 0, ['固定显示', '分页滑动']),
  rowsNum: choice('显示行数', 0, ['1行', '2行', '3行', '4行']),
  filletImg: fillet('背景圆角', 0, true),
  imgShadowConfig: defaultShadow(),
  toneConfig: tone(),
  pointerBgColor: oneColour('常规样式', '#DDDDDD'),
  pointerColor: oneColour('选中样式', '#E93323'),
  offsetYConfig: num('组件上浮', 0),
  bgColor: twoColours('组件背景', '#fff', '#fff'),
  textColor: oneColour('文字颜色', '#333'),
  bottomBgColor: oneColour('底部背景', '#fff'),
  ...margins(),
  mbConfig: num('页面上间距', 10),
  menuConfig: { title: '最多可添加1张图片，建议宽度90 * 90px', bnt: '添加', type: 1, maxList: 100, list: [0, 1, 2, 3].map(menuItem) },
  fillet: fillet('背景圆角', 0, true),
  shadowConfig: defaultShadow(),
};

const named = (title: string, key: string, c: string): Rec => ({ ...oneColour(title, c), name: key });

const goodList: Rec = {
  setUp,
  titleLeft: '列表设置', titleGoods: '商品设置', titleContents: '显示内容', titleCart: '购物车按钮', titleRight: '商品样式', titleCurrency: '卡片样式',
  styleConfig: choice('选择风格', 0, ['单列展示', '两列展示(纵向)', '三列展示', '两列展示(横向)', '大图展示', '左右滑动展示']),
  filterConfig: showHide('筛选条件'),
  typeConfig: choiceList('选择方式', 1, [[1, '指定商品'], [2, '指定商家商品分类'], [3, '指定商品标签'], [4, '指定商品类型'], [5, '指定配送方式']]),
  goodsType: choiceList('商品类型', [], [[1, '普通商品'], [2, '虚拟商品'], [3, '云盘商品'], [4, '卡密商品'], [5, '预约商品']], { multiple: true }),
  deliveryType: choiceList('配送方式', [], [[1, '快递配送'], [2, '到店自提'], [3, '同城服务'], [4, '上门服务'], [5, '到店服务']], { multiple: true }),
  goodsList: { max: 20, list: [] },
  goodsSort: choice('默认排序', 0, ['综合', '距离', '销量', '价格']),
  goodsSortType: choice('排序方式', 0, ['升序', '降序']),
  numberConfig: num('商品数量', 3, { min: 1 }),
  classList: { title: '商品分类', classVal: [], checkStrictly: false },
  checkboxInfo: checkList('展示信息', 'checkboxInfo', ['商品名称', '商品标签', '商品价格', '商品销量', '商品评分', '会员价格', '商品评论']),
  cartConfig: showHide('是否显示'),
  bntConfig: choice('按钮效果', 1, ['进入商品详情页', '商品加购']),
  bntStyleConfig: { title: '按钮样式', tabVal: 0 },
  filletImg: fillet('图片圆角', 0, true),
  goodsName: choice('商品名称', 1, [{ name: '加粗', style: 'bold' }, { name: '常规', style: 'normal' }]),
  toneConfig: tone(),
  goodsNameColor: named('商品名称', 'goodsNameColor', '#333333'),
  goodsPriceColor: named('商品价格', 'goodsPriceColor', '#E93323'),
  soldNumColor: named('已售数量', 'soldNumColor', '#999999'),
  scoreColor: named('评分颜色', 'scoreColor', '#999999'),
  goodShadowConfig: defaultShadow(),
  toneCartConfig: tone(),
  bntBgColor: { ...twoColours('按钮颜色', '#E93323', '#FF7931'), name: 'bntBgColor' },
  ptConfig: num('组件上浮', 0),
  moduleColor: twoColours('组件背景', '#fff', '#fff'),
  bottomBgColor: oneColour('底部背景', '#f5f5f5'),
  gapConfig: num('内容边距', 10),
  ...margins(10, 10, 10),
  mbConfig: num('页面上间距', 10),
  fillet: fillet('背景圆角', 8, true),
  shadowConfig: defaultShadow(),
};

const hotspot: Rec = {
  setUp,
  titleLeft: '内容设置', titleRight: '卡片样式',
  picStyle: { url: '', list: [] },
  offsetTopConfig: num('组件上浮', 0),
  fillet: fillet('图片圆角', 0, true),
  imgShadowConfig: defaultShadow(),
  shadowConfig: defaultShadow(),
  ...margins(),
  mbConfig: num('页面上间距', 10),
};

const tab = (val: string): Rec => ({
  text: { title: '显示文字', val, max: 6, pla: '请输入分类名称' },
  dataType: { title: '数据类型', tabVal: 0, tabList: [{ name: '微页面' }, { name: '商品分类' }] },
  microPage: { name: '', id: 0 },
  classPage: { name: '', id: 0 },
});

const tabNav: Rec = {
  setUp,
  titleLeft: '展示设置', titleTab: '选项卡设置', titleRight: '选项卡样式', titleCurrency: '卡片样式',
  styleConfig: choice('选择风格', 0, styles(3), { type: 'navBar' }),
  stickyConfig: choice('滑动置顶', 0, ['启用', '不启用']),
  tabListConfig: { title: '鼠标拖拽版块可调整选项卡顺序', max: 100, list: [tab('首页'), tab('标题标题'), tab('标题标题'), tab('标题标题')] },
  toneConfig: tone(),
  decorateColor: twoColours('装饰元素', '#E93323', '#FF7931'),
  decorateColor2: oneColour('装饰元素', '#E93323'),
  textColor: oneColour('选中文字', '#333333'),
  textColor2: oneColour('选中文字', '#E93323'),
  textColor3: oneColour('选中文字', '#FFFFFF'),
  moduleColor: twoColours('组件背景', '#fff', '#fff'),
  bottomBgColor: oneColour('底部背景', '#fff'),
  ...margins(),
  mbConfig: num('页面上间距', 10),
  fillet: fillet('背景圆角', 0, true),
};

const foot = (name: string, link: string): Rec => ({ name, link, imgList: ['', ''] });

const pages_foot: Rec = {
  setUp,
  titleLeft: '内容设置', titleNav: '底部菜单', titleRight: '文字颜色', titleCurrency: '背景颜色',
  navConfig: choice('导航类型', 0, ['底部固定', '底部悬浮']),
  navStyleConfig: choice('菜单样式', 0, ['图片+文字', '纯文字', '纯图片']),
  menuList: {
    list: [
      foot('首页', '/pages/store/home/index'), foot('分类', '/pages/store/goods_cate/index'), foot('商品', '/pages/store/home/goods'),
      foot('领券', '/pages/store/home/coupon'), foot('我的', '/pages/store/home/my'),
    ],
  },
  toneConfig: tone(),
  activeTxtColor: oneColour('选中文字', '#E93323'),
  txtColor: oneColour('常规文字', '#666666'),
  bgColor: twoColours('背景颜色', '#ffffff', '#ffffff'),
  bgColor2: twoColours('背景颜色', '#ffffff', '#ffffff'),
  topConfig: num('上边距', 0),
  bottomConfig: num('下边距', 0),
  prConfig: num('左右边距', 10),
  mbConfig: num('页面下间距', 25),
  fillet: fillet('背景圆角', 8),
  shadowConfig: defaultShadow(),
};

const pictureCube: Rec = {
  setUp,
  titleLeft: '展示设置', titleShow: '图片设置', titleContent: '菜单导航', titleRight: '图片圆角', titleCurrency: '卡片样式',
  styleConfig: choice('选择样式', 0, styles(8)),
  picStyle: { title: '图片', tabVal: 0, maxList: 10, list: [] },
  menuConfig: { title: '导航组', list: [] },
  imgConfig: num('图片间距', 1),
  filletImg: fillet('图片圆角', 8),
  imgShadowConfig: defaultShadow(),
  ptConfig: num('组件上浮', 0),
  bottomBgColor: oneColour('底部背景', '#F5F5F5'),
  ...margins(),
  mbConfig: num('页面上间距', 0),
  shadowConfig: defaultShadow(),
};

const videos: Rec = {
  setUp,
  titleLeft: '内容设置', titleRight: '卡片样式',
  imgConfig: image('视频封面', { delType: 1 }),
  videoConfig: image('上传视频', { video: 1 }),
  scaleConfig: choice('视频比例', 0, ['16:9', '4:3', '1:1']),
  bottomBgColor: oneColour('底部背景', '#F5F5F5'),
  ...margins(),
  mbConfig: num('页面上间距', 10),
  fillet: fillet('背景圆角', 8),
  offsetY: num('组件上浮', 0),
  shadowConfig: defaultShadow(),
};

export const basicDefaults: Readonly<Record<string, Rec>> = {
  storeHeaderSerch, store_head, store_info, swiperBg, menus, goodList, hotspot, tabNav, pages_foot, pictureCube, videos,
};
