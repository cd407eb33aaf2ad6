// What the events of one streamed run do to the conversation: a pure reducer
// over the run's own state and the message list, plus the texts a run leaves
// when it is stopped, timed out or fails. Side effects (saving exported files,
// the store-page draft) come back as effects for the controller to carry out.
import { draftFromEvent } from './drafts';
import type { AgentFile, ChatDraft, ChatEvent, ChatMessage } from './types';

export const THINKING = '深度思考中…正在理解你的问题';
export const STOPPED = '_（已停止生成）_';
export const EXPERT_COLOUR = '#00A88C';

const STATUS_OPEN = '<span class="chat-status"><i class="chat-status-dot"></i>';
const STATUS_CLOSE = '</span>';
const REASON_OPEN = '<span class="chat-fail-reason">';

export const escapeHtml = (s: string) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
export const unescapeHtml = (s: string) => s.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');

/** The bubble of a status line. */
export function statusLine(text: string): string {
  return STATUS_OPEN + escapeHtml(text) + STATUS_CLOSE;
}

export function isStatusLine(bubble: string): boolean {
  return bubble.startsWith('<span class="chat-status"');
}

/**
 * The bubble forms this page writes itself, read back as plain texts. Only these
 * exact shapes are recognised; any other markup in a bubble is shown as text.
 */
export function ownForm(bubble: string): { kind: 'status'; text: string } | { kind: 'failure'; text: string; reason: string } | null {
  if (bubble.startsWith(STATUS_OPEN) && bubble.endsWith(STATUS_CLOSE)) {
    const inner = bubble.slice(STATUS_OPEN.length, -STATUS_CLOSE.length);
    if (!inner.includes('<')) return { kind: 'status', text: unescapeHtml(inner) };
  }
  const at = bubble.indexOf(REASON_OPEN);
  if (at > 0 && bubble.endsWith(STATUS_CLOSE)) {
    const head = bubble.slice(0, at);
    const reason = bubble.slice(at + REASON_OPEN.length, -STATUS_CLOSE.length);
    if (!head.includes('<') && !reason.includes('<')) return { kind: 'failure', text: unescapeHtml(head), reason: unescapeHtml(reason) };
  }
  return null;
}

export interface Identity {
  name: string;
  avatar: string;
  color?: string;
}

export interface MemberState {
  id: string;
  text: string;
}

export interface RunState {
  crew: boolean;
  /** The single reply bubble; null in crew mode. */
  replyId: string | null;
  text: string;
  roster: Record<number, { name?: string; role?: string }>;
  members: Record<number, MemberState>;
  /** A `done` or `error` event came. */
  ended: boolean;
}

export type RunEffect =
  | { kind: 'saveFiles'; messageId: string; files: AgentFile[] }
  | { kind: 'diyDraft'; draft: ChatDraft };

export interface RunContext {
  newId(): string;
  /** The avatar of a crew member: the icon of the expert of that name, else its first character. */
  memberAvatar(name: string): string;
  /** Who speaks a crew's failure that names no member (the single reply's speaker). */
  speaker?: Identity;
}

export interface Applied {
  run: RunState;
  messages: ChatMessage[];
  effects: RunEffect[];
}

export function newRun(crew: boolean, replyId: string | null): RunState {
  return { crew, replyId, text: '', roster: {}, members: {}, ended: false };
}

export function agentMessage(id: string, who: Identity, bubble = THINKING, roleTag?: string): ChatMessage {
  const m: ChatMessage = { id, role: 'ai', name: who.name, avatar: who.avatar, bubble, files: [] };
  if (who.color) m.color = who.color;
  if (roleTag) m.roleTag = roleTag;
  return m;
}

const str = (v: unknown) => (typeof v === 'string' ? v : v === undefined || v === null ? '' : String(v));
const int = (v: unknown, fallback: number) => {
  const n = Number(v);
  return v === undefined || v === null || v === '' || !Number.isFinite(n) ? fallback : Math.trunc(n);
};

function fileList(v: unknown): AgentFile[] {
  if (!Array.isArray(v)) return [];
  const out: AgentFile[] = [];
  for (const f of v) {
    if (!f || typeof f !== 'object') continue;
    const o = f as Record<string, unknown>;
    const url = str(o.url);
    if (!url) continue;
    const file: AgentFile = { name: str(o.name), url };
    if (typeof o.size === 'number') file.size = o.size;
    if (typeof o.local === 'string' && o.local) file.local = o.local;
    out.push(file);
  }
  return out;
}

