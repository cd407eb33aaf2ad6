// Loads a member-filter list whenever the filter's page, keyword (and merged
// state, where the page sends it) change; a failed load shows an empty list.
import { useCallback, useEffect, useRef, useState } from 'react';
import { listReply } from '../../../list/scrm/format';
import { ScrmMemberFilterStore } from '../filterStore';

type Rec = Record<string, unknown>;

export function useMemberList(fetch: (q: { page: number; keyword: string; merged: string }) => Promise<unknown>, withMerged: boolean) {
  const page = ScrmMemberFilterStore((s) => s.page);
  const keyword = ScrmMemberFilterStore((s) => s.keyword);
  const merged = ScrmMemberFilterStore((s) => s.merged);
  const [rows, setRows] = useState<Rec[]>([]);
  const [count, setCount] = useState(0);
  const [loading, setLoading] = useState(false);
  const seq = useRef(0);
  const load = useCallback(async () => {
    const mine = ++seq.current;
    setLoading(true);
    try {
      const r = listReply(await fetch({ page, keyword, merged: withMerged ? merged : '' }));
      if (mine !== seq.current) return;
      setRows(r.list);
      setCount(r.count);
    } catch {
      if (mine !== seq.current) return;
      setRows([]);
      setCount(0);
    } finally {
      if (mine === seq.current) setLoading(false);
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [page, keyword, withMerged ? merged : '']);
  useEffect(() => { void load(); }, [load]);
  return { rows, count, loading, page, keyword, merged, reload: load };
}
