// Who answers: a module expert, an agent expert, or a crew of agents; the
// agent experts' list, loaded once per page.
import { apiRequest } from '../../../core/http';
import { moduleDescription, type ModuleRecord } from '../../../core/stores/moduleStore';
import { RailStore } from '../../../core/stores/railStore';
import { agentMessage, EXPERT_COLOUR } from '../chatRun';
import type { AgentExpert, AnsweringExpert } from '../types';
import { endConversation } from './conversation';
import { avatarByName, DEFAULT_ANSWERING, deps, get, isUrl, newId, set } from './store';

function greet(expert: AnsweringExpert, name: string, avatar: string): void {
  if (!expert.greeting || expert.greeting.trim() === '') return;
  set((s) => ({ messages: [...s.messages, agentMessage(newId(), { name, avatar, color: EXPERT_COLOUR }, expert.greeting)] }));
}

export function pickExpert(module: ModuleRecord): void {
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

export function enterAgentExpert(agent: AgentExpert): void {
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

export function toggleCrewMember(agent: AgentExpert): void {
  const crew = get().crewMembers;
  if (crew.some((m) => m.expertId === agent.id)) {
    set({ crewMembers: crew.filter((m) => m.expertId !== agent.id) });
    return;
  }
  set({ expert: null, answering: DEFAULT_ANSWERING, crewMembers: [...crew, { expertId: agent.id, name: agent.name, icon: agent.icon, role: '' }] });
  deps.setChatExpert?.(null);
}

export async function loadAgentExperts(): Promise<void> {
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
