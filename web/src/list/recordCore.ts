// The headless core of a single-record form (a store's settings, a
// configuration): loaded once, merged over the defaults, edited field by
// field and posted whole. Like the list core it takes its requests and
// messages from its spec; a failed request shows one error toast, the page's
// text with the server's reason (core/toast.ts).
import { createStore, type StoreApi } from 'zustand/vanilla';
import type { Check, Values } from './listCore';
import { reportFailure, type ToastKind } from '../core/toast';

export interface RecordSpec {
  defaults: Values;
  load(): Promise<unknown>;
  save(values: Values): Promise<unknown>;
  checks?: readonly Check[];
  texts: { saved: string; saveFailed: string; loadFailed?: string };
  toast(text: string, kind?: ToastKind): void;
}

export interface RecordState {
  values: Values;
  loading: boolean;
  busy: boolean;
  loaded: boolean;
  load(): Promise<void>;
  set(key: string, value: unknown): void;
  submit(): Promise<boolean>;
}

const isRec = (v: unknown): v is Values => typeof v === 'object' && v !== null && !Array.isArray(v);

/** The loaded record over the defaults: every default key kept, a loaded null or missing value leaves the default. */
export function mergeOverDefaults(defaults: Values, loaded: unknown): Values {
  const out: Values = { ...defaults };
  if (!isRec(loaded)) return out;
  for (const [k, v] of Object.entries(loaded)) if (v !== null && v !== undefined) out[k] = v;
  return out;
}

export function createRecordCore(spec: RecordSpec): StoreApi<RecordState> {
  return createStore<RecordState>((set, get) => ({
    values: { ...spec.defaults },
    loading: false,
    busy: false,
    loaded: false,
    async load() {
      if (get().loaded || get().loading) return;
      set({ loading: true });
      try {
        set({ values: mergeOverDefaults(spec.defaults, await spec.load()), loaded: true });
      } catch (e) {
        if (spec.texts.loadFailed) reportFailure(spec.toast, e, spec.texts.loadFailed);
      } finally {
        set({ loading: false });
      }
    },
    set(key, value) {
      set((s) => ({ values: { ...s.values, [key]: value } }));
    },
    async submit() {
      const { values } = get();
      const failed = spec.checks?.find((c) => c.fails(values));
      if (failed) {
        spec.toast(failed.text, 'warning');
        return false;
      }
      set({ busy: true });
      try {
        await spec.save({ ...values });
        spec.toast(spec.texts.saved, 'success');
        return true;
      } catch (e) {
        reportFailure(spec.toast, e, spec.texts.saveFailed);
        return false;
      } finally {
        set({ busy: false });
      }
    },
  }));
}
