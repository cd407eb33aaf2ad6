import { describe, expect, it } from 'vitest';
import type { ChatDraft } from '../types';
import { draftComponents, previewScale, showsStorePage } from './storePage';

const draft = (over: Partial<ChatDraft>): ChatDraft => ({ draft_id: '1', action: 'diy', summary: '', impact: '', status: 'pending', confirm_required: false, ...over } as ChatDraft);

describe('store-page panel', () => {
  it.each([
    { name: 'a 装修 expert', expert: '店铺装修师', d: null, want: true },
    { name: 'a diy draft', expert: '通用助手', d: draft({}), want: true },
    { name: 'an order draft', expert: '通用助手', d: draft({ action: 'order' }), want: false },
    { name: 'no expert', expert: undefined, d: null, want: false },
  ])('shows for $name: $want', ({ expert, d, want }) => {
    expect(showsStorePage(expert, d)).toBe(want);
  });

  it.each([
    { width: 200, want: 0.94 },
    { width: 1200, want: 0.94 },
  ])('scales a $width px panel by $want', ({ width, want }) => {
    expect(previewScale(width)).toBeCloseTo(want);
  });

  it('takes a draft page from a list or a stored-page record, filling defaults', () => {
    expect(draftComponents(draft({ diyValue: [{ name: 'guide' }, { x: 1 }] }))?.map((c) => c.name)).toEqual(['guide']);
    const [c] = draftComponents(draft({ diyValue: { value: { 0: { name: 'blankPage', heightConfig: { val: 20 } } } } }))!;
    expect(c.configObj).toMatchObject({ heightConfig: { val: 20 }, bgColor: { color: [{ item: '#f5f5f5' }] } });
    expect(draftComponents(draft({ action: 'order', diyValue: [] }))).toBeNull();
  });
});
