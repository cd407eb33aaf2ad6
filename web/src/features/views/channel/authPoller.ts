// The polling of a service-provider authorisation attempt: one timer at a
// time, a tick every 2000 ms, and after the 60th tick the next one ends it as
// expired (about two minutes). A failed poll is ignored; the next tick retries.
import type { AttemptState } from './channelApi';

export const POLL_MS = 2000;
export const MAX_TICKS = 60;

export type PollOutcome =
  | { kind: 'authorised'; authId: string | number }
  | { kind: 'ended'; text: string }
  | { kind: 'waiting'; text: string }
  | { kind: 'expired'; text: string };

export function readAttempt(s: AttemptState | null | undefined): PollOutcome {
  const status = Number(s?.status);
  if (status === 1) return { kind: 'authorised', authId: s?.auth_id ?? '' };
  if (status === 2 || status === 3 || status === -1) return { kind: 'ended', text: s?.message || '授权已取消' };
  return { kind: 'waiting', text: s?.message || '等待扫码…' };
}

export interface AuthPoller {
  start(sessionId: string): void;
  stop(): void;
  running(): boolean;
}

export function createAuthPoller(poll: (sessionId: string) => Promise<AttemptState | null>, onOutcome: (o: PollOutcome) => void): AuthPoller {
  let timer: ReturnType<typeof setInterval> | null = null;
  let generation = 0;
  const stop = () => {
    if (timer !== null) clearInterval(timer);
    timer = null;
    generation++;
  };
  return {
    start(sessionId) {
      stop();
      const mine = generation;
      let ticks = 0;
      timer = setInterval(() => {
        ticks++;
        if (ticks > MAX_TICKS) {
          stop();
          onOutcome({ kind: 'expired', text: '二维码已过期，请关闭后重新发起' });
          return;
        }
        poll(sessionId).then((s) => {
          if (mine !== generation) return;
          const o = readAttempt(s);
          if (o.kind === 'authorised' || o.kind === 'ended') stop();
          onOutcome(o);
        }, () => undefined);
      }, POLL_MS);
    },
    stop,
    running: () => timer !== null,
  };
}
