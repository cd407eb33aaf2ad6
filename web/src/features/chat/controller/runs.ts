// The streamed run that fills a reply: one at a time, stopped by the user, by
// the watchdog after WATCHDOG_IDLE_MS without an event, or dropped when its
// conversation leaves the screen. The run's own state (abort handle, watchdog,
// member bubbles) lives in its closure.
import { RailStore } from '../../../core/stores/railStore';
import { streamAgentChat, type CrewEntry } from '../agentChat';
import { saveListedFiles } from '../agentFiles';
import { agentMessage, applyEvent, EXPERT_COLOUR, failedRun, newRun, stoppedRun, type Identity, type RunEffect, type RunState } from '../chatRun';
import { ASSISTANT_NAME } from '../history';
import type { ChatMessage } from '../types';
import { APP_LOGO, avatarByName, deps, get, isUrl, newId, set } from './store';

export const WATCHDOG_TICK_MS = 10000;
export const WATCHDOG_IDLE_MS = 90000;

interface ActiveRun {
  abort: AbortController;
  reason: 'stop' | 'watchdog' | 'leave' | null;
}
let active: ActiveRun | null = null;

function speaking(): Identity {
  const e = get().expert;
  if (e) return { name: e.name, avatar: isUrl(e.icon) ? e.icon : avatarByName(e.name), color: EXPERT_COLOUR };
  return { name: ASSISTANT_NAME, avatar: APP_LOGO };
}

const stripTags = (s: string) => s.replace(/<[^>]*>/g, '');

function runEffects(effects: RunEffect[]): void {
  for (const fx of effects) {
    if (fx.kind === 'diyDraft') {
      set({ diyDraft: fx.draft });
      RailStore.getState().setAiInsightOpen(true);
    } else {
      const { messageId } = fx;
      void saveListedFiles(fx.files, deps.notice, (url, path) =>
        set((s) => ({
          messages: s.messages.map((m) => (m.id === messageId
            ? { ...m, files: m.files.map((f) => (f.url === url ? { ...f, local: path } : f)) } : m)),
        })));
    }
  }
}

/** One streamed request for `text`, its events applied to the conversation. */
export async function sendStep(text: string, before: ChatMessage[]): Promise<void> {
  const s = get();
  const crew = s.crewMembers.length > 0;
  let replyId: string | null = null;
  if (!crew) {
    replyId = newId();
    set((st) => ({ messages: [...st.messages, agentMessage(replyId!, speaking())] }));
  }
  const messages = [
    ...before.filter((m) => m.role === 'user' || m.role === 'ai').map((m) => ({ role: m.role, content: stripTags(m.bubble) })),
    { role: 'user', content: text },
  ];
  const crewList: CrewEntry[] = s.crewMembers.map((m) => ({ expert_id: m.expertId, role: m.role }));

  const me: ActiveRun = { abort: new AbortController(), reason: null };
  active = me;
  set({ streaming: replyId ?? 'crew' });
  let run: RunState = newRun(crew, replyId);
  const ctx = { newId, memberAvatar: avatarByName, speaker: speaking() };

  let lastEvent = Date.now();
  const watchdog = setInterval(() => {
    if (Date.now() - lastEvent > WATCHDOG_IDLE_MS) {
      me.reason = 'watchdog';
      me.abort.abort();
    }
  }, WATCHDOG_TICK_MS);

  let failure: string | null = null;
  try {
    await streamAgentChat({
      messages,
      modelId: s.modelId,
      customModelId: s.customModelId,
      expertId: crew ? 0 : s.answering.expertId,
      crew: crewList,
      crewMode: s.crewMode,
      signal: me.abort.signal,
      onEvent(e) {
        lastEvent = Date.now();
        if (me.reason === 'leave') return;
        let effects: RunEffect[] = [];
        set((st) => {
          const r = applyEvent(run, st.messages, e, ctx);
          run = r.run;
          effects = r.effects;
          return r.messages === st.messages ? {} : { messages: r.messages };
        });
        runEffects(effects);
      },
      onError() {
        throw new Error('stream error');
      },
    });
    if (!run.ended && !me.abort.signal.aborted) failure = 'incomplete stream';
  } catch (e) {
    failure = e instanceof Error ? e.message : String(e);
  } finally {
    clearInterval(watchdog);
  }

  if (me.reason === 'stop') set((st) => ({ messages: stoppedRun(run, st.messages) }));
  else if (me.reason === 'watchdog') set((st) => ({ messages: failedRun(run, st.messages, 'watchdog') }));
  else if (me.reason === null && failure !== null) set((st) => ({ messages: failedRun(run, st.messages, 'failure', failure!) }));

  if (active === me) {
    active = null;
    set({ streaming: null });
  }
}

export function stop(): void {
  if (!active) return;
  active.reason = 'stop';
  active.abort.abort();
}

/** Ends the running request of a conversation that leaves the screen, without touching bubbles. */
export function leaveRun(): void {
  if (!active) return;
  active.reason = 'leave';
  active.abort.abort();
  active = null;
  set({ streaming: null });
}
