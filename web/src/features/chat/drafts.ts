// Operation drafts the agent proposes: built from a `draft` event, described on
// the draft card, confirmed against the agent server.
import { withReason } from '../../core/toast';
import type { ChatDraft, ChatEvent } from './types';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export function draftFromEvent(e: ChatEvent): ChatDraft {
  const action = text(e.action) || 'order';
  return {
    draft_id: text(e.draft_id),
    action,
    summary: text(e.summary),
    impact: text(e.impact),
    confirm_required: action === 'diy' ? false : e.confirm_required === undefined ? true : e.confirm_required !== false,
    item_count: e.item_count,
    total_estimate: e.total_estimate,
    diyValue: e.value,
    status: 'pending',
  };
}

export function draftTitle(action: string): string {
  switch (action) {
    case 'purchase': return '采购建议单草稿';
    case 'order': return '开单草稿';
    case 'diy': return '店铺装修方案草稿';
    default: return 'AI 操作草稿';
  }
}

const counted = (a: string) => a === 'order' || a === 'purchase';

export interface DraftCardText {
  heading: string;
  body: string;
  impact: string;
  done: boolean;
}

/** What the draft card says in its current state. */
export function draftCardText(d: ChatDraft): DraftCardText {
  const title = draftTitle(d.action);
  if (d.status === 'confirmed') {
    const r = (d.result && typeof d.result === 'object' ? d.result : {}) as Record<string, unknown>;
    const body = counted(d.action)
      ? `单号 ${text(r.order_sn) || '—'} · 商品 ${text(d.item_count)} 项 · 金额 ¥${text(d.total_estimate)}`
      : d.summary || '已生成意向单，请在商户后台正式执行';
    return { heading: `✓ ${title}已创建`, body, impact: '', done: true };
  }
  const body = d.summary
    || (counted(d.action) ? `商品 ${text(d.item_count)} 项 · 预估金额 ¥${text(d.total_estimate)}` : '请确认以下操作意向');
  return { heading: `⚠️ ${title}（待确认）`, body, impact: d.impact, done: false };
}

/** The outcome of a confirmation reply: the result data, or the failure text ("确认失败：<the server's reason>"). */
export function confirmOutcome(reply: Record<string, unknown>): { ok: true; result: unknown } | { ok: false; message: string } {
  const failed = ('status' in reply && Number(reply.status) !== 200) || reply.ok === false;
  if (failed) return { ok: false, message: withReason('确认失败', typeof reply.message === 'string' ? reply.message : '') };
  return { ok: true, result: reply.data ?? reply.result };
}
