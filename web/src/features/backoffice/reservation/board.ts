// The reservation board's rules: a booking's minutes and block (where it sits
// in its staff row, how wide, which colour), the statuses asked for, and the
// Monday-first month of the day picker.
type Row = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const rec = (v: unknown): Row => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Row) : {});

export const HOUR_PX = 120;
export const START_HOUR = 9;

export const STATUS_COLORS = { waiting: '#377DFF', serving: '#FF8D30', done: '#23C471' } as const;

/** Minutes of "H:mm" or "HH:mm"; anything else is 0. */
export function minutesOf(v: unknown): number {
  const m = /^(\d{1,2}):(\d{2})$/.exec(text(v).trim());
  if (!m) return 0;
  const h = Number(m[1]);
  const min = Number(m[2]);
  return h < 24 && min < 60 ? h * 60 + min : 0;
}

export interface Block { order: Row; start: number; end: number; left: number; width: number; color: string }

/** Left edge and width in pixels of a span of minutes. */
export const geometry = (start: number, end: number) => ({
  left: (start / 60) * HOUR_PX + 2,
  width: Math.max(60, ((end - start) / 60) * HOUR_PX - 4),
});

export function blockOf(order: Row): Block {
  const info = rec(order.productInfo);
  const start = minutesOf(info.reservation_start);
  const end = Math.max(start + 30, minutesOf(info.reservation_end));
  const s = Number(order.status);
  const color = s === 20 ? STATUS_COLORS.serving : s >= 2 ? STATUS_COLORS.done : STATUS_COLORS.waiting;
  return { order, start, end, color, ...geometry(start, end) };
}

export interface StaffRow { id: string; name: string; blocks: Block[] }

/** The reply's staff rows, each with its blocks; id 0 is "未分配". */
export function staffRows(reply: unknown): StaffRow[] {
  const list = Array.isArray(rec(reply).list) ? (rec(reply).list as Row[]) : [];
  return list.map((s) => ({
    id: text(s.staffs_id),
    name: Number(s.staffs_id) === 0 ? '未分配' : text(s.name),
    blocks: (Array.isArray(s.orders) ? (s.orders as Row[]) : []).map(blockOf),
  }));
}

/** The status checks: 1 待服务, 20 服务中, 2 已完成 (which stands for 2 to 5). */
export const STATUS_CHECKS = [{ label: '待服务', value: 1 }, { label: '服务中', value: 20 }, { label: '已完成', value: 2 }];
const DONE = [2, 3, 4, 5];

/** The statuses sent: an applied 核销状态 wins; else the checked ones ascending, 2 spread to 2–5. */
export function statusesSent(checked: readonly number[], verifyStatus: unknown): number[] {
  const v = text(verifyStatus);
  if (v === '1') return [1];
  if (v === '20') return [20];
  if (v === '2') return DONE;
  return [...checked].sort((a, b) => a - b).flatMap((s) => (s === 2 ? DONE : [s]));
}

const two = (n: number) => String(n).padStart(2, '0');
export const ymd = (d: Date) => `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
export const addDays = (d: Date, n: number) => new Date(d.getFullYear(), d.getMonth(), d.getDate() + n);

/** The 42 days shown for a month: from the Monday on or before the 1st. */
export function mondayMonth(year: number, month: number): Date[] {
  const first = new Date(year, month, 1);
  const back = (first.getDay() + 6) % 7;
  return Array.from({ length: 42 }, (_, i) => new Date(year, month, 1 - back + i));
}

export const WEEK_HEAD = ['一', '二', '三', '四', '五', '六', '日'];
export const hourLabel = (h: number) => `${two(h)}:00`;
