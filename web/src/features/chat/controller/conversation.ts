// The conversation on screen: asking, ending it, starting afresh, and
// reopening a task with its saved history.
import { ModuleStore } from '../../../core/stores/moduleStore';
import { RailStore } from '../../../core/stores/railStore';
import { SiteStore } from '../../../core/stores/siteStore';
import { WorkApi } from '../../../core/stores/workApi';
import { escapeHtml } from '../chatRun';
import { fromHistoryEntries } from '../history';
import type { ChatMessage } from '../types';
import { blockSaves, flushSave, scheduleSave, taskNumber } from './historySave';
import { leaveRun, sendStep, stop } from './runs';
import { APP_LOGO, DEFAULT_ANSWERING, DEFAULT_HERO, deps, get, newId, set, userAvatar } from './store';

/** Bumped whenever a conversation ends on screen; late answers for an older one are dropped. */
let conversation = 0;
let taskStarted = false;

/** The conversation on screen ends: a new one starts without a task. */
function nextConversation(): void {
  conversation++;
  taskStarted = false;
  blockSaves(false);
}

export function endConversation(): void {
  flushSave();
  leaveRun();
  nextConversation();
}

/** For tests: the conversation ends without its pending save. */
export const endConversationForTests = nextConversation;

function storeMention(text: string): void {
  try {
    const { sites, current } = SiteStore.getState();
    for (let i = 0; i < sites.length; i++) {
      const site = sites[i];
      if (!site.mer_id || !site.n || !text.includes(site.n)) continue;
      if (i === current) continue;
      SiteStore.getState().setCurrent(i);
      deps.notice(`已切换到「${site.n}」，以下按该店回答`, 'info');
      return;
    }
  } catch {
    /* the conversation goes on */
  }
}

export function ask(text: string): void {
  stop();
  set({ guideHidden: true });
  deps.switchToAi();
  const before = get().messages;
  const user: ChatMessage = { id: newId(), role: 'user', name: '我', avatar: userAvatar(), bubble: escapeHtml(text), files: [] };
  set({ messages: [...before, user] });
  if (!taskStarted) {
    taskStarted = true;
    const mine = conversation;
    void deps.createTask(get().expert, text.slice(0, 100)).then(
      (key) => {
        if (mine !== conversation || !key) return;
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
  const mine = conversation;
  taskStarted = true;
  blockSaves(true);
  set({ taskKey: key });
  let list: unknown;
  try {
    list = await WorkApi.taskHistory(taskNumber(key));
  } catch {
    return;
  }
  if (mine !== conversation) return;
  const reply = list as { messages?: unknown; list?: unknown } | null;
  const entries = Array.isArray(list) ? list : reply?.messages ?? reply?.list;
  const messages = fromHistoryEntries(entries, {
    logo: APP_LOGO, newId, expertIcon: (name) => ModuleStore.getState().experts.find((m) => m.name === name)?.icon,
  });
  blockSaves(false);
  set({ messages, guideHidden: true, hero: DEFAULT_HERO });
  RailStore.getState().setAiInsightOpen(false);
  deps.switchToAi();
}
