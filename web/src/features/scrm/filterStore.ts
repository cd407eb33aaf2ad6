// The member filter shared by the member, mapping and customer-list pages and
// the 360° card: keyword, merged state, page, and the member whose card is open.
import { create } from 'zustand';

export interface MemberRef {
  merId: number;
  uid: number;
}

export interface ScrmMemberFilter {
  keyword: string;
  /** "" all, "1" merged, "0" not merged. */
  merged: '' | '1' | '0';
  page: number;
  current: MemberRef | null;
  setKeyword(keyword: string): void;
  setMerged(merged: '' | '1' | '0'): void;
  setPage(page: number): void;
  setCurrent(current: MemberRef | null): void;
}

export const ScrmMemberFilterStore = create<ScrmMemberFilter>((set) => ({
  keyword: '',
  merged: '',
  page: 1,
  current: null,
  setKeyword: (keyword) => set({ keyword, page: 1 }),
  setMerged: (merged) => set({ merged, page: 1 }),
  setPage: (page) => set({ page }),
  setCurrent: (current) => set({ current }),
}));
