import { describe, expect, it } from 'vitest';
import { relativeTime, taskEntry, taskId } from './tasks';

// Local time, so that calendar days are the user's.
const now = new Date(2024, 5, 15, 12, 0, 0).getTime();
const ago = (s: number) => Math.floor(now / 1000) - s;

describe('task list entries', () => {
  it.each([
    { name: 'under a minute', at: ago(59), want: '刚刚' },
    { name: 'a stamp in the future', at: ago(-300), want: '刚刚' },
    { name: 'whole minutes', at: ago(60 * 59 + 59), want: '59分钟前' },
    { name: 'whole hours', at: ago(3600 * 23 + 3599), want: '23小时前' },
    { name: 'the same year', at: Math.floor(new Date(2024, 0, 3, 9).getTime() / 1000), want: '1月3日' },
    { name: 'an earlier year', at: Math.floor(new Date(2023, 11, 31, 23).getTime() / 1000), want: '2023年12月31日' },
  ])('relative time: $name', ({ at, want }) => {
    expect(relativeTime(at, now)).toBe(want);
  });

  it.each([
    { name: 'ok', rec: { id: 3, title: 'a', status: 'ok' }, want: { k: 'wt-3', n: 'a', st: 'ok' } },
    { name: 'fail', rec: { id: 3, title: 'a', status: 'fail' }, want: { k: 'wt-3', n: 'a', st: 'fail' } },
    { name: 'any other status runs', rec: { id: 3, title: 'a', status: 'queued' }, want: { k: 'wt-3', n: 'a', st: 'run' } },
    { name: 'an expert summon keeps its code', rec: { id: 4, title: 'b', type: 'expert_summon', ref_code: 'expert_ops' }, want: { k: 'wt-4', n: 'b', st: 'run', expertCode: 'expert_ops' } },
    { name: 'a new task has no expert', rec: { id: 5, type: 'new_task', ref_code: 'x' }, want: { k: 'wt-5', n: '', st: 'run' } },
  ])('entry from a record: $name', ({ rec, want }) => {
    expect(taskEntry({ created_at: ago(10), ...rec }, now)).toEqual({ tm: '刚刚', ...want });
  });

  it.each([
    { key: 'wt-12', want: 12 }, { key: 'wt-0', want: 0 }, { key: 'local-1', want: 0 }, { key: 'wt-x', want: 0 },
  ])('taskId($key)', ({ key, want }) => expect(taskId(key)).toBe(want));
});
