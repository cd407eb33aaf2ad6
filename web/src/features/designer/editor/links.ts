// The link choices of LinkPicker: fixed storefront pages, and entries made from
// the store's products, categories and designer pages.
import { isRecord } from '../../../core/json';

export interface LinkEntry {
  name: string;
  url: string;
  pic?: string;
  price?: string;
  depth?: number;
}

type Rec = Record<string, unknown>;

export const FIXED_LINKS: readonly LinkEntry[] = [
  { name: '首页', url: '/pages/index/index' },
  { name: '商品分类', url: '/pages/store/list/index' },
  { name: '购物车', url: '/pages/order_addcart/order_addcart' },
  { name: '我的', url: '/pages/store/home/my' },
  { name: '搜索', url: '/pages/goods_search/index' },
  { name: '领券中心', url: '/pages/coupon/index' },
  { name: '会员中心', url: '/pages/users/merchant_member_center/index' },
  { name: '积分商城', url: '/pages/points_mall/index' },
];

/** A reply read as a list: itself, its `list` or its `data`. */
export function listOf(reply: unknown): Rec[] {
  const pick = Array.isArray(reply) ? reply : isRecord(reply) ? (Array.isArray(reply.list) ? reply.list : Array.isArray(reply.data) ? reply.data : isRecord(reply.data) && Array.isArray(reply.data.list) ? reply.data.list : []) : [];
  return pick.filter(isRecord);
}

export const productLinks = (reply: unknown): LinkEntry[] =>
  listOf(reply).map((p) => ({ name: String(p.store_name ?? ''), url: `/pages/goods_details/index?id=${String(p.product_id ?? '')}`, pic: typeof p.image === 'string' ? p.image : '', price: `¥${String(p.price ?? '')}` }));

export function categoryLinks(reply: unknown): LinkEntry[] {
  const out: LinkEntry[] = [];
  const walk = (nodes: Rec[], depth: number) => {
    for (const c of nodes) {
      const name = String(c.cate_name ?? c.name ?? '');
      out.push({ name, url: `/pages/store/list/index?id=${String(c.store_category_id ?? c.id ?? '')}&title=${encodeURIComponent(name)}`, depth });
      if (Array.isArray(c.children)) walk(c.children.filter(isRecord), depth + 1);
    }
  };
  walk(listOf(reply), 0);
  return out;
}

export const pageLinks = (reply: unknown): LinkEntry[] =>
  listOf(reply).map((p) => ({ name: String(p.name ?? p.title ?? ''), url: `/pages/small_page/index?id=${String(p.id ?? '')}` }));

export const matches = (e: LinkEntry, q: string) => !q || e.name.toLowerCase().includes(q.toLowerCase());
