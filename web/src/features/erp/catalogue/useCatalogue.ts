// One catalogue list on the engine's headless core: page 1 with 100 rows for
// the filters, the reply's `kpi` and `note` kept beside the rows, the named
// failure notice, and the old rows kept when a load fails.
import { useEffect, useMemo, useState } from 'react';
import { useStore } from 'zustand';
import { createListCore, type Values } from '../../../list/listCore';
import { ErpApi, failureNotice, listOf, num, unwrap } from '../../../list/erp/api';
import { notice } from '../../../list/erp/notice';

type Rec = Record<string, unknown>;

export function useCatalogue(path: string, initialFilters: Values, failText: string) {
  const [reply, setReply] = useState<Rec>({});
  const core = useMemo(() => createListCore({
    pageSize: 100,
    initialFilters,
    async fetch({ filters }) {
      try {
        return await ErpApi.get(path, { page: 1, limit: 100, ...filters });
      } catch (e) {
        const t = failureNotice(e, failText, true);
        if (t) notice.error(t);
        throw e;
      }
    },
    read(r) {
      const o = unwrap(r);
      setReply(o);
      const list = listOf(o);
      return { list, count: num(o.count) || list.length };
    },
    onLoadFailure: 'keep',
    idOf: (r) => num(r.id),
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }), [path]);
  useEffect(() => void core.getState().load(), [core]);
  const rows = useStore(core, (s) => s.rows);
  const edited = useStore(core, (s) => s.edited);
  const loading = useStore(core, (s) => s.loading);
  const setFilter = (key: string, value: unknown) => {
    core.getState().setFilter(key, value);
    void core.getState().search();
  };
  return { rows, edited, loading, reply, kpi: unwrap(reply.kpi), setFilter, reload: () => core.getState().load() };
}

/** A page's failure notice: the server's text or the fallback, unless the request wrapper said it. */
export function failNotice(e: unknown, fallback: string, fixed = false): void {
  const t = failureNotice(e, fallback, fixed);
  if (t) notice.error(t);
}
