import { describe, expect, it } from 'vitest';
import type { Site } from '../../../core/stores/siteStore';
import { addFiles, chipRow, enterPicks, freeName, shotChip, storeTag, toggleChip, triggerAtEnd, type ContextChip } from './logic';

describe('composer rules', () => {
  it.each([
    { name: 'an @ at the end opens the experts', text: '找一下@', want: '@' },
    { name: 'a slash at the end opens the plug-ins', text: '/', want: '/' },
    { name: 'a hash at the end opens the knowledge spaces', text: '资料#', want: '#' },
    { name: 'a question mark at the end opens the stores', text: '怎么样?', want: '?' },
    { name: 'an @ in the middle opens nothing', text: '@运营 你好', want: null },
    { name: 'a full-width question mark is no trigger', text: '怎么样？', want: null },
    { name: 'empty text opens nothing', text: '', want: null },
  ])('$name', ({ text, want }) => expect(triggerAtEnd(text)).toBe(want));

  it.each([
    { name: 'a question ending in ? is sent, not picked', text: '今天经营怎么样?', t: '?' as const, navigated: false, want: false },
    { name: 'a lone trigger picks', text: '?', t: '?' as const, navigated: false, want: true },
    { name: 'a trigger after a space picks', text: '帮我 @', t: '@' as const, navigated: false, want: true },
    { name: 'moving the highlight makes Enter pick', text: '今天怎么样?', t: '?' as const, navigated: true, want: true },
  ])('$name', ({ text, t, navigated, want }) => expect(enterPicks(text, t, navigated)).toBe(want));

  const a: ContextChip = { kind: 'plugin', key: '海报', label: '海报' };
  it.each([
    { name: 'a new chip is added', chips: [] as ContextChip[], c: a, want: [a] },
    { name: 'the same kind and key removes it', chips: [a], c: { ...a, label: 'other' }, want: [] },
    { name: 'the same key of another kind is another chip', chips: [a], c: { ...a, kind: 'kb' as const }, want: [a, { ...a, kind: 'kb' }] },
  ])('$name', ({ chips, c, want }) => expect(toggleChip(chips, c)).toEqual(want));

  it('files are keyed by name and size; duplicates are skipped and images counted', () => {
    const first = addFiles([], [{ name: 'a.png', size: 3, type: 'image/png' }, { name: 'b.pdf', size: 9, type: 'application/pdf' }]);
    expect(first.notice).toBe('已添加 2 个附件（含 1 张图片）：a.png、b.pdf');
    const again = addFiles(first.chips, [{ name: 'a.png', size: 3, type: 'image/png' }, { name: 'a.png', size: 4, type: 'image/png' }]);
    expect(again.chips.map((c) => c.key)).toEqual(['a.png@3', 'b.pdf@9', 'a.png@4']);
    expect(addFiles(again.chips, [{ name: 'b.pdf', size: 9, type: '' }]).notice).toBe('');
  });

  it('a screenshot chip carries the time in its key and label', () => {
    const at = new Date(2026, 0, 2, 9, 5, 7);
    expect(shotChip(at)).toEqual({ kind: 'file', key: `shot@${at.getTime()}`, label: '截图_090507.png' });
  });

  it('the chosen expert leads the chip row once', () => {
    const dup: ContextChip = { kind: 'expert', key: '运营', label: '运营' };
    expect(chipRow('运营', [dup, a]).map((c) => c.label)).toEqual(['运营', '海报']);
    expect(chipRow(null, [a])).toEqual([a]);
  });

  const site = (p: Partial<Site>): Site => ({ mer_id: 1, n: 's', pz: '', i: '', bg: '', logo: '', owner: 'self', ...p });
  it.each([
    { name: 'a rejected opening', s: site({ pendingOpen: true, intentionStatus: -1, mer_id: 0 }), want: '已驳回' },
    { name: 'an opening under review', s: site({ pendingOpen: true, intentionStatus: 0, mer_id: 0 }), want: '审核中' },
    { name: 'another opening', s: site({ pendingOpen: true, intentionStatus: 3, mer_id: 0 }), want: '待完善' },
    { name: 'an opened store under review', s: site({ storeStage: 'reviewing' }), want: '审核中' },
    { name: 'an opened store', s: site({ storeStage: 'done' }), want: '营业中' },
  ])('$name', ({ s, want }) => expect(storeTag(s)).toBe(want));

  it.each([
    { name: 'a free name stays', taken: ['b'], want: 'a' },
    { name: 'a taken name gets 2', taken: ['a'], want: 'a 2' },
    { name: 'then 3', taken: ['a', 'a 2'], want: 'a 3' },
  ])('$name', ({ taken, want }) => expect(freeName('a', taken)).toBe(want));
});
