import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AuthStore } from '../../core/authStore';
import { BadgeRegistry } from '../../core/workbench/badges';
import { VisionAgentApi } from './visionApi';
import { startWaitingCount, WAITING_POLL_MS } from './waitingCount';

const badge = () => BadgeRegistry.getState().badges.kb_quickorder?.count ?? null;

describe('rail waiting count', () => {
  let stop: () => void = () => undefined;
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    stop();
    AuthStore.setState({ token: '', info: null });
    vi.useRealTimers();
  });

  it('reads at once and every poll, keeps the last count on failure, clears on logout', async () => {
    const replies: Array<number | Error> = [3, new Error('down'), 5];
    const extracts = vi.spyOn(VisionAgentApi, 'extracts').mockImplementation(async () => {
      const r = replies.shift()!;
      if (r instanceof Error) throw r;
      return { items: [], total: r };
    });
    // A restored token alone starts nothing: the boot's user request decides first.
    AuthStore.setState({ token: 't1', info: null });
    stop = startWaitingCount();
    await vi.advanceTimersByTimeAsync(WAITING_POLL_MS);
    expect(extracts).not.toHaveBeenCalled();
    AuthStore.setState({ token: 't1', info: { uid: 1 } as never });
    await vi.waitFor(() => expect(badge()).toBe(3));
    expect(extracts).toHaveBeenCalledWith({ page: 1, limit: 1, label: 'order,wholesale', status: 1 });

    await vi.advanceTimersByTimeAsync(WAITING_POLL_MS);
    expect(extracts).toHaveBeenCalledTimes(2);
    expect(badge()).toBe(3);
    await vi.advanceTimersByTimeAsync(WAITING_POLL_MS);
    expect(badge()).toBe(5);

    AuthStore.setState({ token: '' });
    expect(badge()).toBeNull();
    await vi.advanceTimersByTimeAsync(WAITING_POLL_MS * 2);
    expect(extracts).toHaveBeenCalledTimes(3);
  });
});
