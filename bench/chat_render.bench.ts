// Render cost per streamed chunk of a 20 000-character markdown reply: the chat's
// block-by-block renderer against react-markdown re-rendering the whole text on
// every chunk, in the same run, under jsdom. Prints p50/p95/max per chunk and the
// p95 of each fifth of the stream (flat means settled blocks cost nothing).
//   cd web && npx vite-node ../bench/chat_render.bench.ts [chars] [chunk]
// bench/chat_render_browser.mjs runs the same measurement in Chromium.
import { JSDOM } from 'jsdom';

const dom = new JSDOM('<!doctype html><html><body></body></html>', { url: 'http://127.0.0.1/', pretendToBeVisual: true });
const g = globalThis as Record<string, unknown>;
for (const k of ['window', 'document', 'navigator', 'HTMLElement', 'Node', 'Element', 'getComputedStyle', 'localStorage']) {
  if (g[k] === undefined) Object.defineProperty(g, k, { value: (dom.window as unknown as Record<string, unknown>)[k], configurable: true, writable: true });
}
g.IS_REACT_ACT_ENVIRONMENT = false;

const { reply, measure, line } = await import('./chat_render.shared.ts');
const { createElement } = await import('react');
const { createRoot } = await import('react-dom/client');
const { flushSync } = await import('react-dom');

const TOTAL = Number(process.argv[2] ?? 20000);
const CHUNK = Number(process.argv[3] ?? 20);
const text = reply(TOTAL);
console.log(`jsdom: reply ${text.length} characters, chunks of ${CHUNK}`);
for (const name of ['incremental', 'naive']) console.log(line(measure({ createElement, createRoot, flushSync }, name, text, CHUNK)));
