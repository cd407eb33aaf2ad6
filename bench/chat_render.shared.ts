// Shared by the chat render benchmarks (jsdom and browser): the reply they
// stream and the per-chunk measurement.
import type { createElement as CreateElement, ReactElement } from 'react';
import ReactMarkdown from 'react-markdown';
import remarkGfm from 'remark-gfm';
import { StreamMarkdown } from '../web/src/features/chat/markdown/Markdown.tsx';

/** A deterministic reply mixing the shapes agents send: headings, prose, lists, tables, code. */
export function reply(total: number): string {
  const parts: string[] = [];
  let n = 0;
  let len = 0;
  while (len < total) {
    n++;
    const kind = n % 5;
    let p: string;
    if (kind === 0) p = `## 第 ${n} 部分：经营分析\n\n本周店铺访客 **${n * 37}** 人，转化率较上周提升 ${n % 9}.${n % 7}%，建议关注[商品详情](https://example.com/p/${n})的完整度。`;
    else if (kind === 1) p = `- 补货：SKU-${n}A 库存低于安全线\n- 调价：SKU-${n}B 建议下调 5%\n- 上新：参考竞品 \`top-${n}\` 的卖点`;
    else if (kind === 2) p = `| 指标 | 本周 | 上周 |\n|---|---:|---:|\n| 订单 | ${n * 3} | ${n * 2} |\n| 客单价 | ${n + 58}.0 | ${n + 55}.5 |`;
    else if (kind === 3) p = '```sql\nSELECT sku, SUM(qty) AS sold\nFROM orders\nWHERE day >= CURRENT_DATE - 7\nGROUP BY sku ORDER BY sold DESC;\n```';
    else p = `结论 ${n}：先处理库存风险，再做促销。若需要，我可以生成采购建议单草稿，确认后再执行；所有写操作都会先生成草稿。`;
    parts.push(p);
    len += p.length + 2;
  }
  return parts.join('\n\n').slice(0, total);
}

function renderers(h: typeof CreateElement): Record<string, (text: string) => ReactElement> {
  const Naive = ({ text }: { text: string }) =>
    h('div', { className: 'md' }, h(ReactMarkdown, { remarkPlugins: [remarkGfm] }, text));
  return {
    incremental: (t) => h(StreamMarkdown, { text: t }),
    naive: (t) => h(Naive, { text: t }),
  };
}

const pct = (xs: number[], p: number) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor((p / 100) * s.length))];
};

export interface Figures {
  name: string;
  chunks: number;
  p50: number;
  p95: number;
  max: number;
  /** p95 of each fifth of the stream, first to last. */
  fifths: number[];
}

/** React and its DOM renderer, handed in by the entry (CommonJS packages load differently per runner). */
export interface Dom {
  createElement: typeof CreateElement;
  createRoot(host: HTMLElement): { render(el: ReactElement): void; unmount(): void };
  flushSync(work: () => void): void;
}

/** Streams `text` in chunks of `chunk` characters, timing each synchronous render. */
export function measure({ createElement, createRoot, flushSync }: Dom, name: string, text: string, chunk: number): Figures {
  const render = renderers(createElement)[name];
  const host = document.createElement('div');
  document.body.appendChild(host);
  const root = createRoot(host);
  // Warm-up: a short reply streamed once, as a page that has already answered before.
  const warm = reply(3000);
  for (let end = chunk; end < warm.length; end += chunk) flushSync(() => root.render(render(warm.slice(0, end))));
  flushSync(() => root.render(createElement('div')));
  const times: number[] = [];
  for (let end = chunk; end < text.length + chunk; end += chunk) {
    const part = text.slice(0, Math.min(end, text.length));
    const t0 = performance.now();
    flushSync(() => root.render(render(part)));
    times.push(performance.now() - t0);
  }
  root.unmount();
  host.remove();
  const fifths = [0, 1, 2, 3, 4].map((i) => pct(times.slice((i * times.length) / 5, ((i + 1) * times.length) / 5), 95));
  return { name, chunks: times.length, p50: pct(times, 50), p95: pct(times, 95), max: Math.max(...times), fifths };
}

const f = (x: number) => x.toFixed(3).padStart(8);
export function line(r: Figures): string {
  return `${r.name.padEnd(12)} chunks ${r.chunks}  p50 ${f(r.p50)} ms  p95 ${f(r.p95)} ms  max ${f(r.max)} ms  p95 by fifth: ${r.fifths.map(f).join(' ')}`;
}
