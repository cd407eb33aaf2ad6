// What the ERP's three pickers offer, as plain lists: the empty choice, the
// page's fixed choices, the server's entries, the current value that matches
// none of them ("（历史）"), and the inline creation entry last.
import type { ArchiveEntry, ArchiveKind } from './settings';

export interface Choice { value: string; label: string }
export const NEW_CHOICE = '__new__';

const blankOf = (placeholder?: string) => ({ value: '', label: placeholder || '请选择' });

function withHistory(out: Choice[], current: string, empty: string): Choice[] {
  if (current !== empty && !out.some((c) => c.value === current)) out.push({ value: current, label: `${current}（历史）` });
  return out;
}

export function archiveValue(kind: ArchiveKind, e: ArchiveEntry): string {
  return kind === 'tax_rates' ? String(Number(e.rate) || 0) : String(e.name ?? '');
}

export function archiveChoices(kind: ArchiveKind, entries: readonly ArchiveEntry[], current: string, opts: { placeholder?: string; fixed?: Choice[] } = {}): Choice[] {
  const out: Choice[] = [blankOf(opts.placeholder), ...(opts.fixed ?? [])];
  for (const e of entries) {
    const value = archiveValue(kind, e);
    const label = kind === 'tax_rates' ? `${e.name ?? ''}（${Number(e.rate) || 0}%）` : String(e.name ?? '');
    if (!out.some((c) => c.value === value)) out.push({ value, label });
  }
  return [...withHistory(out, current, ''), { value: NEW_CHOICE, label: '＋ 新建…' }];
}

export interface DictOption { id?: unknown; value: unknown; label: unknown }

export function dictChoices(list: readonly DictOption[], current: string, opts: { placeholder?: string; fixed?: Choice[] } = {}): Choice[] {
  const fixed = opts.fixed ?? [];
  const fromList = list.map((o) => ({ value: String(o.value ?? ''), label: String(o.label ?? o.value ?? '') }));
  // A fixed choice the list holds shows once, as the list's entry.
  const kept = fixed.filter((f) => !fromList.some((o) => o.value === f.value));
  const out: Choice[] = [blankOf(opts.placeholder), ...kept, ...fromList.filter((o) => !kept.some((f) => f.label === o.label))];
  return [...withHistory(out, current, ''), { value: NEW_CHOICE, label: '＋ 新建…' }];
}

export interface Brand { id: number; brand_name: string }

export function brandChoices(brands: readonly Brand[], current: { id: number; name: string }, placeholder?: string): Choice[] {
  const out: Choice[] = [{ value: '0', label: placeholder || '未指定品牌' }, ...brands.map((b) => ({ value: String(b.id), label: b.brand_name }))];
  if (current.id && !brands.some((b) => b.id === current.id)) out.push({ value: String(current.id), label: `${current.name || current.id}（历史）` });
  return [...out, { value: NEW_CHOICE, label: '＋ 新建品牌…' }];
}

/** "新建仓库" from the placeholder "请选择仓库"; an empty remainder gives the fallback. */
export function createTitle(placeholder: string | undefined, fallback: string): string {
  const rest = (placeholder ?? '').replace('请选择', '').trim();
  return `新建${rest || fallback}`;
}