/** Runs one reducer step with copy-on-write messages. */
class Step {
  messages: ChatMessage[];
  effects: RunEffect[] = [];
  run: RunState;
  private copied = false;

  constructor(run: RunState, messages: ChatMessage[]) {
    this.run = { ...run, roster: { ...run.roster }, members: { ...run.members } };
    this.messages = messages;
  }

  update(id: string, patch: (m: ChatMessage) => ChatMessage): void {
    const i = this.messages.findIndex((m) => m.id === id);
    if (i < 0) return;
    if (!this.copied) {
      this.messages = this.messages.slice();
      this.copied = true;
    }
    this.messages[i] = patch(this.messages[i]);
  }

  add(m: ChatMessage): void {
    this.messages = [...this.messages, m];
    this.copied = true;
  }

  setBubble(id: string, bubble: string): void {
    this.update(id, (m) => ({ ...m, bubble }));
  }

  /** Appends the files whose URL the message does not have yet, then asks for them to be saved. */
  files(id: string, files: AgentFile[]): void {
    if (files.length === 0) return;
    this.update(id, (m) => {
      const known = new Set(m.files.map((f) => f.url));
      const fresh = files.filter((f) => !known.has(f.url) && (known.add(f.url), true));
      return fresh.length ? { ...m, files: [...m.files, ...fresh] } : m;
    });
    this.effects.push({ kind: 'saveFiles', messageId: id, files });
  }

  draft(id: string, e: ChatEvent): void {
    const d = draftFromEvent(e);
    if (d.action === 'diy') {
      this.effects.push({ kind: 'diyDraft', draft: d });
      return;
    }
    this.update(id, (m) => ({ ...m, draft: d, bubble: '' }));
  }
}

function openMember(s: Step, index: number, e: ChatEvent, ctx: RunContext): MemberState {
  const open = s.run.members[index];
  if (open) return open;
  const roster = s.run.roster[index] ?? {};
  const name = str(e.name) || roster.name || `专家${index + 1}`;
  const role = str(e.role) || roster.role || '';
  const member = { id: ctx.newId(), text: '' };
  s.add(agentMessage(member.id, { name, avatar: ctx.memberAvatar(name), color: EXPERT_COLOUR }, THINKING, role || undefined));
  s.run.members[index] = member;
  return member;
}

/** Applies one event of the run. */
export function applyEvent(run: RunState, messages: ChatMessage[], e: ChatEvent, ctx: RunContext): Applied {
  const s = new Step(run, messages);
  const type = str(e.type);

  if (type === 'agent_start') {
    openMember(s, int(e.index, 0), e, ctx);
  } else if (type === 'session') {
    if (e.crew && Array.isArray(e.members)) {
      for (const m of e.members) {
        if (!m || typeof m !== 'object') continue;
        const o = m as Record<string, unknown>;
        s.run.roster[int(o.index, 0)] = { name: str(o.name) || undefined, role: str(o.role) || undefined };
      }
    }
  } else if (type !== 'agent_end') {
    const indexed = e.agent_index !== undefined && e.agent_index !== null;
    // A crew's closing `done` may carry the members' replies without an index of its own.
    const crewDone = type === 'done' && Array.isArray(e.replies) && e.replies.length > 0;
    if (s.run.crew && (indexed || crewDone)) memberEvent(s, indexed ? int(e.agent_index, 0) : -1, type, e, ctx);
    else replyEvent(s, type, e, ctx);
  }
  return { run: s.run, messages: s.messages, effects: s.effects };
}

function failureText(e: ChatEvent): string {
  return `⚠️ ${str(e.message) || '调用失败'}`;
}

