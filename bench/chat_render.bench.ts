// Render cost per streamed chunk of a 20 000-character markdown reply: the chat's
// block-by-block renderer against react-markdown re-rendering the whole text on
// every chunk, in the same run, under jsdom. Prints p50/p95/max per chunk and the
// p95 of each fifth of the stream (flat means settled blocks cost nothing).
//   cd web && npx vite-node ../bench/chat_render.bench.ts [chars] [chunk]
import { JSDOM } from 'jsdom';

const dom = new JSDOM('<!doctype html><html><body></body></html>', { url: 'http://127.0.0.1/', pretendToBeVisual: true });
const g = globalThis as Record<string, unknown>;
for (const k of ['window', 'document', 'navigator', 'HTMLElement', 'Node', 'Element', 'getComputedStyle', 'localStorage']) {
  if (g[k] === undefined) Object.defineProperty(g, k, { value: (dom.window as unknown as Record<string, unknown>)[k], configurable: true, writable: true });
}
g.IS_REACT_ACT_ENVIRONMENT = false;

const { createElement } = await import('react');
const { createRoot } = await import('react-dom/client');
const { flushSync } = await import('react-dom');
const { default: ReactMarkdown } = await import('react-markdown');
const { default: remarkGfm } = await import('remark-gfm');
const { StreamMarkdown } = await import('../web/src/ai/markdown/Markdown.tsx');

const TOTAL = Number(process.argv[2] ?? 20000);
const CHUNK = Number(process.argv[3] ?? 20);

/** A deterministic reply mixing the shapes agents send: headings, prose, lists, tables, code. */
function reply(total: number): string {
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

function Naive({ text }: { text: string }) {
  return createElement('div', { className: 'md' }, createElement(ReactMarkdown, { remarkPlugins: [remarkGfm] }, text));
}

const pct = (xs: number[], p: number) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor((p / 100) * s.length))];
};
const f = (x: number) => x.toFixed(3).padStart(8);

function run(name: string, render: (text: string) => ReturnType<typeof createElement>, text: string) {
  const host = document.createElement('div');
  document.body.appendChild(host);
  const root = createRoot(host);
  // Warm-up: a short reply streamed once, as a page that has already answered before.
  const warm = reply(3000);
  for (let end = CHUNK; end < warm.length; end += CHUNK) flushSync(() => root.render(render(warm.slice(0, end))));
  flushSync(() => root.render(createElement('div')));
  const times: number[] = [];
  for (let end = CHUNK; end < text.length + CHUNK; end += CHUNK) {
    const part = text.slice(0, Math.min(end, text.length));
    const t0 = performance.now();
    flushSync(() => root.render(render(part)));
    times.push(performance.now() - t0);
  }
  root.unmount();
  host.remove();
  const fifths = [0, 1, 2, 3, 4].map((i) => pct(times.slice((i * times.length) / 5, ((i + 1) * times.length) / 5), 95));
  console.log(`${name.padEnd(12)} chunks ${times.length}  p50 ${f(pct(times, 50))} ms  p95 ${f(pct(times, 95))} ms  max ${f(Math.max(...times))} ms  p95 by fifth: ${fifths.map(f).join(' ')}`);
  return times;
}

const text = reply(TOTAL);
console.log(`reply ${text.length} characters, chunks of ${CHUNK}`);
run('incremental', (t) => createElement(StreamMarkdown, { text: t }), text);
run('naive', (t) => createElement(Naive, { text: t }), text);
