// The page's end of the shell's IPC bridge. The shell injects `window.__HV_IPC__`
// into every page of the app's own origin before the page's scripts run; in a
// plain browser it is absent. Everything in web/src/desktop/ goes through here,
// and page code reaches all of it only through bridge.ts.

export type UnlistenFn = () => void;
export type EventHandler<T = unknown> = (payload: T, event: string) => void;

export interface HvIpc {
  label: string;
  ready: Promise<void>;
  invoke(cmd: string, args?: object): Promise<unknown>;
  listen(event: string, handler: EventHandler): Promise<UnlistenFn>;
  emit(event: string, payload?: unknown): Promise<void>;
  emitTo(label: string, event: string, payload?: unknown): Promise<void>;
}

declare global {
  interface Window {
    __HV_IPC__?: HvIpc;
  }
}

function reachable(): HvIpc | null {
  if (typeof window === 'undefined') return null;
  const ipc = window.__HV_IPC__;
  return ipc && typeof ipc.invoke === 'function' ? ipc : null;
}

/** True exactly when the shell's IPC object is on this page's window. */
export function isDesktopShell(): boolean {
  return reachable() !== null;
}

/** The bridge rejects with a bare message string; pages get an Error with it. */
export function toError(reason: unknown): Error {
  if (reason instanceof Error) return reason;
  if (typeof reason === 'string') return new Error(reason);
  if (reason && typeof reason === 'object' && typeof (reason as { message?: unknown }).message === 'string') {
    return new Error((reason as { message: string }).message);
  }
  return new Error(String(reason));
}

export const NOT_IN_SHELL = 'not running in the desktop shell';

// The channel connects asynchronously; the first use waits for it once.
let readyWait: Promise<HvIpc> | null = null;
async function connected(): Promise<HvIpc> {
  const ipc = reachable();
  if (!ipc) throw new Error(NOT_IN_SHELL);
  if (!readyWait) {
    readyWait = Promise.resolve(ipc.ready).then(() => ipc, (e) => {
      readyWait = null;
      throw toError(e);
    });
  }
  return readyWait;
}

/** Calls an app command or a facility operation ("window.show"); rejects with an Error. */
export async function invoke<T = unknown>(cmd: string, args?: object): Promise<T> {
  const ipc = await connected();
  try {
    return (await ipc.invoke(cmd, args ?? {})) as T;
  } catch (e) {
    throw toError(e);
  }
}

/** The label of the window this page runs in ("main" in a browser). */
export function currentLabel(): string {
  return reachable()?.label ?? 'main';
}

/** Forgets the connection (tests swap the injected object between cases). */
export function resetIpcForTests(): void {
  readyWait = null;
}
