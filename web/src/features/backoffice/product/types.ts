// The product types and the value tables the product pages show and send.
import type { Option } from '../../../list/definePage';

export interface ProductType {
  value: number;
  label: string;
  sub: string;
  tip: string;
}

export const PRODUCT_TYPES: readonly ProductType[] = [
  { value: 0, label: '普通商品', sub: '物流发货', tip: '适用于百货类实物商品，支持快递发货、门店自提、同城配送。' },
  { value: 1, label: '虚拟商品', sub: '虚拟发货', tip: '适用于无需实物交付的虚拟类商品，无需物流发货。' },
  { value: 2, label: '云盘商品', sub: '统一链接自动发货', tip: '适用于网盘文件、数字资源售卖，支持云盘链接形式发货。' },
  { value: 3, label: '卡密商品', sub: '不同卡密自动发货', tip: '适用于点卡、充值券、兑换码类商品，支持卡号 + 密码形式发货。' },
  { value: 4, label: '预约商品', sub: '上门/到店服务', tip: '适用于家政、生活服务类商品，支持上门服务或到店服务。' },
  { value: 5, label: '年/次卡商品', sub: '有效期内多次核销', tip: '适用于按次核销或有效期内不限次使用的卡类商品，支持到店核销。' },
  { value: 6, label: '球馆场地', sub: '场地时段预约', tip: '适用于球馆、运动场馆类商品，支持按场地+时段预约，到店核销。' },
  { value: 7, label: '租赁商品', sub: '押金+租期', tip: '适用于设备/器材租赁，支持押金实扣+按天/时计费，归还核销后退押金。' },
  { value: 8, label: '经销批发', sub: '起批量+阶梯价', tip: '适用于经销商/批发客户，支持设置起批量与阶梯批发价（按购买数量自动取价），并支持授信赊销挂账。' },
];

export const typeOf = (v: unknown): ProductType | undefined => PRODUCT_TYPES.find((t) => String(t.value) === String(v));

export const US_STATUS: Record<string, string> = { '1': '上架显示', '0': '下架', '-1': '平台关闭' };
export const DELIVERY_WAYS: Option[] = [{ label: '到店自提', value: 1 }, { label: '快递配送', value: 2 }, { label: '同城配送', value: 3 }];
/** The delivery way names of the detail drawer. */
export const DELIVERY_NAMES: Record<string, string> = { '1': '到店自提', '2': '快递', '3': '同城配送' };
export const SHELF_MODES: Option[] = [{ label: '立即上架', value: 1 }, { label: '定时上架', value: 2 }, { label: '放入仓库', value: 0 }];
export const PAY_LIMITS: Option[] = [{ label: '不限购', value: 0 }, { label: '单次限购', value: 1 }, { label: '长期限购', value: 2 }];

/** The editor's tabs of a product type, in order. */
export type TabKey = 'info' | 'spec' | 'content' | 'reserve' | 'rent' | 'market' | 'params' | 'other' | 'booking';

export function tabsFor(type: number): Array<{ key: TabKey; label: string }> {
  return [
    { key: 'info', label: '商品信息' },
    { key: 'spec', label: type === 6 ? '球馆设置' : '规格设置' },
    { key: 'content', label: '商品详情' },
    ...(type === 4 ? [{ key: 'reserve' as const, label: '预约设置' }] : []),
    ...(type === 7 ? [{ key: 'rent' as const, label: '租赁设置' }] : []),
    { key: 'market', label: '营销设置' },
    { key: 'params', label: '商品参数' },
    { key: 'other', label: '其他设置' },
    ...(type === 6 ? [{ key: 'booking' as const, label: '预定概览' }] : []),
  ];
}
