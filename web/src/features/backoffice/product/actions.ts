// The one routine of the list's actions: busy while it runs; on success the
// action's text, its dialog closed, the selection cleared and the list
// reloaded; on failure the server's message or "操作失败".
import type { PageApi } from '../../../list/definePage';
import { reportFailure, type ToastKind } from '../../../core/toast';

export async function act(page: PageApi, work: () => Promise<unknown>, done: string): Promise<boolean> {
  const core = page.store.getState();
  const ok = await core.run(work, { failure: '操作失败' });
  if (ok) {
    page.toast(done, 'success');
    core.clearChecked();
    core.close();
  }
  return ok;
}

/** "已…" + N + " 项" outcome texts of the batch actions. */
export const countText = (head: string, n: number, tail = ' 项') => `${head}${n}${tail}`;

/** A failure's text once: none when the request wrapper has shown it. */
export function report(e: unknown, fallback: string, toast: (t: string, kind?: ToastKind) => void) {
  reportFailure(toast, e, fallback);
}
