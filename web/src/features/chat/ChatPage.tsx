// The AI chat page: the conversation (or the empty state with the expert chips)
// above the composer. The list follows new content only while the user is at
// its bottom; scrolled up during a reply it stays put and offers a way back to
// the latest message.
import { useLayoutEffect, useRef, useState } from 'react';
import { useShallow } from 'zustand/react/shallow';
import { ModuleStore } from '../../core/stores/moduleStore';
import { WorkbenchStore } from '../../core/workbench/workbenchStore';
import { ChatStore } from './chatController';
import { Composer } from './composer/Composer';
import { MessageView } from './MessageView';
import { SidePanel } from './panel/SidePanel';
import './chat.css';

/** Within this many pixels of the bottom the list counts as following. */
const FOLLOW_SLACK_PX = 40;

function EmptyState() {
  const { hero, expert } = ChatStore(useShallow((s) => ({ hero: s.hero, expert: s.expert })));
  const experts = ModuleStore((s) => s.experts);
  return (
    <div className="chat-empty">
      <h1>{hero.h1}</h1>
      {hero.p && <p>{hero.p}</p>}
      {!expert && (
        <div className="chat-expert-chips">
          {experts.map((m) => (
            <button key={m.code} type="button" className="chat-expert-chip" onClick={() => WorkbenchStore.getState().pickExpert(m)}>
              {typeof m.icon === 'string' && /^(?:https?:|data:|\/)/.test(m.icon) ? <img src={m.icon} alt="" /> : null}
              {m.name}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}

function MessageList() {
  const messages = ChatStore((s) => s.messages);
  const list = useRef<HTMLDivElement | null>(null);
  const following = useRef(true);
  const [away, setAway] = useState(false);
  const lastCount = useRef(messages.length);

  const toBottom = () => {
    const el = list.current;
    if (el) el.scrollTop = el.scrollHeight;
    following.current = true;
    setAway(false);
  };

  useLayoutEffect(() => {
    // The user's own new message brings the list back to the bottom.
    const grew = messages.length > lastCount.current;
    lastCount.current = messages.length;
    if (grew && messages[messages.length - 1]?.role === 'user') following.current = true;
    if (following.current) {
      const el = list.current;
      if (el) el.scrollTop = el.scrollHeight;
    } else {
      setAway(true);
    }
  }, [messages]);

  const onScroll = () => {
    const el = list.current;
    if (!el) return;
    const atBottom = el.scrollHeight - el.scrollTop - el.clientHeight <= FOLLOW_SLACK_PX;
    following.current = atBottom;
    if (atBottom) setAway(false);
  };

  return (
    <div className="chat-list-wrap">
      <div className="chat-list" ref={list} onScroll={onScroll}>
        {messages.map((m) => <MessageView key={m.id} m={m} />)}
      </div>
      {away && (
        <button type="button" className="chat-to-latest" onClick={toBottom}>回到最新消息</button>
      )}
    </div>
  );
}

export function ChatPage() {
  const hasMessages = ChatStore((s) => s.messages.length > 0);
  return (
    <div className="chat-page">
      <div className="chat-main">
        {hasMessages ? <MessageList /> : <EmptyState />}
        <Composer />
      </div>
      <SidePanel />
    </div>
  );
}
