// The inventory pages' arithmetic: replenishment gaps, batch states, movement
// tones, the targets the register and adjustment dialogs send, and the rows a
// stock count shows and submits. Plain functions over the server's records.
type Rec = Record<string, unknown>;

const n = (v: unknown): number => {
  const x = Number(v);
  return Number.isFinite(x) ? x : 0;
};

/** max(safe − (stock + in transit), 0); the suggested replenishment is the same. */
export const gapOf = (row: Rec): number => Math.max(n(row.safe) - (n(row.stock) + n(row.in_transit)), 0);

export interface BatchState { text: string; tone: 'danger' | 'warn' | 'ok' | 'off' }

export function batchState(days: unknown): BatchState {
  if (days === null || days === undefined || days === '') return { text: '长期', tone: 'off' };
  const d = n(days);
  if (d < 0) return { text: '已过期', tone: 'danger' };
  if (d <= 30) return { text: '临期', tone: 'warn' };
  return { text: '正常', tone: 'ok' };
}

const GREEN = ['采购入库', '退货入库', '销售退货', '盘盈', '期初入库', '其他入库'];
const WARN = ['采购退货', '其他出库'];

export function movementTone(type: string): 'ok' | 'warn' | 'danger' | 'info' {
  if (GREEN.includes(type)) return 'ok';
  if (WARN.includes(type)) return 'warn';
  if (type === '盘亏') return 'danger';
  return 'info';
}

export const REGISTER_TYPES = ['其他入库', '期初入库', '其他出库'] as const;
export type RegisterType = (typeof REGISTER_TYPES)[number];

/** The register dialog's body: an absolute target from the row's stock and the entered quantity. */
export function registerBody(row: Rec, type: RegisterType, qty: unknown, party: string): Rec {
  const q = Math.max(1, Math.floor(n(qty)) || 1);
  const stock = n(row.stock);
  const out = type === '其他出库';
  const next = out ? Math.max(0, stock - q) : stock + q;
  const who = party.trim() || (out ? '报废 / 领用' : '补货入库');
  return { src_id: row.src_id, unique_key: row.unique_key, next_qty: next, reason: '其他', memo: `${type} · ${who}` };
}

export type Adjust = { warn: string } | { target: number };

/** The adjustment's target: whole, at least 0, and different from the current quantity. */
export function adjustTarget(current: number, entered: unknown): Adjust {
  const target = Math.max(0, Math.floor(n(entered)));
  return target === current ? { warn: '数量没有变化' } : { target };
}

/** A warehouse's quantity of a quantity row: its per-warehouse entry, else the total, else 0. */
export function qtyIn(row: Rec, wh: string): number {
  const per = row.per_wh && typeof row.per_wh === 'object' ? (row.per_wh as Rec) : {};
  if (wh in per) return n(per[wh]);
  return n(row.total);
}

export interface CountLine { src_id: unknown; unique_key: string; name: string; spec: string; code: string; sys_qty: number; real_qty: number }

export function countLines(rows: readonly Rec[], wh: string): CountLine[] {
  return rows.map((r) => {
    const sys = qtyIn(r, wh);
    return { src_id: r.src_id, unique_key: String(r.unique_key ?? ''), name: String(r.name ?? ''), spec: String(r.spec ?? ''), code: String(r.code ?? ''), sys_qty: sys, real_qty: sys };
  });
}

/** The lines a count shows (and submits): the search over name, spec and code, and "仅看有系统库存". */
export function shownCountLines(lines: readonly CountLine[], search: string, onlyStocked: boolean): CountLine[] {
  const t = search.trim();
  return lines.filter((l) => (!t || `${l.name}${l.spec}${l.code}`.includes(t)) && (!onlyStocked || l.sys_qty > 0));
}

/** The quantity row's key as seen again just before a write: null when it is gone. */
export function fresh(rows: readonly Rec[], key: unknown): Rec | null {
  return rows.find((r) => String(r.unique_key) === String(key)) ?? null;
}
