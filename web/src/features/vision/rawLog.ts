// The raw message log's rules: a message's vision state, the collection time,
// the paging end, and the sequential batches of 加单 and 忽略.
import type { RawMessage } from './visionApi';

export type RawState = 0 | 1 | 2;
export const RAW_PAGE = 30;
export const RAW_STATE_TEXT: Record<RawState, string> = { 0: '未处理', 1: '已处理', 2: '已忽略' };

/** Ignored wins; a message with an extract counts as processed whatever its own status says. */
export function rawState(m: Pick<RawMessage, 'id' | 'process_status'>, extracted: ReadonlySet<number>): RawState {
  if (m.process_status === 2) return 2;
  if (m.process_status === 1 || extracted.has(m.id)) return 1;
  return 0;
}

const pad = (n: number) => String(n).padStart(2, '0');
/** A number above 10^12 is milliseconds, above 10^9 seconds; other values are shown as they are. */
export function collectTime(v: unknown): string {
  if (v === undefined || v === null || v === '') return '—';
  const n = typeof v === 'number' ? v : /^\d+$/.test(String(v)) ? Number(v) : NaN;
  if (!Number.isFinite(n) || n <= 1e9) return String(v);
  const d = new Date(n > 1e12 ? n : n * 1000);
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())} ${pad(d.getHours())}:${pad(d.getMinutes())}:${pad(d.getSeconds())}`;
}

export const loadMoreText = (loaded: number, count: number) => (loaded < count ? `加载更多（已显示 ${loaded}/${count}）` : null);

/** Runs `step` for each row in turn; the ids whose step succeeded, in order. */
export async function runBatch<T extends { id: number }>(rows: T[], step: (row: T) => Promise<boolean>): Promise<number[]> {
  const done: number[] = [];
  for (const r of rows) {
    try {
      if (await step(r)) done.push(r.id);
    } catch { /* the row stays as it was */ }
  }
  return done;
}

export const batchAddText = (ok: number, of: number) => `批量加单完成：成功 ${ok}/${of} 条，已加入「Ai 视觉订单 · 待确认」。`;
export const batchIgnoreText = (ok: number, of: number) => `批量忽略完成：成功 ${ok}/${of} 条。`;
