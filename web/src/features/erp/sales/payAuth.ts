// The payment authorisation's polling: one step per reply, and a poller that
// asks every two seconds and gives up after 90 asks. The bank and ID numbers of
// the form are never part of what is kept here.
type Rec = Record<string, unknown>;

export type Platform = 'alipay' | 'wechat_pay';
export const POLL_MS = 2000;
export const MAX_POLLS = 90;
export const EXPIRED = '二维码已过期或进件未完成，请关闭后重试';

export type Step = { done: true } | { stop: true; text: string } | { text: string };

export function pollStep(reply: Rec, platform: Platform): Step {
  const st = Number(reply.status);
  const said = String(reply.status_desc ?? '') || String(reply.message ?? '');
  if (st === 1) return { done: true };
  if (st === 2 || st === 3 || st === -1) return { stop: true, text: said || '授权已取消/未通过' };
  return { text: said || (platform === 'alipay' ? '等待扫码…' : '进件审核中，请耐心等待…') };
}

export interface PollEvents { text(t: string): void; done(): void; stopped(t: string): void }

/** Starts polling; the returned function stops it. Failed polls are ignored. */
export function startPolling(ask: () => Promise<Rec>, platform: Platform, on: PollEvents): () => void {
  let polls = 0;
  let live = true;
  const timer = setInterval(() => {
    if (!live) return;
    polls += 1;
    if (polls > MAX_POLLS) {
      stop();
      on.stopped(EXPIRED);
      return;
    }
    ask().then((r) => {
      if (!live) return;
      const step = pollStep(r, platform);
      if ('done' in step) { stop(); on.done(); } else if ('stop' in step) { stop(); on.stopped(step.text); } else on.text(step.text);
    }, () => undefined);
  }, POLL_MS);
  function stop() {
    live = false;
    clearInterval(timer);
  }
  return stop;
}

/** Only an http(s) address is offered to open. */
export const openableUrl = (u: unknown): string | null => (typeof u === 'string' && /^https?:\/\//i.test(u.trim()) ? u.trim() : null);
