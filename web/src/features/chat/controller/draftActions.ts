// The assistant's drafts in the conversation: confirmed on the agent server
// (the store-page draft of the side panel follows), or cancelled.
import { failureToast } from '../../../core/toast';
import { confirmAgentDraft } from '../agentChat';
import { confirmOutcome } from '../drafts';
import type { ChatDraft } from '../types';
import { deps, get, set } from './store';

export function updateDraft(id: string, patch: (d: ChatDraft) => ChatDraft | undefined): void {
  set((s) => ({ messages: s.messages.map((m) => (m.id === id && m.draft ? { ...m, draft: patch(m.draft) } : m)) }));
}

export async function confirmDraft(id: string): Promise<void> {
  const draft = get().messages.find((m) => m.id === id)?.draft;
  if (!draft || draft.status !== 'pending') return;
  updateDraft(id, (d) => ({ ...d, status: 'confirming' }));
  let outcome: ReturnType<typeof confirmOutcome>;
  try {
    outcome = confirmOutcome(await confirmAgentDraft(draft.draft_id, '', draft.action));
  } catch (e) {
    // One error toast: "确认失败" with the reason, in place of the request's own.
    outcome = { ok: false, message: failureToast(e, '确认失败') ?? '' };
  }
  if (outcome.ok) {
    const result = outcome.result;
    updateDraft(id, (d) => ({ ...d, status: 'confirmed', result }));
    const diy = get().diyDraft;
    if (draft.action === 'diy' && diy && diy.draft_id === draft.draft_id) set({ diyDraft: { ...diy, status: 'confirmed', result } });
  } else {
    updateDraft(id, (d) => ({ ...d, status: 'pending' }));
    if (outcome.message) deps.notice(outcome.message, 'error');
  }
}
