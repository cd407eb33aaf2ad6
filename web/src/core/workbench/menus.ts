// Store menus: the built-in menus by store kind, the one parser of the server's
// store menu into MenuGroup records with the loader over it, and the lookups the
// workbench and the back office need on them.

export interface MenuItem {
  n: string;
  i?: string;
  ai?: boolean;
  id?: number | string;
  route?: string;
  sub?: MenuItem[];
}

export interface MenuGroup {
  g: string;
  k: string;
  it: MenuItem[];
}

// Compact form of a built-in menu: one line per group, "title [icon]: items";
// items are separated by ";", an item is "name {icon} (sub, sub)" with "~AI"
// after a name marking the `ai` flag.
function parseMenu(spec: string): MenuGroup[] {
  return spec
    .trim()
    .split('\n')
    .map((line) => {
      const m = /^(.+?) \[(.+?)\]: (.*)$/.exec(line.trim());
      if (!m) throw new Error(`bad menu line: ${line}`);
      const items = m[3].split(';').map((raw): MenuItem => {
        const im = /^(.+?)(~AI)?(?: \{(.+?)\})?(?: \((.+)\))?$/.exec(raw.trim())!;
        const item: MenuItem = { n: im[1] };
        if (im[2]) item.ai = true;
        if (im[3]) item.i = im[3];
        if (im[4]) item.sub = im[4].split(',').map((s) => ({ n: s.trim() }));
        return item;
      });
      return { g: m[1], k: m[2], it: items };
    });
}

export const defaultStoreMenu: MenuGroup[] = parseMenu(`
经营 [icontongji]: 工作台; 经营看板; 报表中心~AI
交易 [iconjiaoyijine]: 商品 {iconshangpinliebiao} (商品列表, 分类管理, 商品评价, 批量操作); 订单 {icondingdan} (订单列表, 退款售后, 配送与自提)
优惠券 [iconyouhuiquan]: 优惠券列表; 领取记录; 发送记录
直播 [iconzhibo]: 直播间管理; 直播商品管理; 直播助手
秒杀 [iconmiaosha]: 秒杀活动; 秒杀商品
预售 [iconyushou]: 预售
助力 [iconzhuli]: 助力商品; 助力活动
拼团 [iconpintuan]: 拼团商品列表; 拼团活动列表
积分 [iconjifen]: 积分订单; 积分商品; 积分分类; 积分配置; 积分日志
专场列表 [iconzhuanchang]: 专场列表
优惠套餐 [icontaocan]: 优惠套餐
逛逛社区 [icongonggao]: 逛逛社区
财务 [iconcaiwuguanli]: 资金流水; 发票管理; 转账记录; 收款方式; 账单管理; 分账管理; 申请分账商户
标签管理 [🏷️]: 手动标签; 自动标签
用户管理 [👥]: 用户管理; 搜索记录
店员管理 [🧑💼]: 店员列表; 自动回复; 店员配置
配送人员 [🛵]: 配送员管理; 配送统计
服务人员 [🛎️]: 服务人员; 服务统计
内容装修 [🎨]: 装修; 素材管理; 系统表单; 商品分类
店铺设置 [🏪]: 店铺信息; 店铺配置; 配置管理; 开放账户
消息 [📢]: 公告
会员 [💎]: 付费会员
打印 [🖨️]: 打印配置; 小票打印
一号通 [🔗]: 一号通; 自有一号通; 平台一号通
快递配送 [🚚]: 快递配送; 运费模板; 物流公司
权限管理 [🔐]: 权限管理; 身份管理; 管理员管理; 操作日志
同城配送 [🛵]: 同城配送; 配送门店; 配送记录; 配送设置
分销 [🤝]: 分销员列表; 分销订单; 分销配置; 分销等级; 分销特权; 分销海报; 分销礼包; 佣金流水; 佣金说明; 分销说明
客户 [iconyonghuguanli1]: 客户 {iconyonghuming} (用户列表, 用户标签, 会员卡, 私域 AI); 客服 {iconkefu} (在线客服, 智能客服)
资产 [🏦]: 财务 {iconicon_cash} (财务账单, 对账, 资金流水, 收款方式); 门店 {iconmendian} (门店列表, 门店库存, 员工与业绩)
连接 [iconicon_Link]: 平台连接~AI {iconicon_Link}; 部署与品牌~AI {🚀}; 内容与装修 {iconbrush}
系统 [iconxitongshezhi1]: 设置
`);

const platformStoreMenu = parseMenu(`
经营 [icontongji]: 店铺日报; 流量分析~AI
交易 [iconjiaoyijine]: 商品 {iconshangpinliebiao} (在售商品, 商品审核, 类目属性, 评价管理); 订单 {icondingdan} (订单列表, 发货管理, 退款售后, 售后判责); 营销 {iconyingxiaozhongxin} (优惠券, 限时秒杀, 直播带货)
客户 [iconyonghuguanli1]: 粉丝与会员 {iconyonghuming} (粉丝列表, 会员权益)
资产 [🏦]: 结算 {iconicon_cash} (货款结算, 保证金, 发票)
`);

