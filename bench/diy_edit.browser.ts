// Browser entry of the page-designer edit benchmark (bundled by diy_edit_browser.mjs).
import { createElement } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { measure } from './diy_edit.shared.ts';

(window as unknown as { __run: (components: number, edits: number) => string }).__run = (components, edits) =>
  `chromium: ${measure({ createElement, createRoot, flushSync }, components, edits)}`;
