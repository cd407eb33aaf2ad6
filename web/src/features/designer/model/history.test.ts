import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createHistory } from './history';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('history', () => {
  it('drops the oldest step on the 61st change', () => {
    const h = createHistory<number>();
    for (let i = 0; i <= 60; i++) h.record(i);
    const seen: number[] = [];
    let cur = 61;
    for (let s = h.undo(cur); s !== undefined; s = h.undo(cur)) seen.push((cur = s));
    expect(seen).toHaveLength(60);
    expect(seen.at(-1)).toBe(1);
  });

  it('makes one step of a burst of edits, recorded with the state before its first edit', () => {
    const h = createHistory<string>();
    h.edit('');
    vi.advanceTimersByTime(400);
    h.edit('a');
    vi.advanceTimersByTime(400);
    h.edit('ab');
    vi.advanceTimersByTime(500);
    h.edit('abc');
    vi.advanceTimersByTime(500);
    expect(h.undo('abcd')).toBe('abc');
    expect(h.undo('abc')).toBe('');
    expect(h.undo('')).toBeUndefined();
  });

  it('redoes what was undone and a new record empties the redo side', () => {
    const h = createHistory<number>();
    h.record(1);
    h.record(2);
    expect(h.undo(3)).toBe(2);
    expect(h.redo(2)).toBe(3);
    expect(h.undo(3)).toBe(2);
    h.record(2);
    expect(h.canRedo()).toBe(false);
  });

  it('an undo during a burst goes back to before the burst', () => {
    const h = createHistory<number>();
    h.edit(1);
    h.edit(2);
    expect(h.undo(3)).toBe(1);
  });
});