const officialAccountMenu = parseMenu(`
经营 [icontongji]: 数据统计; 粉丝画像~AI
内容 [iconbrush]: 图文素材 {iconwenzhangliebiao} (素材库, 群发记录, 自动回复); 菜单与页面 {iconh5} (自定义菜单, 微页面, 页面跳转)
客户 [iconyonghuguanli1]: 粉丝管理 {iconyonghuming} (粉丝列表, 用户标签)
系统 [iconxitongshezhi1]: 公众号设置; 授权管理
`);

const websiteMenu = parseMenu(`
经营 [icontongji]: 访问统计; 转化分析~AI
内容 [iconbrush]: 页面管理 {iconh5} (首页, 栏目页, 详情页); 文章资讯 {iconwenzhangliebiao} (文章列表, 分类)
交易 [iconjiaoyijine]: 商品 {iconshangpinliebiao} (商品列表, 分类管理); 订单 {icondingdan} (订单列表, 退款售后)
系统 [iconxitongshezhi1]: 域名与备案; 网站设置
`);

/** The built-in menu for a store of this kind. */
export function storeKindMenu(site: { pz?: string } | null | undefined): MenuGroup[] {
  if (!site) return defaultStoreMenu;
  const kind = site.pz ?? '';
  if (kind === '抖店' || kind === '美团' || kind.includes('跨境')) return platformStoreMenu;
  if (kind === '微信公众号') return officialAccountMenu;
  if (kind === '我的网站') return websiteMenu;
  return defaultStoreMenu;
}

type RawNode = Record<string, unknown>;

const isNode = (v: unknown): v is RawNode => typeof v === 'object' && v !== null && !Array.isArray(v);
const present = (v: unknown) => v !== undefined && v !== null && v !== '';

// An entry: title (else n), icon, id, route from path; its own children one level deep only.
function mapNode(node: RawNode, depth: number): MenuItem {
  const item: MenuItem = { n: String(node.title ?? node.n ?? ''), i: String(node.icon ?? '') };
  // An empty id or path is none: two entries without either would otherwise be the same entry.
  if (present(node.id)) item.id = node.id as number | string;
  if (present(node.path)) item.route = String(node.path);
  const kids = Array.isArray(node.children) ? node.children.filter(isNode) : [];
  if (depth === 0 && kids.length > 0) item.sub = kids.map((k) => mapNode(k, 1));
  return item;
}

/** The store-menu reply as MenuGroup records; throws "empty menu" for anything but a non-empty list. */
export function mapStoreMenu(reply: unknown): MenuGroup[] {
  const data = isNode(reply) && 'data' in reply ? reply.data : reply;
  if (!Array.isArray(data) || data.length === 0) throw new Error('empty menu');
  return data.filter(isNode).map((g) => ({
    g: String(g.title ?? g.g ?? '') || '菜单',
    k: String(g.icon ?? ''),
    it: Array.isArray(g.children) ? g.children.filter(isNode).map((c) => mapNode(c, 0)) : [],
  }));
}

/**
 * The menu of a store: the server's (`fetchMenu` with its mer_id), where a group
 * without entries gets one entry made of itself; the built-in menu of its kind
 * without a mer_id, for an empty menu and on any failure. Never fails.
 */
export async function loadStoreMenu(
  site: { mer_id?: number; pz?: string } | null | undefined,
  fetchMenu: (merId: number) => Promise<unknown>,
): Promise<MenuGroup[]> {
  if (!site?.mer_id) return storeKindMenu(site);
  try {
    const menu = mapStoreMenu(await fetchMenu(site.mer_id));
    if (menu.length === 0) return storeKindMenu(site);
    return menu.map((g) => (g.it.length > 0 ? g : { ...g, it: [{ n: g.g, i: g.k }] }));
  } catch {
    return storeKindMenu(site);
  }
}

/** The first entry (or, for entries with sub-entries, sub-entry) titled exactly `title`. */
export function findMenuItem(menu: MenuGroup[], title: string): MenuItem | undefined {
  for (const g of menu) {
    for (const it of g.it) {
      if (it.sub && it.sub.length > 0) {
        const s = it.sub.find((x) => x.n === title);
        if (s) return s;
      } else if (it.n === title) return it;
    }
  }
  return undefined;
}

export function sameMenuItem(a: MenuItem | null | undefined, b: MenuItem | null | undefined): boolean {
  if (!a || !b) return !a && !b;
  if (a.id !== undefined && b.id !== undefined) return a.id === b.id;
  if (a.route !== undefined && b.route !== undefined) return a.route === b.route;
  return a.n === b.n;
}

/** The leaf entries of a group: the sub-entries of entries that have them, else the entries. */
export function leafItems(group: MenuGroup | undefined): MenuItem[] {
  if (!group) return [];
  return group.it.flatMap((it) => (it.sub && it.sub.length > 0 ? it.sub : [it]));
}

/** The first leaf of a group. */
export const firstLeaf = (group: MenuGroup | undefined): MenuItem | undefined => leafItems(group)[0];

/** The first group holding `item` as entry or sub-entry, else the first group. */
export function groupOf(menu: MenuGroup[], item: MenuItem | null | undefined): MenuGroup | undefined {
  if (item) {
    const g = menu.find((grp) => grp.it.some((it) => sameMenuItem(it, item) || (it.sub ?? []).some((s) => sameMenuItem(s, item))));
    if (g) return g;
  }
  return menu[0];
}
