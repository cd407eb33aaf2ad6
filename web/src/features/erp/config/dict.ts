// The business dictionaries the configuration maintains, by group, and the
// order their items show in (sort, then id).
type Rec = Record<string, unknown>;

export interface DictType { type: string; group: string; label: string; desc: string }

export const DICT_TYPES: readonly DictType[] = [
  { type: 'warehouse_type', group: 'inventory', label: '仓库设置', desc: '用于库存模块仓库档案的类型划分，如总仓、分仓、门店仓。' },
  { type: 'supplier_category', group: 'purchase', label: '供应商分类', desc: '用于采购模块「供应商」档案的分类下拉，如生鲜、粮油、包装。' },
  { type: 'supplier_level', group: 'purchase', label: '供应商等级', desc: '用于供应商档案的等级划分，如 A级 / B级 / C级。' },
  { type: 'settlement', group: 'purchase', label: '结算方式', desc: '用于采购模块「供应商」档案的结算约定，如现结、月结30天。' },
  { type: 'channel', group: 'channel', label: '渠道', desc: '用于渠道模块各页面的平台 / 渠道下拉，如抖音、小红书。' },
  { type: 'customer_term', group: 'finance', label: '客户账期', desc: '用于财务「客户」档案的账期设置，如月结30天 / 60天。' },
  { type: 'after_reason', group: 'finance', label: '售后原因', desc: '用于财务「售后管理」的退货 / 换货原因下拉。' },
  { type: 'after_type', group: 'finance', label: '售后类型', desc: '用于售后管理的类型划分，如退货、换货、维修。' },
  { type: 'customer_type', group: 'finance', label: '客户类型', desc: '用于客户档案的类型划分，如商超、团长、经销商。' },
  { type: 'customer_level', group: 'finance', label: '客户等级', desc: '用于客户档案的等级划分，如普通 / 银卡 / 金卡。' },
  { type: 'invoice_type', group: 'finance', label: '发票类型', desc: '用于财务发票登记，如采购进项、销售销项。' },
];

/** Tabs of other modules' configuration pages shown after a group's dictionaries. */
export const EXTRA_TABS: Record<string, Array<{ key: string; label: string }>> = {
  inventory: [{ key: 'location', label: '库位管理' }, { key: 'pda', label: '移动端/PDA' }],
  channel: [{ key: 'price', label: '渠道价格策略' }, { key: 'tpl', label: '渠道模板' }],
};

export interface DictItem { id: number; type: string; name: string; code: string; sort: number; status: number; remark: string }

export function itemsOf(list: readonly Rec[], type: string): DictItem[] {
  return list
    .filter((x) => String(x.type) === type)
    .map((x) => ({ id: Number(x.id) || 0, type, name: String(x.name ?? ''), code: String(x.code ?? ''), sort: Number(x.sort) || 0, status: Number(x.status) === 1 ? 1 : 0, remark: String(x.remark ?? '') }))
    .sort((a, b) => a.sort - b.sort || a.id - b.id);
}
