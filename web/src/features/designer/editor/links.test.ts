import { describe, expect, it } from 'vitest';
import { categoryLinks, matches, pageLinks, productLinks } from './links';

describe('link entries', () => {
  it.each([
    { name: 'a product', got: () => productLinks({ list: [{ store_name: '小米粥', product_id: 11, price: '12.00', image: 'p.png' }] }), want: [{ name: '小米粥', url: '/pages/goods_details/index?id=11', pic: 'p.png', price: '¥12.00' }] },
    { name: 'categories depth first with encoded names', got: () => categoryLinks([{ store_category_id: 1, cate_name: '粥 & 面', children: [{ id: 2, name: '小米粥' }] }, { id: 3, cate_name: '饮品' }]), want: [
      { name: '粥 & 面', url: '/pages/store/list/index?id=1&title=%E7%B2%A5%20%26%20%E9%9D%A2', depth: 0 },
      { name: '小米粥', url: '/pages/store/list/index?id=2&title=%E5%B0%8F%E7%B1%B3%E7%B2%A5', depth: 1 },
      { name: '饮品', url: '/pages/store/list/index?id=3&title=%E9%A5%AE%E5%93%81', depth: 0 },
    ] },
    { name: 'designer pages from data', got: () => pageLinks({ data: [{ id: 2, title: '活动' }] }), want: [{ name: '活动', url: '/pages/small_page/index?id=2' }] },
  ])('$name', ({ got, want }) => {
    expect(got()).toEqual(want);
  });

  it('searches case-insensitively by part of the name', () => {
    expect(matches({ name: 'VIP 会员', url: '' }, 'vip')).toBe(true);
    expect(matches({ name: '首页', url: '' }, '我的')).toBe(false);
  });
});
