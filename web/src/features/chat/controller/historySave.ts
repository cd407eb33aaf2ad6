// Saving the conversation to its task: a change is saved SAVE_DELAY_MS after
// it, one save at a time; a conversation leaving the screen saves at once.
import { WorkApi } from '../../../core/stores/workApi';
import { HistoryPoster, SAVE_DELAY_MS, toHistoryEntries } from '../history';
import { ChatStore, get } from './store';

/** The task's number in its key "wt-<id>", else 0. */
export const taskNumber = (key: string | null) => {
  const n = key && key.startsWith('wt-') ? Number(key.slice(3)) : 0;
  return Number.isFinite(n) ? n : 0;
};

/** A reopened task is not saved to until its history has loaded. */
let blocked = false;

export function blockSaves(on: boolean): void {
  blocked = on;
}

const poster = new HistoryPoster((id, messages) => WorkApi.saveTaskHistory(id, messages));
let saveTimer: ReturnType<typeof setTimeout> | null = null;

function saveNow(): void {
  saveTimer = null;
  const { taskKey, messages } = get();
  const id = taskNumber(taskKey);
  if (id === 0 || blocked || messages.length === 0) return;
  poster.submit(id, toHistoryEntries(messages));
}

export function scheduleSave(): void {
  if (saveTimer !== null || get().messages.length === 0) return;
  saveTimer = setTimeout(saveNow, SAVE_DELAY_MS);
}

/** Saves a pending change of the conversation that is about to leave the screen. */
export function flushSave(): void {
  if (saveTimer === null) return;
  clearTimeout(saveTimer);
  saveNow();
}

/** For tests: the pending save dropped. */
export function dropPendingSave(): void {
  if (saveTimer !== null) clearTimeout(saveTimer);
  saveTimer = null;
}

ChatStore.subscribe((s, prev) => {
  if (s.messages !== prev.messages) scheduleSave();
});
