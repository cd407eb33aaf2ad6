// What the picker and the 素材管理 page say differently.
import { moveOptions, type MediaType } from './core';
import type { MediaTexts } from './parts';

const word = (t: MediaType) => (t === 'img' ? '图片' : '视频');

export const PICKER_TEXTS: MediaTexts = {
  allGroup: (t) => `📁 全部${word(t)}`,
  tabs: ['图片', '视频'],
  deleteButton: () => '删除',
  nameHeader: '名称',
  empty: (t) => `暂无${word(t)}，请先上传`,
  videoAccept: 'video/mp4,video/quicktime',
  moveOptions: (tree) => tree.map((g) => ({ value: g.attachment_category_id, label: g.attachment_category_name })),
  moveVideos: false,
  groupQuestion: { title: '确认删除该分类？', text: '分类下图片不会删除，会归入未分类。' },
  previewWidth: 680,
};

export const PAGE_TEXTS: MediaTexts = {
  allGroup: () => '📁 全部图片',
  tabs: ['图片管理', '视频管理'],
  deleteButton: (t) => `删除${word(t)}`,
  nameHeader: '图片名称',
  empty: (t) => `${word(t)}库为空`,
  // The name is checked, not the file type: any video can be picked and is refused by name.
  videoAccept: 'video/*',
  moveOptions,
  moveVideos: true,
  groupQuestion: { text: '确认删除该分类？分类下图片不会删除，会归入未分类。' },
  previewWidth: 720,
};
