// The server bases of the pages, from one profile chosen when the bundle is built:
//   VITE_HV_PROFILE=local (default): the stand-in servers on loopback
//     (tests/standin), REST 18380, agent 18328, push socket 18327;
//   VITE_HV_PROFILE=prod with VITE_HV_SERVER_HOST=<host>: the maker's servers,
//     REST https://<host>, agent https://<host>:8328, push wss://<host>:8327.
// Only the local profile lets a test rig move the stand-in to other ports, by the
// raw local-storage key "hv_standin_bases"; the production bundle has no such code.
// isServerUrl tells whether a URL lies under one of these bases: only such
// requests may carry the login token.

export interface ServerBases {
  php_base: string;
  agent_base: string;
  ws_base: string;
  shop_base: string;
}

export const STANDIN_OVERRIDE_KEY = 'hv_standin_bases';
const BACKOFFICE_WEB_BASE = 'http://127.0.0.1:9528';

const trimSlash = (s: string) => s.replace(/\/+$/, '');

function builtIn(): ServerBases {
  if (import.meta.env.VITE_HV_PROFILE === 'prod') {
    const host = String(import.meta.env.VITE_HV_SERVER_HOST ?? '');
    const php = `https://${host}`;
    return { php_base: php, agent_base: `https://${host}:8328`, ws_base: `wss://${host}:8327`, shop_base: php };
  }
  const local: ServerBases = {
    php_base: 'http://127.0.0.1:18380',
    agent_base: 'http://127.0.0.1:18328',
    ws_base: 'ws://127.0.0.1:18327',
    shop_base: 'http://127.0.0.1:18380',
  };
  try {
    const raw = window.localStorage.getItem(STANDIN_OVERRIDE_KEY);
    const o = raw ? (JSON.parse(raw) as Partial<ServerBases>) : null;
    const loopback = (u: unknown): u is string => typeof u === 'string' && /^(?:https?|wss?):\/\/127\.0\.0\.1:\d+\/?$/.test(u);
    if (o) {
      if (loopback(o.php_base)) local.php_base = local.shop_base = o.php_base;
      if (loopback(o.agent_base)) local.agent_base = o.agent_base;
      if (loopback(o.ws_base)) local.ws_base = o.ws_base;
    }
  } catch {
    /* no override */
  }
  return local;
}

let bases: ServerBases | null = null;
function current(): ServerBases {
  if (!bases) {
    const b = builtIn();
    bases = {
      php_base: trimSlash(b.php_base),
      agent_base: trimSlash(b.agent_base),
      ws_base: trimSlash(b.ws_base),
      shop_base: trimSlash(b.shop_base),
    };
  }
  return bases;
}

export const phpBase = () => current().php_base;
export const agentBase = () => current().agent_base;
export const wsBase = () => current().ws_base;
export const shopBase = () => current().shop_base;
export const backofficeWebBase = () => BACKOFFICE_WEB_BASE;

/** Whether `url` lies under `base` (the base itself, or followed by "/", "?" or "#"). */
function under(url: string, base: string): boolean {
  if (!base || !url.startsWith(base)) return false;
  const next = url.charAt(base.length);
  return next === '' || next === '/' || next === '?' || next === '#';
}

/**
 * Whether a full URL goes to one of the configured servers (REST, agent or shop
 * base), so that it may carry the login token. Any other origin never gets it.
 */
export function isServerUrl(url: string): boolean {
  const b = current();
  return [b.php_base, b.agent_base, b.shop_base].some((base) => under(url, base));
}
