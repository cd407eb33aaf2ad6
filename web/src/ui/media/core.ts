// Pure rules of the material library: the group tree from the flat list, the
// "move to" options, the pager window, ordered selection, the confirmed URLs
// and which addresses preview as video. The store (./store.ts) applies them.
import { isRecord } from '../../core/json';
import { toListPage } from '../../list/backoffice/format';

export interface MediaItem {
  attachment_id: number;
  attachment_name: string;
  attachment_src: string;
  create_time?: string;
}

export interface MediaGroup {
  attachment_category_id: number;
  attachment_category_name: string;
  pid: number;
}

export interface GroupNode extends MediaGroup {
  children: GroupNode[];
}

export type MediaType = 'img' | 'video';

/** `attachment_type` of a media type: 1 picture, 2 video. */
export const typeCode = (t: MediaType) => (t === 'img' ? 1 : 2);

const num = (v: unknown) => (typeof v === 'number' ? v : Number(v ?? 0) || 0);

/** The group list of a reply: a list, or its `data` or `list`. */
export function groupsOf(reply: unknown): MediaGroup[] {
  const raw = Array.isArray(reply) ? reply
    : isRecord(reply) && Array.isArray(reply.data) ? reply.data
      : isRecord(reply) && Array.isArray(reply.list) ? reply.list : [];
  return raw.filter(isRecord).map((g) => ({
    attachment_category_id: num(g.attachment_category_id),
    attachment_category_name: String(g.attachment_category_name ?? ''),
    pid: num(g.pid),
  }));
}

/** Each group under its parent when the parent is in the list, else at the top; list order kept. */
export function groupTree(flat: MediaGroup[]): GroupNode[] {
  const nodes = new Map<number, GroupNode>();
  for (const g of flat) nodes.set(g.attachment_category_id, { ...g, children: [] });
  const top: GroupNode[] = [];
  for (const g of flat) {
    const node = nodes.get(g.attachment_category_id)!;
    const parent = g.pid !== 0 && g.pid !== g.attachment_category_id ? nodes.get(g.pid) : undefined;
    (parent ? parent.children : top).push(node);
  }
  return top;
}

export interface MoveOption { value: number; label: string }

/** Each top group, then its children labelled "parent / child". */
export function moveOptions(tree: GroupNode[]): MoveOption[] {
  return tree.flatMap((g) => [
    { value: g.attachment_category_id, label: g.attachment_category_name },
    ...g.children.map((c) => ({ value: c.attachment_category_id, label: `${g.attachment_category_name} / ${c.attachment_category_name}` })),
  ]);
}

export type PagerCell = number | '…';

/** The page numbers shown: the first, the last and those within one of the current, "…" for each gap. */
export function pageWindow(page: number, pages: number): PagerCell[] {
  const out: PagerCell[] = [];
  for (let p = 1; p <= pages; p += 1) {
    if (p === 1 || p === pages || Math.abs(p - page) <= 1) out.push(p);
    else if (out[out.length - 1] !== '…') out.push('…');
  }
  return out;
}

export const pageCount = (total: number, size: number) => Math.max(1, Math.ceil(total / size));

export const clampPage = (page: number, pages: number) => Math.min(Math.max(1, Math.trunc(page) || 1), Math.max(1, pages));

/** Clicking an item: toggled in multi mode; with single choice a new item replaces the selection. */
export function toggled(selection: number[], id: number, multi: boolean): number[] {
  if (selection.includes(id)) return selection.filter((x) => x !== id);
  return multi ? [...selection, id] : [id];
}

/** The select-all check: the page's items added, or removed when all are already selected. */
export function toggledAll(selection: number[], pageIds: number[]): number[] {
  if (pageIds.length > 0 && pageIds.every((id) => selection.includes(id))) return selection.filter((id) => !pageIds.includes(id));
  return [...selection, ...pageIds.filter((id) => !selection.includes(id))];
}

/** The URLs "确定" returns: the selection in its order, only items of the current page. */
export function confirmedUrls(selection: number[], items: MediaItem[]): string[] {
  const byId = new Map(items.map((i) => [i.attachment_id, i.attachment_src]));
  return selection.flatMap((id) => (byId.has(id) ? [byId.get(id)!] : []));
}

/** Previewed as video: the address ends in one of these extensions, an optional query after it. */
export const isVideoUrl = (url: string) => /\.(mp4|webm|ogg|mov|m4v)(\?.*)?$/i.test(url);

/** The delete question for n items. */
export const deleteItemsQuestion = (n: number) => (n > 1 ? `确认删除选中的 ${n} 个素材？` : '确认删除该素材？');

/** The items of a list reply, read as every list page reads them. */
export function itemsOf(reply: unknown): { list: MediaItem[]; count: number } {
  const { list, count } = toListPage(reply);
  return {
    count,
    list: list.filter(isRecord).map((r) => ({
      attachment_id: num(r.attachment_id),
      attachment_name: String(r.attachment_name ?? ''),
      attachment_src: String(r.attachment_src ?? ''),
      create_time: r.create_time === undefined || r.create_time === null ? undefined : String(r.create_time),
    })),
  };
}
