// Test helper: answers apiRequest calls from a table keyed by "METHOD url".
import type { AxiosRequestConfig } from 'axios';

export type ApiHandler = (config: AxiosRequestConfig) => unknown;

export function fakeApi(routes: Record<string, ApiHandler | unknown>) {
  const calls: AxiosRequestConfig[] = [];
  const request = async (config: AxiosRequestConfig) => {
    calls.push(config);
    const key = `${(config.method ?? 'get').toUpperCase()} ${config.url}`;
    if (!(key in routes)) throw new Error(`no route ${key}`);
    const r = routes[key];
    const v = typeof r === 'function' ? await (r as ApiHandler)(config) : r;
    if (v instanceof Error) throw v;
    return v;
  };
  return { calls, request, urls: () => calls.map((c) => c.url) };
}
