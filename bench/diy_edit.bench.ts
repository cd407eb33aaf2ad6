// Cost of one setting edit in the page designer on a 40-component page, under
// jsdom (bench/diy_edit_browser.mjs runs it in Chromium, where the goal is 16 ms).
//   cd web && npx vite-node ../bench/diy_edit.bench.ts [components] [edits]
import { JSDOM } from 'jsdom';

const dom = new JSDOM('<!doctype html><html><body></body></html>', { url: 'http://127.0.0.1/', pretendToBeVisual: true });
const g = globalThis as Record<string, unknown>;
for (const k of ['window', 'document', 'navigator', 'HTMLElement', 'Node', 'Element', 'getComputedStyle', 'localStorage', 'MutationObserver']) {
  if (g[k] === undefined) Object.defineProperty(g, k, { value: (dom.window as unknown as Record<string, unknown>)[k], configurable: true, writable: true });
}
g.IS_REACT_ACT_ENVIRONMENT = false;

const { measure } = await import('./diy_edit.shared.ts');
const { createElement } = await import('react');
const { createRoot } = await import('react-dom/client');
const { flushSync } = await import('react-dom');

console.log(`jsdom: ${measure({ createElement, createRoot, flushSync }, Number(process.argv[2] ?? 40), Number(process.argv[3] ?? 200))}`);
