// The module catalogue of the REST server: categories and their modules.
import { create } from 'zustand';
import { listOf, WorkApi } from './workApi';

export interface Category {
  code: string;
  name: string;
}

export interface ModuleRecord {
  id?: number | string;
  code: string;
  name: string;
  category: string;
  icon?: string;
  description?: string;
  desc?: string;
  badge?: string;
  [key: string]: unknown;
}

interface ModuleState {
  categories: Category[];
  appsByCat: Record<string, ModuleRecord[]>;
  experts: ModuleRecord[];
  kbs: ModuleRecord[];
  plugins: ModuleRecord[];
  loaded: boolean;
  load(force?: boolean): Promise<void>;
  byCode(code: string): ModuleRecord | undefined;
}

export const moduleDescription = (m: ModuleRecord | undefined) => String(m?.description || m?.desc || '');

export function groupModules(categories: Category[], modules: ModuleRecord[]): Record<string, ModuleRecord[]> {
  const by: Record<string, ModuleRecord[]> = {};
  for (const c of categories) by[c.code] = [];
  for (const m of modules) (by[m.category] ??= []).push(m);
  return by;
}

// The load in flight: the workbench, the chat page and a remount in strict mode
// all ask at start, and one fetch answers them all.
let inFlight: Promise<void> | null = null;

export const ModuleStore = create<ModuleState>((set, get) => ({
  categories: [],
  appsByCat: {},
  experts: [],
  kbs: [],
  plugins: [],
  loaded: false,

  load(force = false) {
    if (inFlight) return inFlight;
    if (get().loaded && !force) return Promise.resolve();
    const run = async () => {
      const [cats, mods] = await Promise.all([
        WorkApi.categories().then(listOf, () => []),
        WorkApi.modules('').then(listOf, () => []),
      ]);
      const categories = (cats as Record<string, unknown>[]).map((c) => ({ code: String(c.code ?? ''), name: String(c.name ?? '') }));
      const appsByCat = groupModules(categories, mods as ModuleRecord[]);
      set({
        categories, appsByCat,
        experts: appsByCat.expert ?? [], kbs: appsByCat.kb ?? [], plugins: appsByCat.plugin ?? [],
        loaded: true,
      });
    };
    inFlight = run().finally(() => {
      inFlight = null;
    });
    return inFlight;
  },

  byCode(code) {
    for (const list of Object.values(get().appsByCat)) {
      const m = list.find((x) => x.code === code);
      if (m) return m;
    }
    return undefined;
  },
}));
