// An in-memory material library behind the `MediaApi` interface, for tests.
import { vi } from 'vitest';
import type { MediaApi } from './api';
import type { MediaGroup, MediaItem } from './core';

export interface FakeItem extends MediaItem { type: 1 | 2; group: number }

export function fakeMedia(n = 25) {
  const items: FakeItem[] = Array.from({ length: n }, (_, i) => ({
    attachment_id: i + 1, attachment_name: `pic${i + 1}`, attachment_src: `/u/pic${i + 1}.png`, create_time: '2024-05-01 10:00', type: 1, group: i % 2 ? 1 : 0,
  }));
  items.push({ attachment_id: 900, attachment_name: 'clip', attachment_src: '/u/clip.mp4?sign=abc', type: 2, group: 0 });
  let groups: MediaGroup[] = [
    { attachment_category_id: 1, attachment_category_name: '商品', pid: 0 },
    { attachment_category_id: 2, attachment_category_name: '夏季', pid: 1 },
  ];
  const api = {
    items: vi.fn(async (q: Parameters<MediaApi['items']>[0]) => {
      const hit = items.filter((i) => i.type === (q.type === 'img' ? 1 : 2) && (!q.groupId || i.group === q.groupId) && i.attachment_name.includes(q.name));
      return { list: hit.slice((q.page - 1) * q.limit, q.page * q.limit), count: hit.length };
    }),
    groups: vi.fn(async () => groups),
    uploadImage: vi.fn(async (_groupId: number, _file: File) => ({})),
    uploadVideo: vi.fn(async () => ({})),
    rename: vi.fn(async () => ({})),
    move: vi.fn(async () => ({})),
    remove: vi.fn(async () => ({})),
    createGroup: vi.fn(async () => ({})),
    renameGroup: vi.fn(async () => ({})),
    removeGroup: vi.fn(async (id: number) => {
      groups = groups.filter((g) => g.attachment_category_id !== id);
      return {};
    }),
  } satisfies MediaApi;
  const notify = { success: vi.fn<(t: string) => void>(), warning: vi.fn<(t: string) => void>() };
  return { api, notify, items };
}
