// The conversation on screen: asking, ending it, starting afresh, and
// reopening a task with its saved history.
import { ModuleStore } from '../../../core/stores/moduleStore';
import { RailStore } from '../../../core/stores/railStore';
import { SiteStore } from '../../../core/stores/siteStore';
import { WorkApi } from '../../../core/stores/workApi';
import { escapeHtml } from '../chatRun';
import { fromHistoryEntries } from '../history';
import type { ChatMessage } from '../types';
import { flushSave, scheduleSave, taskNumber } from './historySave';
import { leaveRun, running, sendStep, stop } from './runs';
import { APP_LOGO, DEFAULT_ANSWERING, DEFAULT_HERO, deps, get, newId, session, set, userAvatar } from './store';

export function endConversation(): void {
  flushSave();
  leaveRun();
  session.conversation++;
  session.taskStarted = false;
  session.historyBlocked = false;
}

function storeMention(text: string): void {
  try {
    const { sites, current } = SiteStore.getState();
    for (let i = 0; i < sites.length; i++) {
      const site = sites[i];
      if (!site.mer_id || !site.n || !text.includes(site.n)) continue;
      if (i === current) continue;
      SiteStore.getState().setCurrent(i);
      deps().notice(`已切换到「${site.n}」，以下按该店回答`, 'info');
      return;
    }
  } catch {
    /* the conversation goes on */
  }
}

export function ask(text: string): void {
  if (running()) stop();
  set({ guideHidden: true });
  deps().switchToAi();
  const before = get().messages;
  const user: ChatMessage = { id: newId(), role: 'user', name: '我', avatar: userAvatar(), bubble: escapeHtml(text), files: [] };
  set({ messages: [...before, user] });
  if (!session.taskStarted) {
    session.taskStarted = true;
    const mine = session.conversation;
    void deps().createTask(get().expert, text.slice(0, 100)).then(
      (key) => {
        if (mine !== session.conversation || !key) return;
        set({ taskKey: key });
        scheduleSave();
      },
      () => undefined,
    );
  }
  storeMention(text);
  void sendStep(text, before);
}

export function send(): void {
  const text = get().input.trim();
  if (!text) return;
  set({ input: '' });
  ask(text);
}

export function reset(keepDraft = false): void {
  endConversation();
  set((s) => ({
    messages: [], taskKey: null, guideHidden: false, hero: DEFAULT_HERO, expert: null, answering: DEFAULT_ANSWERING,
    diyDraft: keepDraft ? s.diyDraft : null,
  }));
  RailStore.getState().setAiInsightOpen(false);
}

export async function restoreTask(key: string): Promise<void> {
  endConversation();
  const mine = session.conversation;
  session.taskStarted = true;
  session.historyBlocked = true;
  set({ taskKey: key });
  let list: unknown;
  try {
    list = await WorkApi.taskHistory(taskNumber(key));
  } catch {
    return;
  }
  if (mine !== session.conversation) return;
  const reply = list as { messages?: unknown; list?: unknown } | null;
  const entries = Array.isArray(list) ? list : reply?.messages ?? reply?.list;
  const messages = fromHistoryEntries(entries, {
    logo: APP_LOGO, newId, expertIcon: (name) => ModuleStore.getState().experts.find((m) => m.name === name)?.icon,
  });
  session.historyBlocked = false;
  set({ messages, guideHidden: true, hero: DEFAULT_HERO });
  RailStore.getState().setAiInsightOpen(false);
  deps().switchToAi();
}
