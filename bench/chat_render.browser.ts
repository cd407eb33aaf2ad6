// Browser entry of the chat render benchmark (bundled by chat_render_browser.mjs).
import { createElement } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { line, measure, reply } from './chat_render.shared.ts';

(window as unknown as { __run: (total: number, chunk: number) => string[] }).__run = (total, chunk) => {
  const text = reply(total);
  return [`chromium: reply ${text.length} characters, chunks of ${chunk}`,
    ...['incremental', 'naive'].map((n) => line(measure({ createElement, createRoot, flushSync }, n, text, chunk)))];
};
