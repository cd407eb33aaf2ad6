// Undo of snapshots: structural actions record at once; a burst of setting edits
// is one step, recorded 500 ms after its last edit with the state before its first.
export interface History<S> {
  /** Records the state before a structural action. */
  record(before: S): void;
  /** Notes the state before a setting edit; the burst is recorded when it settles. */
  edit(before: S): void;
  undo(current: S): S | undefined;
  redo(current: S): S | undefined;
  clear(): void;
  canUndo(): boolean;
  canRedo(): boolean;
  dispose(): void;
}

export function createHistory<S>(opts: { limit?: number; groupMs?: number; onChange?: () => void } = {}): History<S> {
  const limit = opts.limit ?? 60;
  const groupMs = opts.groupMs ?? 500;
  let undo: S[] = [];
  let redo: S[] = [];
  let pending: { before: S } | null = null;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const changed = () => opts.onChange?.();

  const push = (s: S) => {
    undo.push(s);
    if (undo.length > limit) undo.shift();
    redo = [];
    changed();
  };
  const stopTimer = () => {
    if (timer !== undefined) clearTimeout(timer);
    timer = undefined;
  };
  const settle = () => {
    stopTimer();
    if (pending) {
      const { before } = pending;
      pending = null;
      push(before);
    }
  };

  return {
    record(before) {
      settle();
      push(before);
    },
    edit(before) {
      if (!pending) pending = { before };
      stopTimer();
      timer = setTimeout(settle, groupMs);
    },
    undo(current) {
      settle();
      const s = undo.pop();
      if (s === undefined) return undefined;
      redo.unshift(current);
      changed();
      return s;
    },
    redo(current) {
      settle();
      const s = redo.shift();
      if (s === undefined) return undefined;
      undo.push(current);
      changed();
      return s;
    },
    clear() {
      stopTimer();
      pending = null;
      undo = [];
      redo = [];
      changed();
    },
    canUndo: () => undo.length > 0 || pending !== null,
    canRedo: () => redo.length > 0,
    dispose: stopTimer,
  };
}
