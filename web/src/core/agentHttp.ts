// The one way the AI pages reach the agent server: the browser's fetch with the
// login header, sent only to the configured agent base. HTTP 401 runs the forced
// logout; a JSON reply whose `status` is not 200, or whose `ok` is false, is a
// failure with its `message`.
import { agentBase } from './serverBases';
import { getSessionToken } from './session';
import { forceLogout } from './http';

export const LOGIN_EXPIRED = '登录已过期';

/** Relative agent URLs ("/v1/…", "/v2/…") get the agent base in front; http(s) URLs stay. */
export function agentUrl(url: string): string {
  if (/^https?:/i.test(url)) return url;
  if (url.startsWith('/v1/') || url.startsWith('/v2/')) return agentBase() + url;
  return url;
}

/** Whether `url` goes to the agent server, so that it may carry the login token. */
export function isAgentUrl(url: string): boolean {
  const base = agentBase();
  return url === base || url.startsWith(`${base}/`);
}

export function agentHeaders(url: string, json: boolean): Record<string, string> {
  const h: Record<string, string> = {};
  if (json) h['Content-Type'] = 'application/json';
  const token = getSessionToken();
  if (token && isAgentUrl(url)) h['X-Token'] = `Bearer ${token}`;
  return h;
}

/** POSTs JSON to the agent server; 401 logs out and fails with "登录已过期". */
export async function agentPost(path: string, body: unknown, signal?: AbortSignal): Promise<Response> {
  const url = agentUrl(path);
  const res = await fetch(url, { method: 'POST', headers: agentHeaders(url, true), body: JSON.stringify(body), signal });
  if (res.status === 401) {
    void forceLogout();
    throw new Error(LOGIN_EXPIRED);
  }
  return res;
}

/** A parsed JSON reply as an object (anything else counts as an empty object). */
export async function replyObject(res: Response): Promise<Record<string, unknown>> {
  try {
    const v: unknown = await res.json();
    return v && typeof v === 'object' && !Array.isArray(v) ? (v as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

/** The failure text of a reply object, or null when it succeeded. */
export function replyFailure(reply: Record<string, unknown>, fallback: string): string | null {
  const failed = ('status' in reply && Number(reply.status) !== 200) || reply.ok === false;
  if (!failed) return null;
  return typeof reply.message === 'string' && reply.message !== '' ? reply.message : fallback;
}
