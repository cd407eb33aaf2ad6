// The items of the trigger lists and the add menu, built from the module
// catalogue, the agent experts and the user's stores, and what picking one does.
import { ModuleStore, moduleDescription, type ModuleRecord } from '../../../core/stores/moduleStore';
import { SiteStore } from '../../../core/stores/siteStore';
import { WorkbenchStore } from '../../../core/workbench/workbenchStore';
import { ChatStore, chatActions } from '../chatController';
import type { AgentExpert } from '../types';
import { toggleChip, type ContextChip, type Trigger } from './logic';

export interface ListItem {
  name: string;
  note: string;
  icon?: string;
  module?: ModuleRecord;
  agent?: AgentExpert;
}

export interface TriggerList {
  trigger: Trigger;
  title: string;
  items: ListItem[];
}

export function kbLabel(): string {
  return ModuleStore.getState().categories.find((c) => c.code === 'kb')?.name || '知识库';
}

const icon = (m: ModuleRecord) => (typeof m.icon === 'string' ? m.icon : undefined);

export function listFor(t: Trigger): TriggerList {
  const mods = ModuleStore.getState();
  const agents = ChatStore.getState().agentExperts;
  if (t === '@') {
    return {
      trigger: t, title: '专家',
      items: mods.experts.map((m) => ({
        name: m.name, note: moduleDescription(m), icon: icon(m), module: m,
        agent: m.agent_appid ? agents.find((a) => a.agent_appid && a.agent_appid === m.agent_appid) : undefined,
      })),
    };
  }
  if (t === '/') return { trigger: t, title: '插件', items: mods.plugins.map((m) => ({ name: m.name, note: '', icon: icon(m), module: m })) };
  if (t === '#') {
    return { trigger: t, title: kbLabel(), items: mods.kbs.map((m) => ({ name: m.name, note: moduleDescription(m) || '知识库资料', icon: icon(m), module: m })) };
  }
  const { sites, current } = SiteStore.getState();
  return {
    trigger: t, title: '我的店',
    items: sites.map((s, i) => ({ name: s.n, note: i === current ? '当前店铺' : s.pz, icon: s.logo || s.i })),
  };
}

const kindOf = (t: Trigger): ContextChip['kind'] => (t === '/' ? 'plugin' : t === '#' ? 'kb' : t === '@' ? 'expert' : 'store');

export function chipOf(t: Trigger, item: ListItem): ContextChip {
  return { kind: kindOf(t), key: item.name, label: item.name };
}

/** Picks an item of a list; `setChips` changes the composer's chips. */
export function pickItem(t: Trigger, item: ListItem, chips: ContextChip[], setChips: (c: ContextChip[]) => void): void {
  if (t === '@') {
    const appid = item.module?.agent_appid;
    const agent = appid ? ChatStore.getState().agentExperts.find((a) => a.agent_appid === appid) : undefined;
    if (agent) chatActions.enterAgentExpert(agent);
    else if (item.module) WorkbenchStore.getState().pickExpert(item.module);
    return;
  }
  if (t === '?') {
    const i = SiteStore.getState().sites.findIndex((s) => s.n === item.name);
    if (i >= 0) SiteStore.getState().setCurrent(i);
    return;
  }
  setChips(toggleChip(chips, chipOf(t, item)));
}

export function matches(item: ListItem, query: string): boolean {
  const q = query.trim().toLowerCase();
  return q === '' || item.name.toLowerCase().includes(q) || item.note.toLowerCase().includes(q);
}
