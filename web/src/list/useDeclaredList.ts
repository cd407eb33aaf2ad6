// The flow every skin's renderer of a declared list shares, once: the core's
// state to draw (rows, total, page and page count, loading, filters edited and
// applied), the filters → search → reload path, the dialog open by name (held
// in the core, with the values its inputs edit; the add/edit dialog is the one
// named "form", on the row being edited or null for a new one) and the name of
// the action running, so the skin disables its buttons until it ends. A skin's
// renderer adds only what differs: its requests and reply reader (the core's
// settings), and its filter row, table, pager, dialogs and field look.
import { useRef, useState } from 'react';
import { useStore } from 'zustand';
import type { ListStore, Row, Values } from './listCore';
import { pageCount } from './read';
import { useListView } from './useList';

/** The list's own actions, for renderers that hold a core without the hook (a filter field). */
export function listControls(core: ListStore) {
  return {
    reload: () => core.getState().load(),
    search: () => core.getState().search(),
    /** Sets a filter; with `now`, the list is asked again at once (a select, a live search). */
    setFilter(key: string, value: unknown, now = true) {
      core.getState().setFilter(key, value);
      if (now) void core.getState().search();
    },
    setPage: (p: number) => core.getState().setPage(p),
  };
}

type Update<T> = T | ((prev: T) => T);

export function useDeclaredList(core: ListStore) {
  const view = useListView(core);
  const pageSize = useStore(core, (s) => s.pageSize);
  const dialog = useStore(core, (s) => s.dialog);
  const [values, setValues] = useState<Values>({});
  const [busy, setBusy] = useState<string | null>(null);
  // The state lags a render behind; the ref refuses a second action started before it.
  const busyRef = useRef<string | null>(null);

  const begin = (name: string, alone = false) => {
    if (alone && busyRef.current !== null) return false;
    busyRef.current = name;
    setBusy(name);
    return true;
  };
  const end = () => {
    busyRef.current = null;
    setBusy(null);
  };

  return {
    core,
    ...view,
    pages: pageCount(view.total, pageSize),
    ...listControls(core),

    /** The dialog open now (its name is `kind`; the add/edit dialog's is "form"), and the values of its inputs. */
    dialog,
    values,
    /** Opens a dialog by name on a row; its inputs start from `initial`, else keep the values they had. */
    open(kind: string, row: Row | null = null, initial?: Values) {
      if (initial) setValues(initial);
      core.getState().open(kind, row);
    },
    close: () => core.getState().close(),
    setValues: (v: Update<Values>) => setValues(v),
    /** Opens the add/edit dialog on a row (null: a new record) with the values it edits. */
    edit: (row: Row | null, initial: Values) => {
      setValues(initial);
      core.getState().open('form', row);
    },

    /** The action running, by name; null when none. */
    busy,
    /** Marks `name` running; with `alone`, refused (false) while another runs. */
    begin,
    end,
    /** Runs `work` marked as `name`. */
    async running<T>(name: string, work: () => Promise<T>): Promise<T> {
      begin(name);
      try {
        return await work();
      } finally {
        end();
      }
    },
  };
}

export type DeclaredList = ReturnType<typeof useDeclaredList>;
