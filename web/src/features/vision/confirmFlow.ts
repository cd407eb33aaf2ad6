// Confirming a waiting intent into an order draft of the chosen store: patch
// the extract with the merchant's edits, make the draft, confirm the draft.
//
// A draft is made on the server before its confirmation can fail (stock,
// warehouse, network). Making a second one on a retry would leave two drafts of
// one intent, and both could become orders. So a made draft is remembered per
// intent and store until its confirmation succeeds, and a retry with the same
// edits confirms that draft again. When the edits changed, the remembered draft
// no longer matches them: it is cancelled first and a new one is made. The
// memory lives for the page's life (module state, main thread only).
import type { MadeDraft } from './visionApi';
import { editPatch, type Extract, type ExtractFields, type IntentEdits } from './visionModel';

export interface ConfirmDeps {
  edit(id: number, changed: Record<string, unknown>): Promise<ExtractFields>;
  makeDraft(id: number, merId: number): Promise<MadeDraft>;
  confirmDraft(id: number, draft: MadeDraft, merId: number): Promise<{ order_id: number; msg: string }>;
  cancelDraft(merId: number, draftId: number | string): Promise<void>;
}

interface Remembered {
  draft: MadeDraft;
  /** The patched fields the draft was made from. */
  edits: string;
}

const made = new Map<string, Remembered>();
const key = (extractId: number, merId: number) => `${extractId}@${merId}`;

/** Drops a remembered draft once it is cancelled or converted elsewhere on the page. */
export function forgetDraft(draftId: number | string): void {
  for (const [k, r] of made) if (String(r.draft.draft_id) === String(draftId)) made.delete(k);
}

export function rememberedDraft(extractId: number, merId: number): MadeDraft | undefined {
  return made.get(key(extractId, merId))?.draft;
}

export function forgetAllDrafts(): void {
  made.clear();
}

export interface ConfirmOutcome {
  order_id: number;
  msg: string;
}

export async function confirmIntent(x: Extract, merId: number, edits: IntentEdits | null, deps: ConfirmDeps): Promise<ConfirmOutcome> {
  const k = key(x.id, merId);
  const patch = edits ? editPatch(x, edits) : null;
  const fingerprint = patch ? JSON.stringify(patch) : '';
  let known = made.get(k);
  if (known && known.edits !== fingerprint) {
    await deps.cancelDraft(merId, known.draft.draft_id);
    made.delete(k);
    known = undefined;
  }
  if (!known) {
    if (patch) await deps.edit(x.id, patch);
    const draft = await deps.makeDraft(x.id, merId);
    known = { draft, edits: fingerprint };
    made.set(k, known);
  }
  const result = await deps.confirmDraft(x.id, known.draft, merId);
  made.delete(k);
  return result;
}
