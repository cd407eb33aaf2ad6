// The notices of the rail's notice box and the title bar's update pill: fetched
// at once and every 30 s while the workbench is shown. The box's "dismissed"
// flag is kept in local storage, so it survives loads; a notice with a new id
// (seen after at least one earlier fetch of this page) or a login opens it again.
import { useEffect } from 'react';
import { create } from 'zustand';
import { upgradeNotices, type Notice } from './upgradeCheck';

export const NOTICE_CLOSED_KEY = 'hv_notice_box_closed';
export const NOTICE_POLL_MS = 30000;

function readClosed(): boolean {
  try {
    return window.localStorage.getItem(NOTICE_CLOSED_KEY) === '1';
  } catch {
    return false;
  }
}

function writeClosed(closed: boolean): void {
  try {
    window.localStorage.setItem(NOTICE_CLOSED_KEY, closed ? '1' : '0');
  } catch {
    /* storage unavailable: the flag lives in the store only */
  }
}

export interface NoticeState {
  raw: Notice[];
  closed: boolean;
  cur: number;
  setCur(index: number): void;
  fetchNotices(): Promise<void>;
  dismiss(): void;
  resetForLogin(): void;
}

// Ids of the previous fetch of this page; empty until the first fetch.
let prevIds: string[] = [];

export const NoticeStore = create<NoticeState>((set, get) => ({
  raw: [],
  closed: readClosed(),
  cur: 0,
  setCur(index) {
    set({ cur: index });
  },
  async fetchNotices() {
    let list: Notice[];
    try {
      list = await upgradeNotices();
    } catch {
      return;
    }
    const ids = list.map((n) => n.id);
    const fresh = prevIds.length > 0 && ids.some((id) => !prevIds.includes(id));
    prevIds = ids;
    if (fresh && get().closed) {
      writeClosed(false);
      set({ raw: list, closed: false, cur: 0 });
      return;
    }
    set(list.length > 0 && get().cur >= list.length ? { raw: list, cur: 0 } : { raw: list });
  },
  dismiss() {
    writeClosed(true);
    set({ closed: true });
  },
  resetForLogin() {
    prevIds = [];
    writeClosed(false);
    set({ closed: false, cur: 0 });
  },
}));

let timer: ReturnType<typeof setInterval> | null = null;

export function startNoticePolling(): void {
  if (timer !== null) return;
  void NoticeStore.getState().fetchNotices();
  timer = setInterval(() => void NoticeStore.getState().fetchNotices(), NOTICE_POLL_MS);
}

export function stopNoticePolling(): void {
  if (timer !== null) clearInterval(timer);
  timer = null;
}

// The workbench's parts that show notices (the rail's box, the title bar's pill)
// each hold the poll while they are shown; it stops when the last lets go.
let holders = 0;

export function useNoticePolling(active: boolean): void {
  useEffect(() => {
    if (!active) return;
    holders += 1;
    startNoticePolling();
    return () => {
      holders -= 1;
      if (holders === 0) stopNoticePolling();
    };
  }, [active]);
}

/** Tests: back to a fresh page. */
export function resetNoticesForTests(): void {
  stopNoticePolling();
  holders = 0;
  prevIds = [];
  NoticeStore.setState({ raw: [], closed: readClosed(), cur: 0 });
}
