// Shared by the page-designer benchmarks (jsdom and browser): one setting edit on
// a 40-component page, timed from the edit to the committed canvas and panel
// (the panel resolves each key's control, the store replaces the document, the
// canvas draws every component again).
import type { createElement as CreateElement, ReactElement } from 'react';
import type { DiyApi } from '../web/src/features/designer/api.ts';
import { Canvas, Panel } from '../web/src/features/designer/editor/PageDesigner.tsx';
import { createEditorStore } from '../web/src/features/designer/editor/store.ts';
import { makeCounter, newInstance } from '../web/src/features/designer/model/instances.ts';
import type { DiyComponent, Rec } from '../web/src/features/designer/model/types.ts';

const TYPES = ['guide', 'blankPage', 'swiperBg', 'goodList', 'menus', 'titles', 'coupon', 'richText'];

export function page(n: number): DiyComponent[] {
  const counter = makeCounter(1);
  return Array.from({ length: n }, (_, i) => newInstance(TYPES[i % TYPES.length], counter)!);
}

export interface Dom {
  createElement: typeof CreateElement;
  createRoot(host: HTMLElement): { render(el: ReactElement): void; unmount(): void };
  flushSync(work: () => void): void;
}

const pct = (xs: number[], p: number) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor((p / 100) * s.length))];
};

export function measure({ createElement: h, createRoot, flushSync }: Dom, components: number, edits: number): string {
  const silent = { success: () => undefined, warning: () => undefined, error: () => undefined };
  const store = createEditorStore({ mode: 'add', pageId: 0, name: 'bench', api: {} as DiyApi, notify: silent });
  store.setState({ components: page(components), selected: 0, loading: false });
  const host = document.createElement('div');
  document.body.appendChild(host);
  const root = createRoot(host);
  flushSync(() => root.render(h('div', null, h(Canvas, { store }), h(Panel, { store }))));
  const times: number[] = [];
  for (let i = 0; i < edits + 20; i++) {
    const s = store.getState();
    const cfg = s.components[s.selected].configObj as Rec;
    const next = { ...cfg, mbConfig: { ...(cfg.mbConfig as Rec), val: i % 30 } };
    const t0 = performance.now();
    flushSync(() => s.editConfig(next));
    if (i >= 20) times.push(performance.now() - t0);
  }
  store.getState().dispose();
  root.unmount();
  host.remove();
  return `${components} components, ${edits} edits: p50 ${pct(times, 50).toFixed(2)} ms, p95 ${pct(times, 95).toFixed(2)} ms, max ${Math.max(...times).toFixed(2)} ms`;
}
