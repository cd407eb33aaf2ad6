// The list core's life in a skin's page: made once per definition, loaded when
// mounted, and the state every skin draws (rows, total, page, loading flag,
// the filters being edited and those applied).
import { useEffect, useMemo, type DependencyList } from 'react';
import { useStore } from 'zustand';
import { createListCore, type CoreSpec, type ListStore } from './listCore';

/** A core of `spec` for as long as `deps` stay, loaded once it is made. */
export function useListCore(spec: () => CoreSpec, deps: DependencyList): ListStore {
  // The core's settings are read again only when `deps` change, as the page's definition does.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  const core = useMemo(() => createListCore(spec()), deps);
  useEffect(() => {
    void core.getState().load();
  }, [core]);
  return core;
}

/** What a skin draws of its core. */
export function useListView(core: ListStore) {
  return {
    rows: useStore(core, (s) => s.rows),
    total: useStore(core, (s) => s.total),
    page: useStore(core, (s) => s.page),
    loading: useStore(core, (s) => s.loading),
    edited: useStore(core, (s) => s.edited),
    applied: useStore(core, (s) => s.applied),
  };
}
