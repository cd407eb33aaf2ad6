// Whether the rail and the chat's side panel are shown. The rail flag lives in
// the raw local-storage key "hv_work_s1_open" ("0" hides it) across loads.
import { create } from 'zustand';
import { RawStore } from '../localStore';

const S1_KEY = 'hv_work_s1_open';

interface RailState {
  s1Open: boolean;
  toggleS1(): void;
  aiInsightOpen: boolean;
  setAiInsightOpen(open: boolean): void;
}

export const createRailStore = () =>
  create<RailState>((set, get) => ({
    s1Open: RawStore.get(S1_KEY) !== '0',
    toggleS1() {
      const open = !get().s1Open;
      RawStore.set(S1_KEY, open ? '1' : '0');
      set({ s1Open: open });
    },
    aiInsightOpen: false,
    setAiInsightOpen: (open) => set({ aiInsightOpen: open }),
  }));

export const RailStore = createRailStore();
