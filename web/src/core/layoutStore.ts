// Layout state shared by the frame; the document title of the workbench comes
// from `title`.
import { create } from 'zustand';

export const layoutDefaults = {
  title: '衡岫 Zuzu · 商家私域经营工作台',
  sidebarLogo: true,
  fixedHeader: false,
  railDefaultWidth: 216,
  railMinWidth: 180,
  railMaxWidth: 480,
} as const;

export interface LayoutState {
  title: string;
  fixedHeader: boolean;
  sidebarLogo: boolean;
  set(patch: Partial<Pick<LayoutState, 'title' | 'fixedHeader' | 'sidebarLogo'>>): void;
}

export const LayoutStore = create<LayoutState>((set) => ({
  title: layoutDefaults.title,
  fixedHeader: layoutDefaults.fixedHeader,
  sidebarLogo: layoutDefaults.sidebarLogo,
  set: (patch) => set(patch),
}));
