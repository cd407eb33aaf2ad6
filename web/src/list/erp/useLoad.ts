// One ERP read held by a page: reloaded when its parameters change and on
// demand, the failure said once with the page's fixed text.
import { useCallback, useEffect, useRef, useState } from 'react';
import { ErpApi, failureNotice, unwrap } from './api';
import { notice } from './notice';

type Rec = Record<string, unknown>;

export function useLoad(path: string, params: Rec | undefined, failText: string) {
  const [data, setData] = useState<Rec>({});
  const [loading, setLoading] = useState(false);
  const key = JSON.stringify(params ?? {});
  const seq = useRef(0);
  const reload = useCallback(async () => {
    const mine = ++seq.current;
    setLoading(true);
    try {
      const r = unwrap(await ErpApi.get(path, params));
      if (mine === seq.current) setData(r);
    } catch (e) {
      const t = failureNotice(e, failText, true);
      if (t) notice.error(t);
    } finally {
      if (mine === seq.current) setLoading(false);
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [path, key, failText]);
  useEffect(() => void reload(), [reload]);
  return { data, loading, reload };
}

/** Runs one action at a time: `busy` disables its button while the request runs. */
export function useBusy() {
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  const run = useCallback(async (act: () => Promise<void>) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      await act();
    } finally {
      running.current = false;
      setBusy(false);
    }
  }, []);
  return { busy, run };
}

export const failWith = (e: unknown, fallback: string, fixed = false) => {
  const t = failureNotice(e, fallback, fixed);
  if (t) notice.error(t);
};
