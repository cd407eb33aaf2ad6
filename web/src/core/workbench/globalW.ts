// `window.__w`: the workbench's callbacks for code that gets no props (the title
// bar, the chat's file actions). The workbench replaces it after every render and
// removes it when it unmounts.
import type { ToastKind } from '../toast';

export interface WorkbenchGlobal {
  /** A short message of the given kind (a success when none is given). */
  toast(text: string, kind?: ToastKind): void;
  openDw(key: string): void;
  onSearch(): void;
  onNewTask(): void;
  onHistory(): void;
  openTool(key: string): void;
}

/** What the stand-in build gives a test rig: views that nothing on screen opens (the drive). */
export interface RigGlobal {
  setView(view: { type: string } & Record<string, unknown>): void;
}

declare global {
  interface Window {
    __w?: WorkbenchGlobal;
    __hv_rig?: RigGlobal;
  }
}

export function workbenchGlobal(): WorkbenchGlobal | undefined {
  return window.__w;
}
