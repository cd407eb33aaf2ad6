// Events between the shell and the pages: native code and pages emit named
// events with a JSON payload; a page receives only the names it listens to.
import { isDesktopShell, NOT_IN_SHELL, toError, type EventHandler, type UnlistenFn } from './ipc';

function ipcOrThrow() {
  if (!isDesktopShell()) throw new Error(NOT_IN_SHELL);
  return window.__HV_IPC__!;
}

export async function listen<T = unknown>(event: string, handler: EventHandler<T>): Promise<UnlistenFn> {
  const ipc = ipcOrThrow();
  await ipc.ready;
  try {
    return await ipc.listen(event, handler as EventHandler);
  } catch (e) {
    throw toError(e);
  }
}

/** Listens for one delivery of `event`, then stops listening. */
export async function once<T = unknown>(event: string, handler: EventHandler<T>): Promise<UnlistenFn> {
  let stop: UnlistenFn | null = null;
  let fired = false;
  stop = await listen<T>(event, (payload, name) => {
    if (fired) return;
    fired = true;
    stop?.();
    handler(payload, name);
  });
  return stop;
}

export async function emit(event: string, payload?: unknown): Promise<void> {
  const ipc = ipcOrThrow();
  await ipc.ready;
  try {
    await ipc.emit(event, payload ?? null);
  } catch (e) {
    throw toError(e);
  }
}

export async function emitTo(label: string, event: string, payload?: unknown): Promise<void> {
  const ipc = ipcOrThrow();
  await ipc.ready;
  try {
    await ipc.emitTo(label, event, payload ?? null);
  } catch (e) {
    throw toError(e);
  }
}
