// The chat's one store, the services the workbench hands it, the message ids
// and the avatars that the other controller modules share.
import { create } from 'zustand';
import { AuthStore } from '../../../core/authStore';
import { ModuleStore, type ModuleRecord } from '../../../core/stores/moduleStore';
import type { ToastKind } from '../../../core/toast';
import type { AgentExpert, AnsweringExpert, ChatDraft, ChatMessage, CrewMember } from '../types';

export const APP_LOGO = '/logo-m1-ico.png';
export const DEFAULT_HERO = { h1: '老板，今天从哪里开始做起？', p: '' };
export const DEFAULT_ANSWERING: AnsweringExpert = { expertId: 0, name: '通用助手' };

export interface ChatDeps {
  /** Shows the `ai` centre view. */
  switchToAi(): void;
  /** Creates the task of a conversation; its key "wt-<id>", or null. */
  createTask(expert: ModuleRecord | null, title: string): Promise<string | null>;
  notice(text: string, kind?: ToastKind): void;
  /** The workbench's idea of the expert the chat talks to. */
  setChatExpert?(module: ModuleRecord | null): void;
}

/** The services as configured (the workbench sets them once at start). */
export let deps: ChatDeps = {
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

export const initial = (): ChatState => ({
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
export const set = ChatStore.setState;
export const get = ChatStore.getState;

let counter = 0;
export const newId = () => `m${++counter}`;

/** For tests: message ids count from the start again. */
export function resetIdsForTests(): void {
  counter = 0;
}

export const isUrl = (s: unknown): s is string => typeof s === 'string' && /^(?:https?:|data:|\/)/i.test(s);
const firstChar = (s: string) => [...s][0] ?? '';

/** The avatar of an expert by name: its module icon when that is a URL, else the name's first character. */
export function avatarByName(name: string): string {
  const m = ModuleStore.getState().experts.find((x) => x.name === name);
  return isUrl(m?.icon) ? m!.icon! : firstChar(name);
}

export function userAvatar(): string {
  const a = AuthStore.getState().info?.avatar;
  return typeof a === 'string' && a !== '' ? a : APP_LOGO;
}
