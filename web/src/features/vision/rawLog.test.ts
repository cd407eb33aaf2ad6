import { describe, expect, it } from 'vitest';
import { batchIgnoreText, collectTime, loadMoreText, rawState, runBatch } from './rawLog';

describe('rawState', () => {
  const extracted = new Set([5]);
  it.each([
    [{ id: 5, process_status: 0 }, 1],
    [{ id: 6, process_status: 0 }, 0],
    [{ id: 6, process_status: 1 }, 1],
    [{ id: 5, process_status: 2 }, 2],
  ])('%j → %i', (m, state) => expect(rawState(m, extracted)).toBe(state));
});

describe('collectTime', () => {
  const local = new Date(2024, 4, 20, 9, 5, 7);
  it.each([
    [Math.floor(local.getTime() / 1000), '2024-05-20 09:05:07'],
    [local.getTime(), '2024-05-20 09:05:07'],
    [String(Math.floor(local.getTime() / 1000)), '2024-05-20 09:05:07'],
    ['05-20 10:11', '05-20 10:11'],
    [12345, '12345'],
    ['', '—'],
    [null, '—'],
  ])('%j', (v, text) => expect(collectTime(v)).toBe(text));
});

describe('loadMoreText', () => {
  it.each([[30, 31, '加载更多（已显示 30/31）'], [31, 31, null], [0, 0, null]])('%i of %i', (loaded, count, text) => expect(loadMoreText(loaded, count)).toBe(text));
});

describe('runBatch', () => {
  it('runs in turn; a failure or a refusal leaves only that row out', async () => {
    const seen: number[] = [];
    const done = await runBatch([{ id: 1 }, { id: 2 }, { id: 3 }, { id: 4 }], async (r) => {
      seen.push(r.id);
      if (r.id === 2) throw new Error('网络错误');
      return r.id !== 4;
    });
    expect([seen, done, batchIgnoreText(done.length, 4)]).toEqual([[1, 2, 3, 4], [1, 3], '批量忽略完成：成功 2/4 条。']);
  });
});
