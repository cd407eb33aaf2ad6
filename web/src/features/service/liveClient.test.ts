import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { staleGuard, startLive, type LinkState } from './liveClient';

class FakeSocket {
  static made: FakeSocket[] = [];
  onopen: (() => void) | null = null;
  onclose: (() => void) | null = null;
  onerror: (() => void) | null = null;
  onmessage: ((e: { data: unknown }) => void) | null = null;
  closed = false;
  constructor(readonly url: string) { FakeSocket.made.push(this); }
  close() { if (!this.closed) { this.closed = true; this.onclose?.(); } }
}

describe('the live link', () => {
  beforeEach(() => { vi.useFakeTimers(); FakeSocket.made = []; });
  afterEach(() => vi.useRealTimers());

  it('reconnects 2500 ms after every close or failed open, says its state, and stops everything', () => {
    const states: LinkState[] = [];
    const polls = { history: 0, chats: 0 };
    const stop = startLive({
      url: 'ws://x?uid=1', onFrame: () => undefined, onState: (s) => states.push(s),
      pollHistory: () => { polls.history++; }, pollChats: () => { polls.chats++; }, socket: (u) => new FakeSocket(u) as unknown as WebSocket, hidden: () => false,
    });
    FakeSocket.made[0].onerror?.();
    vi.advanceTimersByTime(2499);
    expect(FakeSocket.made).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(FakeSocket.made).toHaveLength(2);
    FakeSocket.made[1].close();
    vi.advanceTimersByTime(2499);
    expect(FakeSocket.made).toHaveLength(2);
    vi.advanceTimersByTime(1);
    FakeSocket.made[2].onopen?.();
    expect(states.at(-1)).toBe('在线');
    FakeSocket.made[2].close();
    vi.advanceTimersByTime(2500);
    expect(FakeSocket.made).toHaveLength(4);
    expect(states.at(-1)).toBe('连接中');
    expect(polls).toEqual({ history: 1, chats: 0 });
    stop();
    vi.advanceTimersByTime(60000);
    expect(FakeSocket.made).toHaveLength(4);
    expect(FakeSocket.made[3].closed).toBe(true);
    expect(polls).toEqual({ history: 1, chats: 0 });
  });

  it('a socket that cannot be opened is tried again every 2500 ms, the wait never growing', () => {
    const tries: number[] = [];
    const stop = startLive({ url: 'ws://x', onFrame: () => undefined, onState: () => undefined, pollHistory: () => undefined, pollChats: () => undefined,
      socket: () => { tries.push(Date.now()); throw new Error('refused'); }, hidden: () => false });
    vi.advanceTimersByTime(2500 * 8);
    expect(tries.slice(1).map((t, i) => t - tries[i])).toEqual(Array(8).fill(2500));
    stop();
  });

  it('polls nothing while the window is hidden', () => {
    let hidden = true;
    const polls: string[] = [];
    const stop = startLive({ url: 'ws://x', onFrame: () => undefined, onState: () => undefined, pollHistory: () => polls.push('h'), pollChats: () => polls.push('c'),
      socket: (u) => new FakeSocket(u) as unknown as WebSocket, hidden: () => hidden });
    vi.advanceTimersByTime(15000);
    expect(polls).toEqual([]);
    hidden = false;
    vi.advanceTimersByTime(15000);
    expect(polls).toEqual(['h', 'h', 'h', 'c']);
    stop();
  });
});

it('a poll begun before a send is dropped, one begun after is kept', () => {
  const g = staleGuard();
  const early = g.begin();
  g.changed();
  const late = g.begin();
  expect([g.fresh(early), g.fresh(late)]).toEqual([false, true]);
});
