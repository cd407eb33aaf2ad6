import { describe, expect, it } from 'vitest';
import { statusLine } from './chatRun';
import { fromHistoryEntries, HistoryPoster, restoredAvatar, toHistoryEntries, type HistoryEntry } from './history';
import type { ChatMessage } from './types';

const ctx = () => {
  let n = 0;
  return { logo: 'LOGO', newId: () => `m${++n}`, expertIcon: (name: string) => (name === '运营专家' ? 'https://x.cn/op.png' : name === '客服专家' ? '客' : undefined) };
};

describe('saved history', () => {
  it('status lines are saved empty and skipped on restore', () => {
    const ms: ChatMessage[] = [
      { id: 'm1', role: 'user', name: '我', avatar: '我', bubble: 'a &lt; b', files: [] },
      { id: 'm2', role: 'ai', name: '衡岫助手', avatar: 'LOGO', bubble: statusLine('查询中'), files: [{ name: 'f', url: '/v1/x' }] },
    ];
    const saved = toHistoryEntries(ms);
    expect(saved).toEqual([
      { role: 'user', name: '我', bubble: 'a &lt; b', avatar: '我', draft: null },
      { role: 'ai', name: '衡岫助手', bubble: '', avatar: 'LOGO', draft: null },
    ]);
    expect(fromHistoryEntries([...saved, { role: 'ai', bubble: statusLine('x') }, { role: 'system', bubble: 'x' }], ctx()).map((m) => m.bubble)).toEqual(['a &lt; b']);
  });

  it.each([
    { name: 'assistant gets the logo', role: 'ai', who: '衡岫助手', avatar: 'https://x.cn/a.png', want: 'LOGO' },
    { name: 'unnamed agent gets the logo', role: 'ai', who: '', avatar: '', want: 'LOGO' },
    { name: 'absolute URL stays', role: 'ai', who: '专家', avatar: 'https://x.cn/a.png', want: 'https://x.cn/a.png' },
    { name: 'data URL stays', role: 'user', who: '我', avatar: 'data:image/png;base64,xx', want: 'data:image/png;base64,xx' },
    { name: 'server path stays', role: 'ai', who: '专家', avatar: '/uploads/a.png', want: '/uploads/a.png' },
    { name: 'bundle asset becomes the logo', role: 'ai', who: '专家', avatar: '/assets/logo-1a2b.png', want: 'LOGO' },
    { name: 'one character: the expert icon URL', role: 'ai', who: '运营专家', avatar: '运', want: 'https://x.cn/op.png' },
    { name: 'one character: icon not a URL', role: 'ai', who: '客服专家', avatar: '', want: '客' },
    { name: 'other text cut to one character', role: 'ai', who: '专家', avatar: 'javascript:alert(1)', want: 'j' },
  ])('avatar: $name', ({ role, who, avatar, want }) => {
    expect(restoredAvatar(role, who, avatar, ctx())).toBe(want);
  });

  it('names default by role and drafts come back', () => {
    const ms = fromHistoryEntries([{ role: 'user', bubble: 'q' }, { role: 'ai', bubble: 'x', draft: { draft_id: 5, action: 'order', status: 'confirmed' } }], ctx());
    expect(ms.map((m) => [m.id, m.name])).toEqual([['m1', '我'], ['m2', '衡岫助手']]);
    expect(ms[1].draft).toMatchObject({ draft_id: '5', status: 'confirmed' });
  });
});

describe('history poster', () => {
  it('never overlaps posts of one task and lands the newest last', async () => {
    const landed: string[] = [];
    const releases: Array<() => void> = [];
    let inFlight = 0;
    let maxInFlight = 0;
    const poster = new HistoryPoster(async (_id, entries) => {
      inFlight++;
      maxInFlight = Math.max(maxInFlight, inFlight);
      await new Promise<void>((r) => releases.push(r));
      landed.push(entries[0].bubble);
      inFlight--;
    });
    const snap = (b: string): HistoryEntry[] => [{ role: 'user', name: '我', bubble: b, avatar: '' }];
    poster.submit(1, snap('v1'));
    poster.submit(1, snap('v2'));
    poster.submit(1, snap('v3'));
    poster.submit(2, snap('other'));
    for (let i = 0; i < 10 && releases.length; i++) {
      releases.shift()!();
      await new Promise((r) => setTimeout(r, 0));
    }
    expect(landed.filter((b) => b !== 'other')).toEqual(['v1', 'v3']);
    expect(landed).toContain('other');
    expect(maxInFlight).toBe(2); // one per task
  });
});
