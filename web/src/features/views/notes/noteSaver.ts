// The notes' autosave: one pending save per note, sent 800 ms after that
// note's last change. A change to another note never cancels this one's save,
// so switching notes while a save waits loses nothing. The indicator follows
// the latest activity: saving, then saved for 1500 ms, then idle.
import type { Note } from './noteText';

export const SAVE_DELAY_MS = 800;
export const SAVED_SHOWN_MS = 1500;

export type SaveIndicator = '' | 'saving' | 'saved';

export interface SaverHooks {
  send(n: Note): Promise<{ id?: number; update_time?: number } | null>;
  /** The server's answer for the note that was saved as `sentId`. */
  saved(sentId: number, reply: { id?: number; update_time?: number } | null): void;
  failed(e: unknown): void;
  indicator(s: SaveIndicator): void;
}

export interface NoteSaver {
  schedule(n: Note): void;
  /** Sends every waiting save now. */
  flush(): void;
  /** Drops the timers (the page is leaving; pending saves are sent first by `flush`). */
  dispose(): void;
}

export function createNoteSaver(h: SaverHooks): NoteSaver {
  const pending = new Map<number, { note: Note; timer: ReturnType<typeof setTimeout> }>();
  let doneTimer: ReturnType<typeof setTimeout> | null = null;

  const send = (id: number) => {
    const p = pending.get(id);
    if (!p) return;
    clearTimeout(p.timer);
    pending.delete(id);
    h.send(p.note).then((reply) => {
      h.saved(id, reply);
      if (pending.size > 0) return;
      h.indicator('saved');
      if (doneTimer) clearTimeout(doneTimer);
      doneTimer = setTimeout(() => { doneTimer = null; if (pending.size === 0) h.indicator(''); }, SAVED_SHOWN_MS);
    }, (e: unknown) => {
      h.indicator('');
      h.failed(e);
    });
  };

  return {
    schedule(n) {
      if (!(n.id > 0)) return;
      h.indicator('saving');
      if (doneTimer) { clearTimeout(doneTimer); doneTimer = null; }
      const before = pending.get(n.id);
      if (before) clearTimeout(before.timer);
      pending.set(n.id, { note: n, timer: setTimeout(() => send(n.id), SAVE_DELAY_MS) });
    },
    flush() {
      for (const id of [...pending.keys()]) send(id);
    },
    dispose() {
      for (const p of pending.values()) clearTimeout(p.timer);
      pending.clear();
      if (doneTimer) clearTimeout(doneTimer);
    },
  };
}
