// The chat controller: one conversation on screen, its task and saved history,
// the answering expert or crew, and the streamed run that fills the reply. The
// workbench creates it once (through `configureChat`) and keeps it for the life
// of the page, so a conversation survives switching views. State lives in a
// zustand store that the page reads by selector; the run's own state (abort
// handle, watchdog, member bubbles) lives in the run's closure.
import { create } from 'zustand';
import { apiRequest } from '../../core/http';
import { AuthStore } from '../../core/authStore';
import { ModuleStore, moduleDescription, type ModuleRecord } from '../../core/stores/moduleStore';
import { RailStore } from '../../core/stores/railStore';
import { SiteStore } from '../../core/stores/siteStore';
import { WorkApi } from '../../core/stores/workApi';
import { confirmAgentDraft, streamAgentChat, type CrewEntry } from './agentChat';
import { saveListedFiles } from './agentFiles';
import {
  agentMessage, applyEvent, escapeHtml, EXPERT_COLOUR, failedRun, newRun, stoppedRun, type Identity, type RunEffect, type RunState,
} from './chatRun';
import { confirmOutcome } from './drafts';
import { ASSISTANT_NAME, fromHistoryEntries, HistoryPoster, SAVE_DELAY_MS, toHistoryEntries } from './history';
import type { AgentExpert, AnsweringExpert, ChatDraft, ChatMessage, CrewMember } from './types';
import { failureToast, type ToastKind } from '../../core/toast';

export const WATCHDOG_TICK_MS = 10000;
export const WATCHDOG_IDLE_MS = 90000;
export const APP_LOGO = '/logo-m1-ico.png';
export const DEFAULT_HERO = { h1: '老板，今天从哪里开始做起？', p: '' };
const DEFAULT_ANSWERING: AnsweringExpert = { expertId: 0, name: '通用助手' };

export interface ChatDeps {
  /** Shows the `ai` centre view. */
  switchToAi(): void;
  /** Creates the task of a conversation; its key "wt-<id>", or null. */
  createTask(expert: ModuleRecord | null, title: string): Promise<string | null>;
  notice(text: string, kind?: ToastKind): void;
  /** The workbench's idea of the expert the chat talks to. */
  setChatExpert?(module: ModuleRecord | null): void;
}

let deps: ChatDeps = {
  switchToAi: () => undefined,
  createTask: async () => null,
  notice: () => undefined,
};

export function configureChat(d: ChatDeps): void {
  deps = d;
}

export interface ChatState {
  messages: ChatMessage[];
  hero: { h1: string; p: string };
  guideHidden: boolean;
  expert: ModuleRecord | null;
  answering: AnsweringExpert;
  agentExperts: AgentExpert[];
  crewMembers: CrewMember[];
  crewMode: string;
  taskKey: string | null;
  diyDraft: ChatDraft | null;
  /** The reply bubble's id, "crew", or null while nothing streams. */
  streaming: string | null;
  /** The composer's text. */
  input: string;
  modelId: number;
  customModelId: number;
}

const initial = (): ChatState => ({
  messages: [],
  hero: DEFAULT_HERO,
  guideHidden: false,
  expert: null,
  answering: DEFAULT_ANSWERING,
  agentExperts: [],
  crewMembers: [],
  crewMode: 'sequential',
  taskKey: null,
  diyDraft: null,
  streaming: null,
  input: '',
  modelId: 0,
  customModelId: 0,
});

export const ChatStore = create<ChatState>(() => initial());
const set = ChatStore.setState;
const get = ChatStore.getState;

// ---- conversation bookkeeping -------------------------------------------------

let counter = 0;
const newId = () => `m${++counter}`;
/** Bumped whenever a conversation ends on screen; late answers for an older one are dropped. */
let conversation = 0;
let taskStarted = false;
/** A reopened task is not saved to until its history has loaded. */
let historyBlocked = false;

const isUrl = (s: unknown): s is string => typeof s === 'string' && /^(?:https?:|data:|\/)/i.test(s);
const firstChar = (s: string) => [...s][0] ?? '';

