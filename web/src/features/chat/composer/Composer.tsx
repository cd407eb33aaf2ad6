// The composer at the bottom of the chat: the text box with its trigger lists,
// the context chips (files, a region screenshot, plug-ins, knowledge spaces,
// the crew), the store, workspace and model pickers, send and stop, and the
// grab bar that sets its height. Enter sends (Shift+Enter breaks the line;
// nothing is sent while an input method is composing).
import '../chat.css';
import { useCallback, useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { useDragResize } from '../../../core/useDragResize';
import { useShallow } from 'zustand/react/shallow';
import { captureRegionShot } from '../../../desktop/bridge';
import { workbenchGlobal } from '../../../core/workbench/globalW';
import { WorkbenchStore } from '../../../core/workbench/workbenchStore';
import { ChatStore, chatActions } from '../chatController';
import { AddMenu } from './AddMenu';
import { ChipStore, setChips } from './chips';
import { listFor, pickItem, type TriggerList } from './lists';
import {
  addFiles, chipRow, contextNotice, dropTrigger, enterPicks, heightBounds, shotChip, toggleChip, triggerAtEnd, type ContextChip,
} from './logic';
import { ModelPicker, StoreChip, WorkspacePicker } from './Pickers';
import { TriggerPanel } from './TriggerPanel';
import './composer.css';
import { type ToastKind } from '../../../core/toast';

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

const notice = (text: string, kind?: ToastKind) => workbenchGlobal()?.toast(text, kind);
export const FILE_TYPES = 'image/*,.pdf,.doc,.docx,.xls,.xlsx,.csv,.txt,.md,.zip';
const DEFAULT_HEIGHT = 260;
const CHIP_ICONS: Record<ContextChip['kind'], string> = { expert: '🧑‍💼', plugin: '🧩', kb: '📚', file: '📎', store: '🏪' };

/** Sends the composer's text: stops a running reply first, reports and clears the chips. */
export function sendFromComposer(): void {
  const s = ChatStore.getState();
  if (s.streaming !== null) chatActions.stop();
  if (s.input.trim() === '') return;
  const { chips } = ChipStore.getState();
  if (chips.length > 0) {
    // Only the text reaches the agent; the chips were context for this turn.
    notice(contextNotice(chips), 'success');
    setChips([]);
  }
  chatActions.send();
}

function ChipRow() {
  const chips = ChipStore((s) => s.chips);
  const { expert, crew } = ChatStore(useShallow((s) => ({ expert: s.expert, crew: s.crewMembers })));
  const row = chipRow(expert?.name ?? null, chips);
  if (row.length === 0 && crew.length === 0) return null;
  return (
    <div className="cmp-chips" aria-label="本次已选上下文">
      {crew.length > 0 && (
        <span className="cmp-chip crew" title={crew.map((m) => m.name).join('、')}>
          👥 专家团
          <button type="button" title="清空组队" onClick={() => chatActions.clearCrew()}>×</button>
        </span>
      )}
      {row.map((c, i) => {
        const isExpert = i === 0 && expert && c.kind === 'expert' && c.key === expert.name;
        return (
          <span key={`${c.kind}:${c.key}`} className={`cmp-chip ${c.kind}`} data-key={c.key}>
            <span
              className="cmp-chip-label"
              onClick={() => {
                if (c.kind !== 'expert') return;
                const m = expert && expert.name === c.key ? expert : undefined;
                if (m) WorkbenchStore.getState().pickExpert(m);
              }}
            >
              {c.image ? <img className="cmp-chip-thumb" src={c.image} alt="" /> : CHIP_ICONS[c.kind]} {c.kind === 'store' ? '' : c.label}
            </span>
            {isExpert ? (
              <button type="button" title="退出该专家，回到衡岫助手" onClick={() => chatActions.clearExpert()}>×</button>
            ) : (
              <button type="button" title="移除" onClick={() => setChips(toggleChip(ChipStore.getState().chips, c))}>×</button>
            )}
          </span>
        );
      })}
    </div>
  );
}

/** The agent experts as quick crew toggles. */
function CrewBar() {
  const { agentExperts, crew } = ChatStore(useShallow((s) => ({ agentExperts: s.agentExperts, crew: s.crewMembers })));
  if (agentExperts.length === 0) return null;
  return (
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
  );
}

export function Composer() {
  const { input, streaming, expert } = ChatStore(useShallow((s) => ({ input: s.input, streaming: s.streaming, expert: s.expert })));
  const chips = ChipStore((s) => s.chips);
  const box = useRef<HTMLTextAreaElement | null>(null);
  const wrap = useRef<HTMLDivElement | null>(null);
  const files = useRef<HTMLInputElement | null>(null);
  const composing = useRef(false);
  const [panel, setPanel] = useState<{ list: TriggerList; active: number; navigated: boolean } | null>(null);
  const [menu, setMenu] = useState(false);
  const [voice, setVoice] = useState(false);
  const shooting = useRef(false);
  const [height, setHeight] = useState(DEFAULT_HEIGHT);

  useEffect(() => {
    const el = box.current;
    composerBox = el;
    return () => {
      if (composerBox === el) composerBox = null;
    };
  }, []);

  const startDrag = useDragResize((d, e) => {
    const { min, max } = heightBounds(window.innerHeight);
    setHeight(Math.min(max, Math.max(min, Math.round(d.size - (e.clientY - d.y)))));
  });

  const closePanel = useCallback(() => setPanel(null), []);

  const onChange = (text: string) => {
    chatActions.setInput(text);
    const t = triggerAtEnd(text);
    setPanel(t ? { list: listFor(t), active: 0, navigated: false } : null);
  };

  const pick = (index: number) => {
    if (!panel) return;
    const item = panel.list.items[index];
    const t = panel.list.trigger;
    setPanel(null);
    chatActions.setInput(dropTrigger(ChatStore.getState().input, t));
    if (item) pickItem(t, item, ChipStore.getState().chips, setChips);
  };

  const onKeyDown = (e: KeyboardEvent<HTMLTextAreaElement>) => {
    const imeBusy = composing.current || e.nativeEvent.isComposing || e.keyCode === 229;
    if (panel && !imeBusy) {
      const n = panel.list.items.length;
      if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        e.preventDefault();
        if (n > 0) setPanel({ ...panel, navigated: true, active: (panel.active + (e.key === 'ArrowDown' ? 1 : n - 1)) % n });
        return;
      }
      if (e.key === 'Escape') {
        e.preventDefault();
        setPanel(null);
        return;
      }
      if (e.key === 'Enter' && !e.shiftKey && n > 0 && enterPicks(input, panel.list.trigger, panel.navigated)) {
        e.preventDefault();
        pick(panel.active);
        return;
      }
    }
    if (!sendsOnEnter({ key: e.key, shiftKey: e.shiftKey, isComposing: e.nativeEvent.isComposing, keyCode: e.keyCode }, composing.current)) return;
    e.preventDefault();
    setPanel(null);
    sendFromComposer();
  };

  const shoot = async () => {
    if (shooting.current) {
      notice('正在截取，请稍候…', 'info');
      return;
    }
    shooting.current = true;
    try {
      await captureRegionShot({
        onShot: (shot) => {
          setChips([...ChipStore.getState().chips, shotChip(new Date(), `data:image/png;base64,${shot.png}`)]);
          notice('已添加截图到附件', 'success');
        },
      });
    } catch (e) {
      const m = e instanceof Error ? e.message : String(e);
      if (m !== 'MASK_CANCELED') notice(`截图失败：${m}`, 'error');
    } finally {
      shooting.current = false;
    }
  };

  const boxRect = () => {
    const r = box.current?.getBoundingClientRect();
    const w = wrap.current?.getBoundingClientRect();
    if (!r || !w) return { left: 0, width: 0, bottom: 0 };
    return { left: r.left - w.left, width: r.width, bottom: w.bottom - r.top + 8 };
  };

  const stopMode = streaming !== null && input === '';
  return (
    <div ref={wrap} className="chat-composer" style={{ height }}>
      <div
        className="cmp-grab"
        title="上下拖动调整输入区高度（双击还原）"
        onMouseDown={(e) => startDrag(e, height)}
        onDoubleClick={() => setHeight(DEFAULT_HEIGHT)}
      />
      {panel && <TriggerPanel list={panel.list} active={panel.active} chips={chips} box={boxRect()} expertName={expert?.name} onPick={pick} onClose={closePanel} />}
      <CrewBar />
      <ChipRow />
      <textarea
        ref={box}
        className="chat-input"
        value={input}
        placeholder={expert ? `直接问 ${expert.name}，例如：今天经营怎么样？` : '跟我说你想做什么，或输入 @ 唤起专家协作…'}
        onChange={(e) => onChange(e.target.value)}
        onKeyDown={onKeyDown}
        onCompositionStart={() => (composing.current = true)}
        onCompositionEnd={() => (composing.current = false)}
      />
      <input
        ref={files}
        type="file"
        multiple
        accept={FILE_TYPES}
        hidden
        onChange={(e) => {
          const list = [...(e.target.files ?? [])].map((f) => ({ name: f.name, size: f.size, type: f.type }));
          e.target.value = '';
          const r = addFiles(ChipStore.getState().chips, list);
          if (r.notice) {
            setChips(r.chips);
            notice(r.notice, 'success');
          }
        }}
      />
      <div className="chat-composer-actions">
        <div className="cmp-left">
          <div className="cmp-add">
            <button type="button" className="cmp-add-btn" aria-label="添加" onClick={() => setMenu(!menu)}>+</button>
            {menu && <AddMenu chips={chips} setChips={setChips} onFiles={() => files.current?.click()} onClose={() => setMenu(false)} />}
          </div>
          <StoreChip />
          <WorkspacePicker notice={notice} />
          <ModelPicker notice={notice} />
        </div>
        <div className="cmp-right">
          <button type="button" className="cmp-shot" title="截图：框选区域，截一张图作为附件" onClick={() => void shoot()}>✂</button>
          <button
            type="button"
            className={`cmp-voice${voice ? ' on' : ''}`}
            title="语音输入"
            onClick={() => {
              notice(voice ? '已关闭语音输入' : '语音输入：请允许麦克风权限后说话', 'info');
              setVoice(!voice);
            }}
          >
            🎤
          </button>
          {stopMode ? (
            <button type="button" className="chat-stop" title="停止生成" onClick={() => chatActions.stop()}>■</button>
          ) : (
            <button type="button" className="chat-send" title="发送（Enter）" disabled={input.trim() === ''} onClick={sendFromComposer}>➤</button>
          )}
        </div>
      </div>
    </div>
  );
}
