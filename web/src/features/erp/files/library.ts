// The file library's rules: categories, the file kind and extension label,
// the relative time, the upload target and size limit, addresses that may be
// opened, and the exported list.
import { num, str } from '../../../list/erp/api';
import { erpCsvText, fmtSize } from '../../../list/erp/format';
import { webAddress } from '../../../core/webAddress';

type Rec = Record<string, unknown>;

export const ALL = '全部文件';
export const CATS = ['文件素材', '笔记', '营销素材', '合同文档'] as const;
export const MAX_BYTES = 200 * 1024 * 1024;

/** The request's `cat` of a category title. */
export const catParam = (cat: string) => ((CATS as readonly string[]).includes(cat) ? cat : 'all');

const IMAGES = ['png', 'jpg', 'jpeg', 'gif', 'webp', 'svg'];
const MEDIA = ['mp4', 'mov', 'mp3', 'wav'];

export function kindOf(f: Rec): 'image' | 'media' | 'doc' {
  const e = str(f.ext).toLowerCase();
  return IMAGES.includes(e) ? 'image' : MEDIA.includes(e) ? 'media' : 'doc';
}

export function extLabel(f: Rec): string {
  if (str(f.ext)) return str(f.ext).toUpperCase();
  return str(f.cat) === '笔记' ? 'MD' : '—';
}

const two = (n: number) => String(n).padStart(2, '0');

/** "今天 09:05", "05-01 09:05" this year, "2023-05-01" before; 0 is "—". */
export function fileTime(sec: unknown, now = new Date()): string {
  const n = num(sec);
  if (n <= 0) return '—';
  const d = new Date(n * 1000);
  const hm = `${two(d.getHours())}:${two(d.getMinutes())}`;
  if (d.toDateString() === now.toDateString()) return `今天 ${hm}`;
  if (d.getFullYear() === now.getFullYear()) return `${two(d.getMonth() + 1)}-${two(d.getDate())} ${hm}`;
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
}

/** Uploads go to the category shown, or to 文件素材 from all files and from notes. */
export const uploadTarget = (cat: string) => (cat === ALL || cat === '笔记' || !(CATS as readonly string[]).includes(cat) ? '文件素材' : cat);

/** Only web addresses are opened; anything else (javascript:, file:, data:) is not. */
export const openable = webAddress;

export const EXPORT_HEADER = ['文件名', '分类', '大小', '上传人', '来源', '更新时间', '共享'];

export function exportName(cat: string, now = new Date()): string {
  return `网盘资料_${cat || ALL}_${now.toISOString().slice(0, 10)}.csv`;
}

export function exportText(rows: readonly Rec[], now = new Date()): string {
  return erpCsvText(EXPORT_HEADER, rows.map((f) => [f.name, f.cat, fmtSize(f.size), f.uploader, f.src, fileTime(f.updated_at, now), num(f.shared) === 1 ? '已共享' : '否']));
}
