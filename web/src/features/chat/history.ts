// The conversation as a task's saved history: entries made from messages and
// messages made back from entries, and the saver that posts a task's history at
// most every 800 ms. Posts of one task never overlap: a snapshot taken while an
// older post is on the way waits for it (and replaces any snapshot waiting with
// it), so an older history never lands after a newer one.
import { isStatusLine } from './chatRun';
import type { ChatDraft, ChatMessage } from './types';

export const SAVE_DELAY_MS = 800;
export const ASSISTANT_NAME = '衡岫助手';

export interface HistoryEntry {
  role: string;
  name: string;
  bubble: string;
  avatar: string;
  draft?: ChatDraft | null;
}

export function toHistoryEntries(messages: ChatMessage[]): HistoryEntry[] {
  return messages
    .filter((m) => m.role === 'user' || m.role === 'ai')
    .map((m) => ({ role: m.role, name: m.name, bubble: isStatusLine(m.bubble) ? '' : m.bubble, avatar: m.avatar, draft: m.draft ?? null }));
}

export interface RestoreContext {
  logo: string;
  newId(): string;
  /** The icon of the expert module of that name, when there is one. */
  expertIcon(name: string): string | undefined;
}

const isUrlIcon = (s: string | undefined): s is string => !!s && /^(?:https?:|data:|\/)/i.test(s);

/** The avatar of a restored entry. */
export function restoredAvatar(role: string, name: string, avatar: unknown, ctx: RestoreContext): string {
  if (role === 'ai' && (name === '' || name === ASSISTANT_NAME)) return ctx.logo;
  const a = typeof avatar === 'string' ? avatar : '';
  if (/^(?:https?:\/\/|data:)/i.test(a) || (a.startsWith('/') && !a.startsWith('/assets/'))) return a;
  if (a.startsWith('/assets/')) return ctx.logo;
  if ([...a].length <= 1) {
    const icon = ctx.expertIcon(name);
    return isUrlIcon(icon) ? icon : [...name][0] ?? a;
  }
  return [...a][0];
}

function draftOf(v: unknown): ChatDraft | undefined {
  if (!v || typeof v !== 'object') return undefined;
  const d = v as Record<string, unknown>;
  if (d.draft_id === undefined || d.draft_id === null) return undefined;
  return { ...(d as unknown as ChatDraft), draft_id: String(d.draft_id) };
}

/** The messages of a saved history: user and agent entries with a real bubble. */
export function fromHistoryEntries(list: unknown, ctx: RestoreContext): ChatMessage[] {
  if (!Array.isArray(list)) return [];
  const out: ChatMessage[] = [];
  for (const raw of list) {
    if (!raw || typeof raw !== 'object') continue;
    const e = raw as Record<string, unknown>;
    const role = e.role;
    const bubble = typeof e.bubble === 'string' ? e.bubble : '';
    if ((role !== 'user' && role !== 'ai') || bubble === '' || isStatusLine(bubble)) continue;
    const name = typeof e.name === 'string' && e.name ? e.name : role === 'user' ? '我' : ASSISTANT_NAME;
    const m: ChatMessage = { id: ctx.newId(), role, name, avatar: restoredAvatar(role, name, e.avatar, ctx), bubble, files: [] };
    const d = draftOf(e.draft);
    if (d) m.draft = d;
    out.push(m);
  }
  return out;
}

export type PostHistory = (taskId: number, entries: HistoryEntry[]) => Promise<unknown>;

interface Lane {
  busy: boolean;
  waiting: HistoryEntry[] | null;
}

/** Posts histories one task at a time, newest snapshot last. */
export class HistoryPoster {
  private lanes = new Map<number, Lane>();

  constructor(private post: PostHistory) {}

  submit(taskId: number, entries: HistoryEntry[]): void {
    let lane = this.lanes.get(taskId);
    if (!lane) this.lanes.set(taskId, (lane = { busy: false, waiting: null }));
    if (lane.busy) {
      lane.waiting = entries;
      return;
    }
    void this.run(taskId, lane, entries);
  }

  private async run(taskId: number, lane: Lane, entries: HistoryEntry[]): Promise<void> {
    lane.busy = true;
    let next: HistoryEntry[] | null = entries;
    while (next) {
      try {
        await this.post(taskId, next);
      } catch {
        /* saving fails silently; the next change saves again */
      }
      next = lane.waiting;
      lane.waiting = null;
    }
    lane.busy = false;
    this.lanes.delete(taskId);
  }
}
