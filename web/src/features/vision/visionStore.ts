// State of the AI vision orders page: the waiting intents, the current store's
// order drafts and the one action that may run at a time in each. Loads fail
// silently (the lists stay as they were); every action reports its outcome
// once: a success or a notice through the `notice` it is given, a failure as
// the frame's error toast.
import { create } from 'zustand';
import { showErrorToast } from '../../core/http';
import { currentStoreId, SiteStore } from '../../core/stores/siteStore';
import { confirmIntent, forgetDraft } from './confirmFlow';
import { DraftApi, VisionAgentApi } from './visionApi';
import { isWaitingIntent, sortForReview, type DraftRecord, type Extract, type IntentEdits } from './visionModel';
import { refreshWaitingCount } from './waitingCount';
import { failureToast, type ToastKind } from '../../core/toast';

export const NO_STORE = '请先在左侧选择开单店铺';

export type VisionTab = 'overview' | 'waiting' | 'done' | 'agents' | 'raw';

type Notice = (text: string, kind?: ToastKind) => void;

/** A failed request: one error toast, the action's text with the reason, in place of the request's own. */
const failed = (e: unknown, text: string) => {
  const t = failureToast(e, text);
  if (t) showErrorToast(t);
};

/** The current store's id and name (name "" when the rail has not listed it). */
export function currentStore(): { id: number; name: string } {
  const id = currentStoreId();
  const site = SiteStore.getState().sites.find((s) => s.mer_id === id);
  return { id, name: site?.n ?? '' };
}

const message = (e: unknown) => (e instanceof Error ? e.message : String(e));

interface VisionState {
  tab: VisionTab;
  intents: Extract[];
  intentsLoading: boolean;
  /** Why the latest load of the intents failed ("" when it did not). */
  intentsError: string;
  /** The intent whose confirmation or ignore is running. */
  busyId: number | null;
  records: DraftRecord[];
  recordsLoading: boolean;
  /** Processed intents: the store's draft records, plus those handled since. */
  processed: number;
  /** The draft whose conversion or cancellation is running. */
  draftBusy: number | null;
  setTab(tab: VisionTab): void;
  loadIntents(): Promise<void>;
  loadRecords(): Promise<void>;
  ignore(x: Extract): Promise<boolean>;
  confirm(x: Extract, edits: IntentEdits | null, notice: Notice): Promise<boolean>;
  convert(r: DraftRecord, notice: Notice): Promise<void>;
  cancel(r: DraftRecord, notice: Notice): Promise<void>;
}

let intentsSeq = 0;
let recordsSeq = 0;

export const VisionStore = create<VisionState>((set, get) => {
  // One action on a processed record at a time: it needs the current store, marks
  // the draft busy, and on success forgets the draft, says what was done and
  // reloads the records; a failure is toasted.
  const draftAction = async (r: DraftRecord, notice: Notice, run: (merId: number) => Promise<string>, failure: string) => {
    const { id } = currentStore();
    if (!id) {
      notice(NO_STORE, 'warning');
      return;
    }
    if (get().draftBusy !== null) return;
    set({ draftBusy: r.draft_id });
    try {
      const done = await run(id);
      forgetDraft(r.draft_id);
      notice(done, 'success');
      void get().loadRecords();
    } catch (e) {
      failed(e, failure);
    } finally {
      set({ draftBusy: null });
    }
  };

  return {
    tab: 'waiting',
    intents: [],
    intentsLoading: false,
    intentsError: '',
    busyId: null,
    records: [],
    recordsLoading: false,
    processed: 0,
    draftBusy: null,

    setTab(tab) {
      set({ tab });
    },

    async loadIntents() {
      const seq = ++intentsSeq;
      set({ intentsLoading: true });
      try {
        const { items } = await VisionAgentApi.extracts({ page: 1, limit: 100, label: 'order,wholesale', status: 1 });
        if (seq === intentsSeq) set({ intents: sortForReview(items.filter(isWaitingIntent)), intentsError: '' });
      } catch (e) {
        // The list stays as it was; the page says the load failed instead of looking empty.
        if (seq === intentsSeq) set({ intentsError: message(e) || '加载失败' });
      } finally {
        if (seq === intentsSeq) set({ intentsLoading: false });
      }
    },

    async loadRecords() {
      const { id } = currentStore();
      if (!id) return;
      const seq = ++recordsSeq;
      set({ recordsLoading: true });
      try {
        const { list } = await DraftApi.records(id, { page: 1, limit: 100 });
        if (seq === recordsSeq) set({ records: list, processed: list.length });
      } catch {
        /* the list stays as it was */
      } finally {
        if (seq === recordsSeq) set({ recordsLoading: false });
      }
    },

    async ignore(x) {
      if (get().busyId !== null) return false;
      set({ busyId: x.id });
      try {
        await VisionAgentApi.confirm(x.id, 0, false);
        set((s) => ({ intents: s.intents.filter((i) => i.id !== x.id), processed: s.processed + 1 }));
        void refreshWaitingCount();
        return true;
      } catch (e) {
        failed(e, '剔除失败');
        return false;
      } finally {
        set({ busyId: null });
      }
    },

    async confirm(x, edits, notice) {
      if (get().busyId !== null) return false;
      const store = currentStore();
      if (!store.id) {
        notice(NO_STORE, 'warning');
        return false;
      }
      set({ busyId: x.id });
      try {
        const r = await confirmIntent(x, store.id, edits, {
          edit: VisionAgentApi.edit,
          makeDraft: VisionAgentApi.makeDraft,
          confirmDraft: VisionAgentApi.confirmDraft,
          cancelDraft: (merId, draftId) => DraftApi.cancel(merId, Number(draftId)),
        });
        set((s) => ({ intents: s.intents.filter((i) => i.id !== x.id), processed: s.processed + 1 }));
        void get().loadRecords();
        void refreshWaitingCount();
        notice(r.order_id > 0 ? `已开单，正式订单 #${r.order_id}` : `意向单已生成但未能自动转正式订单：${r.msg || '请到已处理里手动转单'}`, r.order_id > 0 ? 'success' : 'warning');
        return true;
      } catch (e) {
        failed(e, `开单失败（#${x.id}）`);
        return false;
      } finally {
        set({ busyId: null });
      }
    },

    convert: (r, notice) =>
      draftAction(r, notice, async (id) => {
        const { order_id } = await DraftApi.convert(id, r.draft_id);
        return `已生成真实订单 #${order_id}`;
      }, `转单失败：#${r.draft_id}`),

    cancel: (r, notice) =>
      draftAction(r, notice, async (id) => {
        await DraftApi.cancel(id, r.draft_id);
        return `已作废意向单 #${r.draft_id}`;
      }, '作废失败'),
  };
});
