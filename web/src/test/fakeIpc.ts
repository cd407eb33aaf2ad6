// A fake of the shell's IPC object for unit tests: commands answer from a table
// of handlers; every call is recorded.
import { vi } from 'vitest';
import type { EventHandler, HvIpc } from '../desktop/ipc';
import { resetIpcForTests } from '../desktop/ipc';

export type Handler = (args: Record<string, unknown>) => unknown;

export interface FakeIpc extends HvIpc {
  calls: Array<{ cmd: string; args: Record<string, unknown> }>;
  fire(event: string, payload: unknown): void;
  listenerCount(event: string): number;
}

export function installFakeIpc(handlers: Record<string, Handler>, label = 'main'): FakeIpc {
  resetIpcForTests();
  const listeners = new Map<string, Set<EventHandler>>();
  const fake: FakeIpc = {
    label,
    ready: Promise.resolve(),
    calls: [],
    invoke: vi.fn(async (cmd: string, args: object = {}) => {
      fake.calls.push({ cmd, args: args as Record<string, unknown> });
      const h = handlers[cmd];
      if (!h) throw `Command ${cmd} not found`;
      return h(args as Record<string, unknown>);
    }),
    async listen(event, handler) {
      if (!listeners.has(event)) listeners.set(event, new Set());
      listeners.get(event)!.add(handler);
      return () => listeners.get(event)?.delete(handler);
    },
    async emit(event, payload) {
      fake.fire(event, payload);
    },
    async emitTo(_label, event, payload) {
      fake.fire(event, payload);
    },
    fire(event, payload) {
      listeners.get(event)?.forEach((h) => h(payload, event));
    },
    listenerCount(event) {
      return listeners.get(event)?.size ?? 0;
    },
  };
  window.__HV_IPC__ = fake;
  return fake;
}

/** Settings and credentials kept the way the shell keeps them. */
export function shellStores(init: { sections?: Record<string, unknown>; credentials?: Record<string, string> } = {}) {
  const sections: Record<string, unknown> = { ...(init.sections ?? {}) };
  const credentials: Record<string, string> = { ...(init.credentials ?? {}) };
  const handlers: Record<string, Handler> = {
    setting_get: ({ section }) => {
      if (section !== 'account' && section !== 'system') throw 'unknown section';
      return sections[section as string] ?? null;
    },
    setting_set: ({ section, value }) => {
      if (section !== 'account' && section !== 'system') throw 'unknown section';
      sections[section as string] = structuredClone(value);
      return null;
    },
    credential_get: ({ key }) => credentials[key as string] ?? null,
    credential_set: ({ key, value }) => {
      credentials[key as string] = value as string;
      return null;
    },
    credential_delete: ({ key }) => {
      delete credentials[key as string];
      return null;
    },
  };
  return { sections, credentials, handlers };
}
