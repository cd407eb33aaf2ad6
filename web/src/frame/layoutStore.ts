// Layout state shared by the frame: the document title of the workbench.
import { create } from 'zustand';

interface LayoutState {
  title: string;
  setTitle(title: string): void;
}

export const LayoutStore = create<LayoutState>((set) => ({
  title: '衡岫 Zuzu · 商家私域经营工作台',
  setTitle: (title) => set({ title }),
}));