/** The avatar of an expert by name: its module icon when that is a URL, else the name's first character. */
export function avatarByName(name: string): string {
  const m = ModuleStore.getState().experts.find((x) => x.name === name);
  return isUrl(m?.icon) ? m!.icon! : firstChar(name);
}

function userAvatar(): string {
  const a = AuthStore.getState().info?.avatar;
  return typeof a === 'string' && a !== '' ? a : APP_LOGO;
}

// ---- history saving -----------------------------------------------------------

const taskNumber = (key: string | null) => {
  const n = key && key.startsWith('wt-') ? Number(key.slice(3)) : 0;
  return Number.isFinite(n) ? n : 0;
};

const poster = new HistoryPoster((id, messages) => WorkApi.saveTaskHistory(id, messages));
let saveTimer: ReturnType<typeof setTimeout> | null = null;

function saveNow(): void {
  saveTimer = null;
  const { taskKey, messages } = get();
  const id = taskNumber(taskKey);
  if (id === 0 || historyBlocked || messages.length === 0) return;
  poster.submit(id, toHistoryEntries(messages));
}

function scheduleSave(): void {
  if (saveTimer !== null || get().messages.length === 0) return;
  saveTimer = setTimeout(saveNow, SAVE_DELAY_MS);
}

/** Saves a pending change of the conversation that is about to leave the screen. */
function flushSave(): void {
  if (saveTimer === null) return;
  clearTimeout(saveTimer);
  saveNow();
}

ChatStore.subscribe((s, prev) => {
  if (s.messages !== prev.messages) scheduleSave();
});

