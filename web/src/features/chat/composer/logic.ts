// Pure rules of the composer: trigger characters, context chips and their
// identity, store state tags, free workspace names and the notices built from
// them. No React and no shell access here, so the tables in the tests cover it.
import type { Site } from '../../../core/stores/siteStore';

export type ChipKind = 'expert' | 'plugin' | 'kb' | 'file' | 'store';

export interface ContextChip {
  kind: ChipKind;
  key: string;
  label: string;
  /** A picture the chip shows (data URL), for screenshots. */
  image?: string;
}

export type Trigger = '@' | '/' | '#' | '?';
const TRIGGERS: readonly string[] = ['@', '/', '#', '?'];

/** The trigger at the very end of the text, or null. */
export function triggerAtEnd(text: string): Trigger | null {
  const last = text.slice(-1);
  return TRIGGERS.includes(last) ? (last as Trigger) : null;
}

/** The text without the trigger character at its end. */
export function dropTrigger(text: string, t: Trigger): string {
  return text.endsWith(t) ? text.slice(0, -1) : text;
}

export const sameChip = (a: ContextChip, b: ContextChip) => a.kind === b.kind && a.key === b.key;

export function hasChip(chips: ContextChip[], c: ContextChip): boolean {
  return chips.some((x) => sameChip(x, c));
}

/** Adds the chip, or removes it when a chip of the same kind and key is there. */
export function toggleChip(chips: ContextChip[], c: ContextChip): ContextChip[] {
  return hasChip(chips, c) ? chips.filter((x) => !sameChip(x, c)) : [...chips, c];
}

export function fileChip(f: { name: string; size: number }): ContextChip {
  return { kind: 'file', key: `${f.name}@${f.size}`, label: f.name };
}

const two = (n: number) => String(n).padStart(2, '0');

const clock = (at: Date) => `${two(at.getHours())}${two(at.getMinutes())}${two(at.getSeconds())}`;
const withImage = (c: ContextChip, image?: string): ContextChip => (image ? { ...c, image } : c);

/** The chip of a screenshot taken at `at` (local time of day, colons removed). */
export function shotChip(at: Date, image?: string): ContextChip {
  return withImage({ kind: 'file', key: `shot@${at.getTime()}`, label: `截图_${clock(at)}.png` }, image);
}

/** The chip of a long screenshot finished at `at`; a JPEG from the external stitcher keeps its kind. */
export function longShotChip(at: Date, image: string, mime = 'image/png'): ContextChip {
  const ext = mime === 'image/jpeg' ? 'jpg' : 'png';
  return withImage({ kind: 'file', key: `longshot@${at.getTime()}`, label: `长截图_${clock(at)}.${ext}` }, image);
}

/** The chips shown: the chosen expert first, then the others without a duplicate of it. */
export function chipRow(expertName: string | null, chips: ContextChip[]): ContextChip[] {
  if (!expertName) return chips;
  const head: ContextChip = { kind: 'expert', key: expertName, label: expertName };
  return [head, ...chips.filter((c) => !(c.kind === 'expert' && c.label === expertName))];
}

/** Adds the files not present yet; the chips and the notice (empty when nothing was added). */
export function addFiles(chips: ContextChip[], files: Array<{ name: string; size: number; type: string }>): { chips: ContextChip[]; notice: string } {
  const next = [...chips];
  const added: Array<{ name: string; type: string }> = [];
  for (const f of files) {
    const c = fileChip(f);
    if (hasChip(next, c)) continue;
    next.push(c);
    added.push(f);
  }
  if (added.length === 0) return { chips, notice: '' };
  const images = added.filter((f) => f.type.startsWith('image/')).length;
  const notice = `已添加 ${added.length} 个附件${images > 0 ? `（含 ${images} 张图片）` : ''}：${added.map((f) => f.name).join('、')}`;
  return { chips: next, notice };
}

export type StoreTag = '已驳回' | '审核中' | '待完善' | '营业中';

export const TAG_COLOURS: Record<StoreTag, { color: string; background: string }> = {
  已驳回: { color: '#e25555', background: '#fff1f0' },
  审核中: { color: '#8a94a0', background: '#f2f4f6' },
  待完善: { color: '#f0a020', background: '#fff7e6' },
  营业中: { color: '#13a06a', background: '#e8f7f0' },
};

/** The state tag of a store in the store menu. */
export function storeTag(s: Site): StoreTag {
  if (s.pendingOpen) {
    if (s.intentionStatus === -1) return '已驳回';
    if (s.intentionStatus === 0) return '审核中';
    return '待完善';
  }
  const stage = (s.storeStage ?? '').toLowerCase();
  if (stage === 'rejected') return '已驳回';
  if (stage === 'reviewing') return '审核中';
  if (stage === 'pending') return '待完善';
  return '营业中';
}

/** `name`, or "name 2" … "name 99", the first not among `taken`. */
export function freeName(name: string, taken: string[]): string {
  const used = new Set(taken);
  if (!used.has(name)) return name;
  for (let n = 2; n <= 99; n++) if (!used.has(`${name} ${n}`)) return `${name} ${n}`;
  return `${name} 99`;
}

/** The last folder name of a path split at "/" and "\". */
export function folderLabel(path: string): string {
  const parts = path.split(/[\\/]/).filter(Boolean);
  return parts[parts.length - 1] ?? '';
}

/** The notice after sending with chips. */
export function contextNotice(chips: ContextChip[]): string {
  return `已带上 ${chips.length} 项上下文：${chips.map((c) => c.label).join('、')}`;
}

/** The composer's height bounds for a window height. */
export function heightBounds(windowHeight: number): { min: number; max: number } {
  return { min: 260, max: Math.max(260, Math.min(0.72 * windowHeight, windowHeight - 220)) };
}

/**
 * Whether Enter picks the highlighted item of an open trigger list. A question
 * that ends in "?" (or any text glued to its trigger) is meant to be sent, so
 * Enter picks only when the trigger stands alone or the user moved the highlight.
 */
export function enterPicks(text: string, t: Trigger, navigated: boolean): boolean {
  if (navigated) return true;
  const before = dropTrigger(text, t);
  return before.trim() === '' || /\s$/.test(before);
}

/** A failure's message without a leading "Error: ". */
export function errorText(e: unknown): string {
  const m = e instanceof Error ? e.message : String(e);
  return m.replace(/^Error:\s*/, '');
}
