// The cloud drive's rules: kinds by extension, the type tabs and their counts,
// paging, the size, count and uploader texts. No requests and no React here.

export type Space = 'm' | 'u';
export type Kind = 'folder' | 'image' | 'video' | 'doc' | 'file';
export type Tab = 'all' | 'image' | 'video' | 'doc';

export interface DriveItem {
  id: number;
  name?: string;
  node_type?: number;
  ext?: string;
  size?: number;
  src?: string;
  created_at?: string;
  owner_uid?: number;
  tag_ids?: string;
}

export interface SpaceCard { key?: string; title?: string; count?: number; sub?: string }

export const PAGE_SIZE = 24;

const EXTS: Record<'image' | 'video' | 'doc', readonly string[]> = {
  image: ['png', 'jpg', 'jpeg', 'gif', 'webp', 'bmp'],
  video: ['mp4', 'mov', 'webm', 'avi'],
  doc: ['doc', 'docx', 'xls', 'xlsx', 'ppt', 'pptx', 'pdf', 'txt', 'zip', 'rar'],
};

export const KIND_LABEL: Record<Kind, string> = { folder: '文件夹', image: '图片', video: '视频', doc: '文档', file: '文件' };
export const KIND_ICON: Record<Kind, string> = { folder: '📁', image: '🖼️', video: '🎬', doc: '📄', file: '📄' };

export const isFolder = (it: DriveItem) => Number(it.node_type) === 0;

export function kindOf(it: DriveItem): Kind {
  if (isFolder(it)) return 'folder';
  const ext = String(it.ext ?? '').toLowerCase();
  for (const k of ['image', 'video', 'doc'] as const) if (EXTS[k].includes(ext)) return k;
  return 'file';
}

export function matchesTab(it: DriveItem, tab: Tab): boolean {
  return tab === 'all' || (Number(it.node_type) === 1 && kindOf(it) === tab);
}

export function tabCounts(items: readonly DriveItem[]): Record<Tab, number> {
  const n = (t: Tab) => items.filter((it) => matchesTab(it, t)).length;
  return { all: items.length, image: n('image'), video: n('video'), doc: n('doc') };
}

export const pageCount = (filtered: number) => Math.max(1, Math.ceil(filtered / PAGE_SIZE));
export const clampPage = (page: number, filtered: number) => Math.min(Math.max(1, page), pageCount(filtered));
export const showsPager = (filtered: number) => filtered > PAGE_SIZE;

export function sizeText(size: number | undefined): string {
  const n = Number(size) || 0;
  if (n <= 0) return '—';
  if (n < 1024) return `${n} B`;
  if (n < 1024 * 1024) return `${(n / 1024).toFixed(1)} KB`;
  return `${(n / 1024 / 1024).toFixed(1)} MB`;
}

export function uploaderText(owner: number | undefined, me: number): string {
  const uid = Number(owner) || 0;
  if (uid === 0) return '—';
  return uid === me ? '本人' : `成员${uid}`;
}

interface CardStyle { icon: string; unit: string; suffix: string; footer: string }
const CARD_STYLES: Record<string, CardStyle> = {
  product: { icon: '📦', unit: '个', suffix: '只读', footer: '本人推送而来 · 在「我的空间」维护' },
  note: { icon: '📝', unit: '', suffix: '', footer: '切到「我的空间」可查看' },
  kb: { icon: '📚', unit: '分片', suffix: '', footer: '客服体系 LLM 回答的知识源 · 按 mer_id 隔离' },
};
export const cardStyle = (key: string | undefined): CardStyle => CARD_STYLES[key ?? ''] ?? CARD_STYLES.kb;

export function countText(card: SpaceCard): string {
  const n = Number(card.count) || 0;
  if (n <= 0) return '—';
  const s = cardStyle(card.key);
  return `${n}${s.unit}${s.suffix ? ` · ${s.suffix}` : ''} ›`;
}

export const SPACE_INFO: Record<Space, string> = {
  m: '店铺空间 · 团队共享资料与文件素材；业务资料（商品 / 笔记 / 知识）按 mer_id 隔离。',
  u: '我的空间 · 个人文件柜，仅本人可见；业务资料（商品 / 笔记 / 知识）请到「店铺空间」查看。',
};
