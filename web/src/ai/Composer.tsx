// The plain composer: a text box that sends on Enter (Shift+Enter breaks the
// line; nothing is sent while an input method is composing), the send and stop
// buttons, and the crew chips of the agent experts.
import { useEffect, useRef, type KeyboardEvent } from 'react';
import { useShallow } from 'zustand/react/shallow';
import { ChatStore, chatActions } from './chatController';

let composerBox: HTMLTextAreaElement | null = null;

/** Puts the focus into the composer with the caret at the end. */
export function focusComposer(): void {
  const box = composerBox;
  if (!box) return;
  box.focus();
  const end = box.value.length;
  box.setSelectionRange(end, end);
}

/** Whether an Enter key press should send: not with Shift, not while an input method composes. */
export function sendsOnEnter(e: { key: string; shiftKey: boolean; isComposing?: boolean; keyCode?: number }, composing: boolean): boolean {
  if (e.key !== 'Enter' || e.shiftKey) return false;
  // Chromium reports key code 229 for keys an input method takes.
  return !(composing || e.isComposing || e.keyCode === 229);
}

export function Composer() {
  const { input, streaming, agentExperts, crew } = ChatStore(useShallow((s) => ({
    input: s.input, streaming: s.streaming, agentExperts: s.agentExperts, crew: s.crewMembers,
  })));
  const box = useRef<HTMLTextAreaElement | null>(null);
  const composing = useRef(false);

  useEffect(() => {
    const el = box.current;
    composerBox = el;
    return () => {
      if (composerBox === el) composerBox = null;
    };
  }, []);

  const onKeyDown = (e: KeyboardEvent<HTMLTextAreaElement>) => {
    if (!sendsOnEnter({ key: e.key, shiftKey: e.shiftKey, isComposing: e.nativeEvent.isComposing, keyCode: e.keyCode }, composing.current)) return;
    e.preventDefault();
    chatActions.send();
  };

  return (
    <div className="chat-composer">
      {agentExperts.length > 0 && (
        <div className="chat-crew-bar">
          <span className="chat-crew-label">协作专家</span>
          {agentExperts.map((x) => (
            <button
              key={x.id}
              type="button"
              className={`chat-crew-chip${crew.some((m) => m.expertId === x.id) ? ' on' : ''}`}
              onClick={() => chatActions.toggleCrewMember(x)}
            >
              {x.name}
            </button>
          ))}
        </div>
      )}
      <textarea
        ref={box}
        className="chat-input"
        value={input}
        placeholder="输入你的问题，Enter 发送，Shift+Enter 换行"
        onChange={(e) => chatActions.setInput(e.target.value)}
        onKeyDown={onKeyDown}
        onCompositionStart={() => (composing.current = true)}
        onCompositionEnd={() => (composing.current = false)}
      />
      <div className="chat-composer-actions">
        {streaming !== null && (
          <button type="button" className="chat-stop" onClick={() => chatActions.stop()}>停止</button>
        )}
        <button type="button" className="chat-send" disabled={input.trim() === ''} onClick={() => chatActions.send()}>发送</button>
      </div>
    </div>
  );
}
