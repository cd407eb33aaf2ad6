// Entry of the chat render benchmark inside the program's own page (bundled and
// injected by chat_render_app.mjs): the reply streams into a message of the chat's
// own list, with the chat's style sheet, one chunk per animation frame, and the list
// follows the bottom as the chat page does. Per frame it times the render and the
// style and layout that following the bottom forces.
import { createElement } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { StreamMarkdown } from '../web/src/features/chat/markdown/Markdown.tsx';
import { reply } from './chat_render.shared.ts';
import '../web/src/features/chat/chat.css';

const pct = (xs: number[], p: number) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor((p / 100) * s.length))];
};
const frame = () => new Promise<number>((r) => requestAnimationFrame(r));

function chatList(): { page: HTMLElement; list: HTMLElement; bubble: HTMLElement } {
  const el = (cls: string, parent: HTMLElement) => {
    const e = document.createElement('div');
    e.className = cls;
    parent.appendChild(e);
    return e;
  };
  const page = document.createElement('div');
  page.className = 'chat-page';
  // The chat column of a workbench window, above whatever the page shows.
  page.style.cssText = 'position:fixed;left:0;top:0;width:860px;height:640px;z-index:2147483647';
  document.body.appendChild(page);
  const list = el('chat-list', el('chat-list-wrap', el('chat-main', page)));
  const bubble = el('chat-bubble', el('chat-msg-main', el('chat-msg ai', list)));
  return { page, list, bubble };
}

export interface FrameFigures {
  frames: number;
  render: { p50: number; p95: number };
  styleLayout: { p50: number; p95: number };
  total: { p50: number; p95: number; max: number };
  totalByFifth: number[];
}

async function stream(text: string, chunk: number): Promise<FrameFigures> {
  const { page, list, bubble } = chatList();
  const root = createRoot(bubble);
  const render: number[] = [];
  const styleLayout: number[] = [];
  const total: number[] = [];
  for (let end = chunk; end < text.length + chunk; end += chunk) {
    const part = text.slice(0, Math.min(end, text.length));
    await frame();
    const t0 = performance.now();
    flushSync(() => root.render(createElement(StreamMarkdown, { text: part })));
    const t1 = performance.now();
    list.scrollTop = list.scrollHeight;  // forces style and layout, as the chat's follow does
    const t2 = performance.now();
    render.push(t1 - t0);
    styleLayout.push(t2 - t1);
    total.push(t2 - t0);
  }
  root.unmount();
  page.remove();
  const n = total.length;
  return {
    frames: n,
    render: { p50: pct(render, 50), p95: pct(render, 95) },
    styleLayout: { p50: pct(styleLayout, 50), p95: pct(styleLayout, 95) },
    total: { p50: pct(total, 50), p95: pct(total, 95), max: Math.max(...total) },
    totalByFifth: [0, 1, 2, 3, 4].map((i) => pct(total.slice((i * n) / 5, ((i + 1) * n) / 5), 95)),
  };
}

(window as unknown as { __chatBench: unknown }).__chatBench = {
  async run(total: number, chunk: number) {
    await stream(reply(3000), chunk);  // warm-up, as a chat that has answered before
    return stream(reply(total), chunk);
  },
};
