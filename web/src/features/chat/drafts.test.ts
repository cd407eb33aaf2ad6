import { describe, expect, it } from 'vitest';
import { confirmOutcome, draftCardText, draftFromEvent } from './drafts';

describe('drafts', () => {
  it.each([
    { name: 'defaults', ev: { type: 'draft', draft_id: 7 }, want: { draft_id: '7', action: 'order', summary: '', impact: '', confirm_required: true, status: 'pending' } },
    { name: 'explicit no confirm', ev: { type: 'draft', draft_id: 'a', action: 'purchase', confirm_required: false }, want: { action: 'purchase', confirm_required: false } },
    { name: 'diy never asks', ev: { type: 'draft', draft_id: 1, action: 'diy', confirm_required: true, value: { x: 1 } }, want: { confirm_required: false, diyValue: { x: 1 } } },
  ])('from event: $name', ({ ev, want }) => {
    expect(draftFromEvent(ev)).toMatchObject(want);
  });

  const base = draftFromEvent({ draft_id: 1, item_count: 2, total_estimate: 59.8 });
  it.each([
    { name: 'pending order counts', d: base, want: { heading: '⚠️ 开单草稿（待确认）', body: '商品 2 项 · 预估金额 ¥59.8' } },
    { name: 'pending summary first', d: { ...base, summary: '两件', impact: '库存 -2' }, want: { body: '两件', impact: '库存 -2' } },
    { name: 'pending other action', d: { ...base, action: 'sync' }, want: { heading: '⚠️ AI 操作草稿（待确认）', body: '请确认以下操作意向' } },
    { name: 'confirmed order', d: { ...base, status: 'confirmed' as const, result: { order_sn: 'SO-1' } }, want: { heading: '✓ 开单草稿已创建', body: '单号 SO-1 · 商品 2 项 · 金额 ¥59.8' } },
    { name: 'confirmed order without number', d: { ...base, action: 'purchase', status: 'confirmed' as const }, want: { heading: '✓ 采购建议单草稿已创建', body: '单号 — · 商品 2 项 · 金额 ¥59.8' } },
    { name: 'confirmed other', d: { ...base, action: 'diy', status: 'confirmed' as const }, want: { heading: '✓ 店铺装修方案草稿已创建', body: '已生成意向单，请在商户后台正式执行' } },
  ])('card: $name', ({ d, want }) => {
    expect(draftCardText(d)).toMatchObject(want);
  });

  it.each([
    { name: 'ok with data', reply: { status: 200, ok: true, data: { order_sn: 'X' } }, want: { ok: true, result: { order_sn: 'X' } } },
    { name: 'ok with result', reply: { ok: true, result: 5 }, want: { ok: true, result: 5 } },
    { name: 'bad status', reply: { status: 400, message: '库存不足' }, want: { ok: false, message: '确认失败：库存不足' } },
    { name: 'ok false without text', reply: { status: 200, ok: false }, want: { ok: false, message: '确认失败' } },
  ])('confirm reply: $name', ({ reply, want }) => {
    expect(confirmOutcome(reply)).toEqual(want);
  });
});