// ---- runs -----------------------------------------------------------------------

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
async function sendStep(text: string, before: ChatMessage[]): Promise<void> {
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

function stop(): void {
  if (!active) return;
  active.reason = 'stop';
  active.abort.abort();
}

/** Ends the running request of a conversation that leaves the screen, without touching bubbles. */
function leaveRun(): void {
  if (!active) return;
  active.reason = 'leave';
  active.abort.abort();
  active = null;
  set({ streaming: null });
}

// ---- conversation operations ----------------------------------------------------

function endConversation(): void {
  flushSave();
  leaveRun();
  conversation++;
  taskStarted = false;
  historyBlocked = false;
}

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

function ask(text: string): void {
  if (active) stop();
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

function send(): void {
  const text = get().input.trim();
  if (!text) return;
  set({ input: '' });
  ask(text);
}

function reset(keepDraft = false): void {
  endConversation();
  set((s) => ({
    messages: [], taskKey: null, guideHidden: false, hero: DEFAULT_HERO, expert: null, answering: DEFAULT_ANSWERING,
    diyDraft: keepDraft ? s.diyDraft : null,
  }));
  RailStore.getState().setAiInsightOpen(false);
}

function greet(expert: AnsweringExpert, name: string, avatar: string): void {
  if (!expert.greeting || expert.greeting.trim() === '') return;
  set((s) => ({ messages: [...s.messages, agentMessage(newId(), { name, avatar, color: EXPERT_COLOUR }, expert.greeting)] }));
}

function pickExpert(module: ModuleRecord): void {
  endConversation();
  const appid = module.agent_appid;
  const agent = appid ? get().agentExperts.find((x) => x.agent_appid === appid) : undefined;
  const answering: AnsweringExpert = agent
    ? { expertId: agent.id, name: agent.name, greeting: agent.greeting, icon: agent.icon, description: agent.description }
    : DEFAULT_ANSWERING;
  set({
    crewMembers: [], messages: [], guideHidden: true, expert: module, taskKey: null, answering,
    hero: { h1: module.name, p: moduleDescription(module) },
  });
  deps.switchToAi();
  greet(answering, answering.expertId ? answering.name : module.name, isUrl(module.icon) ? module.icon : avatarByName(module.name));
}

function enterAgentExpert(agent: AgentExpert): void {
  endConversation();
  const module: ModuleRecord = {
    id: -1, parent_id: 0, category: 'expert', level: 1, code: `agent_expert_${agent.id}`, name: agent.name,
    description: agent.description ?? '', icon: agent.icon ?? '', agent_appid: agent.agent_appid ?? '', status: 1,
  };
  const answering: AnsweringExpert = { expertId: agent.id, name: agent.name, greeting: agent.greeting, icon: agent.icon, description: agent.description };
  set({ answering, expert: module, messages: [], guideHidden: true, taskKey: null, hero: { h1: agent.name, p: agent.description ?? '' } });
  RailStore.getState().setAiInsightOpen(false);
  deps.setChatExpert?.(module);
  deps.switchToAi();
  greet(answering, agent.name, isUrl(agent.icon) ? agent.icon : avatarByName(agent.name));
}

async function restoreTask(key: string): Promise<void> {
  endConversation();
  const mine = conversation;
  taskStarted = true;
  historyBlocked = true;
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
  historyBlocked = false;
  set({ messages, guideHidden: true, hero: DEFAULT_HERO });
  RailStore.getState().setAiInsightOpen(false);
  deps.switchToAi();
}

function toggleCrewMember(agent: AgentExpert): void {
  const crew = get().crewMembers;
  if (crew.some((m) => m.expertId === agent.id)) {
    set({ crewMembers: crew.filter((m) => m.expertId !== agent.id) });
    return;
  }
  set({ expert: null, answering: DEFAULT_ANSWERING, crewMembers: [...crew, { expertId: agent.id, name: agent.name, icon: agent.icon, role: '' }] });
  deps.setChatExpert?.(null);
}

function updateDraft(id: string, patch: (d: ChatDraft) => ChatDraft | undefined): void {
  set((s) => ({ messages: s.messages.map((m) => (m.id === id && m.draft ? { ...m, draft: patch(m.draft) } : m)) }));
}

async function confirmDraft(id: string): Promise<void> {
  const draft = get().messages.find((m) => m.id === id)?.draft;
  if (!draft || draft.status !== 'pending') return;
  updateDraft(id, (d) => ({ ...d, status: 'confirming' }));
  let outcome: ReturnType<typeof confirmOutcome>;
  try {
    outcome = confirmOutcome(await confirmAgentDraft(draft.draft_id, '', draft.action));
  } catch (e) {
    // One error toast: "确认失败" with the reason, in place of the request's own.
    outcome = { ok: false, message: failureToast(e, '确认失败') ?? '' };
  }
  if (outcome.ok) {
    const result = outcome.result;
    updateDraft(id, (d) => ({ ...d, status: 'confirmed', result }));
    const diy = get().diyDraft;
    if (draft.action === 'diy' && diy && diy.draft_id === draft.draft_id) set({ diyDraft: { ...diy, status: 'confirmed', result } });
  } else {
    updateDraft(id, (d) => ({ ...d, status: 'pending' }));
    if (outcome.message) deps.notice(outcome.message, 'error');
  }
}

async function loadAgentExperts(): Promise<void> {
  try {
    const reply = await apiRequest<unknown>({ url: '/api/agent/expert/lst', method: 'get' });
    const list = Array.isArray(reply) ? reply : (reply as { list?: unknown } | null)?.list;
    if (!Array.isArray(list)) return;
    const experts = list
      .filter((x): x is Record<string, unknown> => !!x && typeof x === 'object')
      .map((x) => ({
        id: Number(x.id) || 0, name: String(x.name ?? ''), greeting: typeof x.greeting === 'string' ? x.greeting : '',
        icon: typeof x.icon === 'string' ? x.icon : '', description: typeof x.description === 'string' ? x.description : '',
        agent_appid: x.agent_appid === undefined || x.agent_appid === null ? '' : String(x.agent_appid),
      }));
    set({ agentExperts: experts });
  } catch {
    /* the list stays empty */
  }
}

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
  if (saveTimer !== null) clearTimeout(saveTimer);
  saveTimer = null;
  leaveRun();
  active = null;
  conversation++;
  taskStarted = false;
  historyBlocked = false;
  started = false;
  counter = 0;
  ChatStore.setState(initial(), true);
}
