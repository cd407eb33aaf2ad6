// The finance pages' small rules: the customer's checks and tags, the after-sales
// and reverse-logistics states with the actions each offers.
type Rec = Record<string, unknown>;

/** The customer dialog's first failing check: a UID above 0, then a name. */
export function customerCheck(v: Rec): string | null {
  if (!(Number(v.uid) > 0)) return '请填写客户 UID';
  if (!String(v.name ?? '').trim()) return '请填写客户名称';
  return null;
}

/** Tags as a list: a text split at ASCII or full-width commas, else `tags_arr`, else none. */
export function tagsOf(v: Rec): string[] {
  if (typeof v.tags === 'string') return v.tags.split(/[,，]/).map((t) => t.trim()).filter(Boolean);
  if (Array.isArray(v.tags_arr)) return v.tags_arr.map(String).filter(Boolean);
  return [];
}

export const AFTER_STATES = [
  { label: '待处理', tone: 'off' }, { label: '退货待入库', tone: 'warn' }, { label: '退款中', tone: 'warn' }, { label: '已完成', tone: 'ok' },
];

export type AfterAction = 'deal' | 'in' | 'refund' | 'view';

/** The action an after-sales document offers beside "删除": 处理, 确认入库, 确认退款 or 查看. */
export function afterAction(status: unknown): { kind: AfterAction; text: string } {
  switch (Number(status) || 0) {
    case 0: return { kind: 'deal', text: '处理' };
    case 1: return { kind: 'in', text: '确认入库' };
    case 2: return { kind: 'refund', text: '确认退款' };
    default: return { kind: 'view', text: '查看' };
  }
}

export const REVERSE_STATES = [{ label: '待上架', tone: 'off' }, { label: '质检中', tone: 'warn' }, { label: '处理中', tone: 'off' }, { label: '已完成', tone: 'ok' }];
export const QC_RESULTS = ['供应商退', '次品报废', '良品上架'] as const;

export function reverseAction(status: unknown): { kind: 'qc' | 'follow' | 'view'; text: string } {
  const s = Number(status) || 0;
  if (s <= 1) return { kind: 'qc', text: '质检' };
  if (s === 2) return { kind: 'follow', text: '跟进' };
  return { kind: 'view', text: '查看' };
}
