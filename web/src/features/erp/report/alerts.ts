// The alert centre's rules: level labels and tones, the "全部已读" step.
type Rec = Record<string, unknown>;

export const ALERT_TYPES = [{ value: 'stock', label: '库存' }, { value: 'receivable', label: '应收' }, { value: 'purchase', label: '待入库' }, { value: 'channel', label: '渠道异常' }];

export function levelOf(level: unknown): { label: string; tone: string } {
  if (level === 'urgent') return { label: '紧急', tone: 'danger' };
  if (level === 'warning') return { label: '警告', tone: 'info' };
  return { label: '提示', tone: 'off' };
}

/** The keys "全部已读" marks, or the warning when there is nothing to mark. */
export function readAllStep(list: readonly Rec[]): { keys: string[] } | { warn: string } {
  const keys = list.map((a) => String(a.key ?? '')).filter(Boolean);
  return keys.length ? { keys } : { warn: '暂无预警项' };
}

export function readAllText(reply: Rec, sent: number): string {
  if (reply.message) return String(reply.message);
  const n = reply.updated === undefined ? sent : Number(reply.updated) || 0;
  return `已标记 ${n} 条为已读`;
}
