// One conversation entry on screen. Every text here is untrusted: a user bubble
// is plain text, an agent bubble is markdown without raw HTML, and the two
// bubble forms this page writes itself (the status line and the failure
// notice) are recognised by their exact shape and drawn by our own components.
import './chat.css';
import { memo, useMemo } from 'react';
import { copyText } from '../../desktop/browser';
import { draftCardText } from './drafts';
import { fileCards } from './docLinks';
import { FileCard } from './panel/FileCard';
import { previewFile } from './panel/insights';
import { workbenchGlobal } from '../../core/workbench/globalW';
import { EXPERT_COLOUR, isStatusLine, ownForm, unescapeHtml } from './chatRun';
import { chatActions } from './chatController';
import { focusComposer } from './composer/Composer';
import { ChatStore } from './chatController';
import { StreamMarkdown } from './markdown/Markdown';
import { phpBase } from '../../core/serverBases';
import type { ChatDraft, ChatMessage } from './types';
import { type ToastKind } from '../../core/toast';

export function StatusLine({ text }: { text: string }) {
  return (
    <span className="chat-status">
      <i className="chat-status-dot" />
      {text}
    </span>
  );
}

function FailureNotice({ text, reason }: { text: string; reason: string }) {
  return (
    <span className="chat-failure">
      {text}
      <span className="chat-fail-reason">{reason}</span>
    </span>
  );
}

/** The visible text of a bubble: markup removed, entities read back, trimmed. */
export function visibleText(bubble: string): string {
  const own = ownForm(bubble);
  if (own) return own.kind === 'status' ? own.text : own.text + own.reason;
  return unescapeHtml(bubble.replace(/<[^>]*>/g, '')).trim();
}

/** The composer text after quoting `text` into `current`. */
export function quoteInto(current: string, text: string): string {
  const cut = [...text].length > 200 ? `${[...text].slice(0, 200).join('')}…` : text;
  const quote = `${cut.split('\n').map((l) => `> ${l}`).join('\n')}\n`;
  return current === '' ? quote : `${current.replace(/\n+$/, '')}\n\n${quote}`;
}

function avatarSrc(avatar: string): string | null {
  if (/^(?:https?:|data:)/i.test(avatar)) return avatar;
  if (/^\/(?:static|uploads|storage)\//.test(avatar)) return phpBase() + avatar;
  if (avatar.startsWith('/')) return avatar;
  return null;
}

function Avatar({ m }: { m: ChatMessage }) {
  const src = avatarSrc(m.avatar);
  const letter = [...(m.avatar || m.name || '·')][0] ?? '·';
  return (
    <div className="chat-avatar" style={{ background: m.color || 'linear-gradient(135deg,#01CBA9,#00a88c)' }}>
      {src ? <img src={src} alt="" onError={(e) => (e.currentTarget.style.display = 'none')} /> : letter}
    </div>
  );
}

function quoteIntoComposer(text: string): void {
  ChatStore.setState((s) => ({ input: quoteInto(s.input, text) }));
  requestAnimationFrame(focusComposer);
}

const fileNotice = (text: string, kind?: ToastKind) => workbenchGlobal()?.toast(text, kind);

function DraftCard({ id, d }: { id: string; d: ChatDraft }) {
  const t = draftCardText(d);
  return (
    <div className={`chat-draft${t.done ? ' done' : ''}`}>
      <div className="chat-draft-title">{t.heading}</div>
      <div className="chat-draft-body">{t.body}</div>
      {t.impact && <div className="chat-draft-impact">{t.impact}</div>}
      {!t.done && (
        <div className="chat-draft-actions">
          <button type="button" disabled={d.status === 'confirming'} onClick={() => chatActions.confirmDraft(id)}>
            {d.status === 'confirming' ? '创建中…' : '确认创建'}
          </button>
          <button type="button" onClick={() => chatActions.cancelDraft(id)}>取消</button>
        </div>
      )}
    </div>
  );
}

function Actions({ bubble }: { bubble: string }) {
  const text = visibleText(bubble);
  return (
    <div className="chat-msg-actions">
      <button type="button" onClick={() => void copyText(text).catch(() => undefined)}>复制</button>
      <button
        type="button"
        onClick={() => quoteIntoComposer(text)}
      >
        引用到输入框
      </button>
    </div>
  );
}

function AgentBody({ m }: { m: ChatMessage }) {
  const own = ownForm(m.bubble);
  const cards = useMemo(() => (own ? null : fileCards(m.bubble, m.files)), [own, m.bubble, m.files]);
  if (own?.kind === 'status') return <div className="chat-bubble"><StatusLine text={own.text} /></div>;
  if (own?.kind === 'failure') return <div className="chat-bubble"><FailureNotice text={own.text} reason={own.reason} /></div>;
  return (
    <>
      {cards!.text !== '' && (
        <div className="chat-bubble">
          <StreamMarkdown text={cards!.text} />
        </div>
      )}
      {cards!.cards.length > 0 && (
        <div className="chat-files">
          {cards!.cards.map((f) => (
            <FileCard key={f.url} name={f.name} url={f.url} size={f.size} local={f.local} onPreview={previewFile} onQuote={quoteIntoComposer} notice={fileNotice} />
          ))}
        </div>
      )}
    </>
  );
}

export const MessageView = memo(function MessageView({ m }: { m: ChatMessage }) {
  if (m.role === 'user') {
    return (
      <div className="chat-msg user" data-id={m.id}>
        <div className="chat-bubble user">{unescapeHtml(m.bubble)}</div>
        <Actions bubble={m.bubble} />
      </div>
    );
  }
  const colour = m.color || EXPERT_COLOUR;
  return (
    <div className="chat-msg ai" data-id={m.id}>
      <Avatar m={m} />
      <div className="chat-msg-main">
        <div className="chat-msg-name" style={{ color: colour }}>
          {m.name}
          {m.roleTag && <span className="chat-role-tag" style={{ background: `${colour}1f` }}>{m.roleTag}</span>}
        </div>
        <AgentBody m={m} />
        {m.draft && <DraftCard id={m.id} d={m.draft} />}
        {m.bubble !== '' && !isStatusLine(m.bubble) && <Actions bubble={m.bubble} />}
      </div>
    </div>
  );
});
