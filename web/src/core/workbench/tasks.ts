// The assistant's task list: entries built from the server's task records, their
// relative times, and the finish detection of the poll (which tasks went from
// running to done since the previous poll).
import type { TaskRecord } from '../stores/workApi';

export type TaskState = 'ok' | 'fail' | 'run';

export interface TaskEntry {
  k: string;
  n: string;
  st: TaskState;
  tm: string;
  expertCode?: string;
}

/** Relative time of a Unix-seconds stamp, as seen at `nowMs`. */
export function relativeTime(createdAtSec: number, nowMs: number = Date.now()): string {
  const t = createdAtSec * 1000;
  const diff = (nowMs - t) / 1000;
  if (diff < 60) return '刚刚';
  if (diff < 3600) return `${Math.floor(diff / 60)}分钟前`;
  if (diff < 86400) return `${Math.floor(diff / 3600)}小时前`;
  const d = new Date(t);
  const now = new Date(nowMs);
  if (d.getFullYear() === now.getFullYear() && d.getMonth() === now.getMonth() && d.getDate() === now.getDate()) return '今天';
  if (d.getFullYear() === now.getFullYear()) return `${d.getMonth() + 1}月${d.getDate()}日`;
  return `${d.getFullYear()}年${d.getMonth() + 1}月${d.getDate()}日`;
}

export function taskEntry(r: TaskRecord, nowMs: number = Date.now()): TaskEntry {
  const e: TaskEntry = {
    k: `wt-${r.id}`,
    n: String(r.title ?? ''),
    st: r.status === 'ok' ? 'ok' : r.status === 'fail' ? 'fail' : 'run',
    tm: relativeTime(Number(r.created_at) || 0, nowMs),
  };
  if (r.type === 'expert_summon' && r.ref_code) e.expertCode = String(r.ref_code);
  return e;
}

/** The id behind a "wt-" key; 0 for other keys. */
export function taskId(key: string): number {
  const n = Number(key.startsWith('wt-') ? key.slice(3) : NaN);
  return Number.isFinite(n) ? n : 0;
}

export interface Finished {
  entry: TaskEntry;
  state: 'ok' | 'fail';
}

/**
 * Remembers each task's last state across polls. `observe` returns the entries
 * that were running at the previous poll and are now done; the first poll of a
 * page only remembers.
 */
export class TaskWatch {
  private states = new Map<string, TaskState>();
  private polls = 0;

  remember(entry: TaskEntry): void {
    this.states.set(entry.k, entry.st);
  }

  observe(entries: TaskEntry[]): Finished[] {
    const first = this.polls++ === 0;
    const done: Finished[] = [];
    for (const e of entries) {
      const before = this.states.get(e.k);
      if (!first && before === 'run' && e.st !== 'run') done.push({ entry: e, state: e.st });
      this.states.set(e.k, e.st);
    }
    return done;
  }
}
