// The stand-in servers for the flows, on free loopback ports, and the page-side
// switch that points a local-profile bundle at them.
import { startStandin, type Standin } from '../../standin/src/server.ts';

export type { Standin };

export function startStandinOnFreePorts(): Promise<Standin> {
  return startStandin({ ports: { rest: 0, agent: 0, ws: 0 } });
}

/** The raw local-storage key and value that move the pages' local profile to `s`. */
export function standinOverride(s: Standin): [string, string] {
  return ['hv_standin_bases', JSON.stringify(s.bases)];
}
