// 切换商户 / 门店: sites grouped by owner, then by carrier.
export type OwnerGroup = 'self' | 'agent' | 'partner';
export type CarrierGroup = 'mall' | 'web' | 'douyin' | 'wechat' | 'meituan' | 'other';

export interface GroupableSite {
  n: string;
  pz?: string;
  role?: string;
  owner?: string;
  gk?: string;
}

export const OWNER_TITLES: Record<OwnerGroup, string> = { self: '我的商户', agent: '代运营', partner: '协作商户' };
export const CARRIER_TITLES: Record<CarrierGroup, string> = {
  mall: '小程序商城', web: '网站 / H5', douyin: '抖音小店', wechat: '微信生态', meituan: '美团', other: '其它载体',
};
const OWNERS = Object.keys(OWNER_TITLES) as OwnerGroup[];
const CARRIERS = Object.keys(CARRIER_TITLES) as CarrierGroup[];
const has = (text: string, ...parts: string[]) => parts.some((p) => text.includes(p));

export function ownerGroup(s: GroupableSite): OwnerGroup {
  if (s.owner && (OWNERS as string[]).includes(s.owner)) return s.owner as OwnerGroup;
  const role = s.role ?? '';
  if (has(role, '代运营')) return 'agent';
  if (has(role, '协作', '合作')) return 'partner';
  return 'self';
}

export function carrierGroup(s: GroupableSite): CarrierGroup {
  if (s.gk && (CARRIERS as string[]).includes(s.gk)) return s.gk as CarrierGroup;
  const pz = s.pz ?? '';
  if (has(pz, '小程序', '商城')) return 'mall';
  if (has(pz, '网站', 'H5')) return 'web';
  if (has(pz, '抖')) return 'douyin';
  if (has(pz, '公众号', '微信', '企微', '服务号')) return 'wechat';
  if (has(pz, '美团')) return 'meituan';
  return 'other';
}

export function carrierLabel(pz: string): string {
  if (pz.includes('抖')) return '抖店';
  if (has(pz, '公众号', '服务号')) return '公众号';
  for (const l of ['小程序', '网站', '美团']) if (pz.includes(l)) return l;
  return pz;
}

export interface CarrierBlock<S> { key: CarrierGroup; title: string; items: Array<{ site: S; index: number }> }
export interface OwnerBlock<S> { key: OwnerGroup; title: string; count: number; carriers: CarrierBlock<S>[] }

function byCarrier<S extends GroupableSite>(items: Array<{ site: S; index: number }>): CarrierBlock<S>[] {
  return CARRIERS.map((key) => ({ key, title: CARRIER_TITLES[key], items: items.filter((x) => carrierGroup(x.site) === key) }))
    .filter((g) => g.items.length > 0);
}

/** Owner blocks when the sites span more than one owner group, else one block without a title. */
export function groupSites<S extends GroupableSite>(sites: S[]): { owners: boolean; blocks: OwnerBlock<S>[] } {
  const all = sites.map((site, index) => ({ site, index }));
  const blocks = OWNERS.map((key) => {
    const items = all.filter((x) => ownerGroup(x.site) === key);
    return { key, title: OWNER_TITLES[key], count: items.length, carriers: byCarrier(items) };
  }).filter((b) => b.count > 0);
  if (blocks.length > 1) return { owners: true, blocks };
  return { owners: false, blocks: [{ key: 'self', title: '', count: all.length, carriers: byCarrier(all) }] };
}
