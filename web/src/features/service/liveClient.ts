// The console's live link: the push socket with its reconnects and state, and the
// polls of the open conversation and of the chat list. Runs only while started
// (the console shown) and pauses its polls while the window is hidden.

export type LinkState = '在线' | '连接中';
/** The wait before every reconnect, ms: the same each time, without limit, while shown. */
export const RECONNECT_MS = 2500;
export const POLL = { history: 5000, chats: 15000 };

/**
 * Drops poll replies that started before the latest local change: a history read
 * begun before a send may answer after it, without the sent message.
 */
export function staleGuard() {
  let change = 0;
  return {
    begin: () => change,
    changed: () => { change += 1; },
    fresh: (started: number) => started === change,
  };
}

export interface LiveOptions {
  url: string;
  onFrame(text: string): void;
  onState(s: LinkState): void;
  pollHistory(): void;
  pollChats(): void;
  socket?: (url: string) => WebSocket;
  hidden?: () => boolean;
}

export function startLive(o: LiveOptions): () => void {
  const make = o.socket ?? ((u: string) => new WebSocket(u));
  const hidden = o.hidden ?? (() => typeof document !== 'undefined' && document.hidden);
  let stopped = false;
  let ws: WebSocket | null = null;
  let retry: ReturnType<typeof setTimeout> | null = null;

  const later = () => {
    if (stopped || retry) return;
    retry = setTimeout(() => { retry = null; open(); }, RECONNECT_MS);
  };
  const open = () => {
    if (stopped) return;
    o.onState('连接中');
    try {
      const s = make(o.url);
      ws = s;
      s.onopen = () => o.onState('在线');
      s.onmessage = (e) => { if (typeof e.data === 'string') o.onFrame(e.data); };
      s.onerror = () => s.close();
      s.onclose = () => {
        if (ws === s) ws = null;
        if (!stopped) { o.onState('连接中'); later(); }
      };
    } catch {
      later();
    }
  };
  open();

  const tick = (f: () => void) => () => { if (!hidden()) f(); };
  const timers = [setInterval(tick(o.pollHistory), POLL.history), setInterval(tick(o.pollChats), POLL.chats)];

  return () => {
    stopped = true;
    if (retry) clearTimeout(retry);
    timers.forEach(clearInterval);
    const s = ws;
    ws = null;
    s?.close();
  };
}