function memberEvent(s: Step, index: number, type: string, e: ChatEvent, ctx: RunContext): void {
  switch (type) {
    case 'status': {
      const text = str(e.text);
      if (text) s.setBubble(openMember(s, index, e, ctx).id, statusLine(text));
      return;
    }
    case 'token': {
      const delta = str(e.delta);
      if (!delta) return;
      const m = openMember(s, index, e, ctx);
      const next = { ...m, text: m.text + delta };
      s.run.members[index] = next;
      s.setBubble(m.id, next.text);
      return;
    }
    case 'draft':
      s.draft(openMember(s, index, e, ctx).id, e);
      return;
    case 'artifact': {
      const files = fileList(e.files);
      if (files.length) s.files(openMember(s, index, e, ctx).id, files);
      return;
    }
    case 'error':
      s.run.ended = true;
      s.setBubble(openMember(s, index, e, ctx).id, failureText(e));
      return;
    case 'done': {
      s.run.ended = true;
      const replies = Array.isArray(e.replies) ? e.replies : [];
      if (replies.length > 0) {
        for (const r of replies) {
          if (!r || typeof r !== 'object') continue;
          const o = r as Record<string, unknown>;
          const i = int(o.index, -1);
          const text = str(o.reply);
          const open = s.run.members[i];
          if (open && text) {
            s.run.members[i] = { ...open, text };
            s.setBubble(open.id, text);
          }
        }
      } else if (index >= 0) {
        const reply = str(e.reply);
        if (reply) {
          const m = openMember(s, index, e, ctx);
          s.run.members[index] = { ...m, text: reply };
          s.setBubble(m.id, reply);
        }
      }
      const files = fileList(e.files);
      if (files.length && index >= 0) s.files(openMember(s, index, e, ctx).id, files);
      return;
    }
    default:
      return;
  }
}

function replyEvent(s: Step, type: string, e: ChatEvent, ctx: RunContext): void {
  const id = s.run.replyId;
  switch (type) {
    case 'status': {
      const text = str(e.text);
      if (text && id) s.setBubble(id, statusLine(text));
      return;
    }
    case 'token': {
      const delta = str(e.delta);
      if (!delta || !id) return;
      s.run.text += delta;
      s.setBubble(id, s.run.text);
      return;
    }
    case 'draft':
      if (id) s.draft(id, e);
      else if (str(e.action) === 'diy') s.draft('', e);
      return;
    case 'artifact':
      if (id) s.files(id, fileList(e.files));
      return;
    case 'error':
      s.run.ended = true;
      if (id) s.setBubble(id, failureText(e));
      // A crew's failure of the whole run: the members' bubbles stay as they are,
      // and the failure gets a bubble of its own, so it is never shown as nothing.
      else if (s.run.crew) s.add(agentMessage(ctx.newId(), ctx.speaker ?? { name: '衡岫助手', avatar: '' }, failureText(e)));
      return;
    case 'done': {
      s.run.ended = true;
      if (!id) return;
      const reply = str(e.reply);
      if (reply) {
        s.run.text = reply;
        s.setBubble(id, reply);
      }
      s.files(id, fileList(e.files));
      return;
    }
    default:
      return;
  }
}

/** The bubbles a run leaves when the user stopped it: the text so far, or the stopped mark. */
export function stoppedRun(run: RunState, messages: ChatMessage[]): ChatMessage[] {
  const s = new Step(run, messages);
  if (run.replyId) s.setBubble(run.replyId, run.text.trim() || STOPPED);
  for (const m of Object.values(run.members)) s.setBubble(m.id, m.text.trim() || STOPPED);
  return s.messages;
}

export type FailureKind = 'watchdog' | 'failure';

export function failureNotice(kind: FailureKind, reason = ''): string {
  const head = kind === 'watchdog' ? '⚠️ 回复长时间没有响应，已自动中断。' : '⚠️ 回复中断了（网络或服务波动）。';
  const text = `${head}请重新发送你的问题再试一次。`;
  return kind === 'failure' && reason ? `${text}${REASON_OPEN}（${escapeHtml(reason)}）${STATUS_CLOSE}` : text;
}

/** The bubbles a run leaves after the watchdog or a failure ended it. */
export function failedRun(run: RunState, messages: ChatMessage[], kind: FailureKind, reason = ''): ChatMessage[] {
  const s = new Step(run, messages);
  const notice = failureNotice(kind, reason);
  if (run.replyId) s.setBubble(run.replyId, notice);
  for (const m of Object.values(run.members)) {
    const current = messages.find((x) => x.id === m.id)?.bubble ?? '';
    if (current === '' || current.startsWith('深度思考中') || current.startsWith('<span')) s.setBubble(m.id, notice);
  }
  return s.messages;
}
