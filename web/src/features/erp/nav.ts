// The ERP's navigation: eight groups with their module tabs, and the frame's
// state changes (entering a group, opening the configuration, the category
// jump). Plain data and functions; ErpFrame renders them.
export interface Module { key: string; label: string }
export interface Group { key: string; label: string; modules: Module[]; overview: boolean }

const m = (key: string, label: string): Module => ({ key, label });

export const GROUPS: readonly Group[] = [
  { key: 'overview', label: '概览', modules: [], overview: false },
  { key: 'goods', label: '商品', overview: true, modules: [m('list', '商品列表'), m('prodtpl', '商品模板'), m('combo', '组合装商品'), m('barcode', '条码管理')] },
  { key: 'sales', label: '销售', overview: false, modules: [] },
  { key: 'inventory', label: '库存', overview: false, modules: [m('stock', '库存总览'), m('qty', '库存查询'), m('log', '出入库流水'), m('check', '库存盘点单'), m('sn', '序列号/SN')] },
  { key: 'purchase', label: '采购', overview: true, modules: [m('po', '采购订单'), m('sup', '供应商'), m('pret', '采购退货')] },
  { key: 'channel', label: '渠道', overview: true, modules: [m('recon', '渠道对账'), m('mapping', '商品映射'), m('promo', '促销引擎'), m('review', '平台评价'), m('metric', '渠道指标')] },
  { key: 'finance', label: '财务', overview: true, modules: [m('fin', '财务'), m('cust', '客户'), m('after', '售后管理'), m('cost', '存货核算'), m('reverse', '逆向物流')] },
  { key: 'reports', label: '报表', overview: true, modules: [m('report', '报表中心'), m('alert', '预警中心'), m('ai', 'AI 能力')] },
];

export const OVERVIEW_KEY = '__overview';
export const CONFIG_KEY = '__config';

/** The group of a key; any other key means the ERP home. */
export function groupOf(key: string | undefined): Group {
  return GROUPS.find((g) => g.key === key) ?? GROUPS[0];
}

export type Aux = null | { kind: 'netdisk'; cat: string } | { kind: 'spread' };
export type SubTab = 'cat' | 'price' | 'tpl' | null;

export interface FrameState {
  group: string;
  module: string;
  aux: Aux;
  subTab: SubTab;
  docHint: 'retail' | null;
  jump: { name: string; seq: number } | null;
}

/** Entering a group: no auxiliary page, no hints, the overview (or the first module). */
export function enterGroup(s: FrameState, key: string): FrameState {
  const g = groupOf(key);
  return { ...s, group: g.key, aux: null, subTab: null, docHint: null, module: g.overview ? OVERVIEW_KEY : g.modules[0]?.key ?? OVERVIEW_KEY };
}

/** The module shown: the selected one when it belongs to the group, else the first module. */
export function shownModule(s: FrameState): string {
  const g = groupOf(s.group);
  if (s.module === CONFIG_KEY || (s.module === OVERVIEW_KEY && g.overview)) return s.module;
  return g.modules.some((x) => x.key === s.module) ? s.module : g.modules[0]?.key ?? OVERVIEW_KEY;
}

export function initialFrame(tab: string | undefined, shared: boolean): FrameState {
  const blank: FrameState = { group: 'overview', module: OVERVIEW_KEY, aux: null, subTab: null, docHint: null, jump: null };
  if (shared) return { ...enterGroup(blank, 'reports'), module: 'report' };
  return enterGroup(blank, tab ?? 'overview');
}
