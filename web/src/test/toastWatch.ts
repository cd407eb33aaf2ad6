// Test helper for failure messages: catches the request client's own error toasts (which a
// page closes when it takes one over) and every page toast with its kind, with a fresh
// toast memory (a repeat within 500 ms is not shown again) and the stand-in's store.
import { vi } from 'vitest';
import { message } from 'antd';
import { resetForcedOutForTests } from '../core/forcedOut';
import type { ToastKind } from '../core/toast';
import { setFallbackStoreId } from '../list/backoffice/store';
import { setNotices } from '../list/erp/notice';

export interface ToastWatch {
  wrapper: Array<{ text: string; closed: boolean }>;
  page: Array<{ text: string; kind: ToastKind }>;
}

/** Installs the spies for one case (`vi.restoreAllMocks` and `setNotices(null)` take them off). */
export function watchToasts(): ToastWatch {
  const w: ToastWatch = { wrapper: [], page: [] };
  resetForcedOutForTests();
  vi.spyOn(message, 'error').mockImplementation(((text: string) => {
    const t = { text, closed: false };
    w.wrapper.push(t);
    return () => void (t.closed = true);
  }) as never);
  vi.spyOn(message, 'open').mockImplementation((({ content, type }: { content: string; type: ToastKind }) => void w.page.push({ text: content, kind: type })) as never);
  setNotices({ ok: (text) => w.page.push({ text, kind: 'success' }), warn: (text) => w.page.push({ text, kind: 'warning' }), error: (text) => w.page.push({ text, kind: 'error' }) });
  setFallbackStoreId(101);
  return w;
}
