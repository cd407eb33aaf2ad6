// The ERP settings object (one per user): the stock warning line, the price
// mode and the archive lists (warehouses, units, payment methods, carriers, tax
// rates). The server takes only the whole object, so a writer re-reads it just
// before writing and applies its change to that fresh copy: two pages editing
// different lists never undo each other.
import { ErpApi, unwrap } from './api';

export type ArchiveKind = 'warehouses' | 'units' | 'pay_methods' | 'logistics' | 'tax_rates';
export const ARCHIVE_KINDS: readonly ArchiveKind[] = ['warehouses', 'units', 'pay_methods', 'logistics', 'tax_rates'];

export interface ArchiveEntry {
  id: number;
  name: string;
  status?: number;
  symbol?: string;
  rate?: number;
  type?: string;
  contact?: string;
  phone?: string;
  [k: string]: unknown;
}

export interface ErpSettings {
  stock_warn_line: number;
  price_mode: number;
  warehouses: ArchiveEntry[];
  units: ArchiveEntry[];
  pay_methods: ArchiveEntry[];
  logistics: ArchiveEntry[];
  tax_rates: ArchiveEntry[];
  [k: string]: unknown;
}

export function readSettings(reply: unknown): ErpSettings {
  const r = unwrap(reply);
  const lists = Object.fromEntries(ARCHIVE_KINDS.map((k) => [k, Array.isArray(r[k]) ? (r[k] as ArchiveEntry[]) : []]));
  return { ...r, stock_warn_line: Number(r.stock_warn_line) || 0, price_mode: Number(r.price_mode) || 0, ...lists } as ErpSettings;
}

export async function loadSettings(): Promise<ErpSettings> {
  return readSettings(await ErpApi.get('setting'));
}

/** Re-reads the settings, applies `change` to the fresh copy and posts the whole object. */
export async function updateSettings(change: (fresh: ErpSettings) => ErpSettings): Promise<ErpSettings> {
  const next = change(await loadSettings());
  await ErpApi.post('setting', next);
  return next;
}

export const clampRate = (v: unknown): number => Math.min(100, Math.max(0, Number(v) || 0));

/** The list with `entry` in place of the entry of its id, or appended. */
export function putEntry(list: readonly ArchiveEntry[], entry: ArchiveEntry): ArchiveEntry[] {
  return list.some((e) => e.id === entry.id) ? list.map((e) => (e.id === entry.id ? entry : e)) : [...list, entry];
}
