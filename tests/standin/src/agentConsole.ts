// The REST server's agent configuration calls the chat uses (AgentConsoleApi):
// the list of agent experts.
import { ok, type Handler, type Req } from './http.ts';
import type { StandinState } from './state.ts';
import { AGENT_EXPERTS } from './chatScripts.ts';

export function agentConsoleRoutes(state: StandinState) {
  const table: Record<string, Handler> = {
    'GET /api/agent/expert/lst': (req) =>
      state.switches['auth.expired'] || !state.userByToken(req.token)
        ? { status: 401, json: { status: 401, msg: 'unauthorized' } }
        : ok({ list: AGENT_EXPERTS, count: AGENT_EXPERTS.length }),
  };
  return (req: Req): Handler | null => table[`${req.method} ${req.path}`] ?? null;
}
