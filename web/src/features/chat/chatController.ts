// The chat controller: one conversation on screen, its task and saved history,
// the answering expert or crew, and the streamed run that fills the reply. The
// workbench creates it once (through `configureChat`) and keeps it for the life
// of the page, so a conversation survives switching views. State lives in a
// zustand store that the page reads by selector (controller/store.ts); the
// jobs live beside it: saving the history (historySave.ts), the run
// (runs.ts), the conversation (conversation.ts), the experts and the crew
// (experts.ts) and the drafts (draftActions.ts). This module puts the actions
// together.
import { ModuleStore } from '../../core/stores/moduleStore';
import type { ChatDraft } from './types';
import { ask, endConversationForTests, reset, restoreTask, send } from './controller/conversation';
import { confirmDraft, updateDraft } from './controller/draftActions';
import { enterAgentExpert, loadAgentExperts, pickExpert, toggleCrewMember } from './controller/experts';
import { dropPendingSave } from './controller/historySave';
import { leaveRun, stop } from './controller/runs';
import { ChatStore, DEFAULT_ANSWERING, deps, initial, resetIdsForTests, set } from './controller/store';

export { WATCHDOG_IDLE_MS, WATCHDOG_TICK_MS } from './controller/runs';
export { APP_LOGO, avatarByName, ChatStore, configureChat, DEFAULT_HERO, type ChatDeps, type ChatState } from './controller/store';

export const chatActions = {
  send,
  ask,
  askAboutSelected(selection: number | Array<number | string>) {
    const count = Array.isArray(selection) ? selection.length : selection;
    set({ input: `帮我处理刚才在商品列表里选中的 ${count} 个商品` });
    send();
  },
  setInput: (input: string) => set({ input }),
  reset: () => reset(false),
  newSession: () => reset(true),
  clearExpert() {
    reset(true);
    set({ crewMembers: [] });
    deps.setChatExpert?.(null);
  },
  clearAgentExpert() {
    set({ answering: DEFAULT_ANSWERING });
    chatActions.clearExpert();
  },
  pickExpert,
  startWithExpert: pickExpert,
  enterAgentExpert,
  restoreTask: (key: string) => void restoreTask(key),
  restoreTaskAsync: restoreTask,
  toggleCrewMember,
  removeCrewMember: (expertId: number) => set((s) => ({ crewMembers: s.crewMembers.filter((m) => m.expertId !== expertId) })),
  clearCrew: () => set({ crewMembers: [] }),
  setCrewMode: (mode: string) => set({ crewMode: mode }),
  stop,
  confirmDraft: (id: string) => void confirmDraft(id),
  confirmDraftAsync: confirmDraft,
  cancelDraft: (id: string) => updateDraft(id, () => undefined),
  setDiyDraft: (d: ChatDraft | null) => set({ diyDraft: d }),
};

let started = false;
/** Loads the agent experts and the module catalogue once per page. */
export function startChatController(): void {
  if (started) return;
  started = true;
  void loadAgentExperts();
  void ModuleStore.getState().load().catch(() => undefined);
}

/** For tests: a fresh controller. */
export function resetChatForTests(): void {
  dropPendingSave();
  leaveRun();
  endConversationForTests();
  started = false;
  resetIdsForTests();
  ChatStore.setState(initial(), true);
}
