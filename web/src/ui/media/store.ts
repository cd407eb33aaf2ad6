// The headless material library that the picker and the 素材管理 page share:
// groups, type, name filter, page, view, ordered selection, rename, preview,
// group dialog and the pending delete question. Views render it and call its
// actions; every message goes through `notify`, every request through `api`.
import { createStore, type StoreApi } from 'zustand/vanilla';
import { uploadAll, type UploadRule } from '../../list/upload';
import type { MediaApi } from './api';
import {
  clampPage, confirmedUrls, groupTree, pageCount, toggled, toggledAll,
  type GroupNode, type MediaGroup, type MediaItem, type MediaType,
} from './core';

export interface Notify {
  success(text: string): void;
  warning(text: string): void;
  /** A failed request; sinks without one show it as a warning. */
  error?(text: string): void;
}

export interface MediaOptions {
  api: MediaApi;
  pageSize: number;
  multi: boolean;
  notify: Notify;
  /** The check of a chosen video (the two views check differently). */
  videoRule: UploadRule;
  /** The message after a video upload. */
  videoDone: string;
}

export interface GroupDialog {
  id: number | null;
  pid: number;
  name: string;
  title: '新建分类' | '新建子分类' | '编辑分类';
}

export type Pending = { kind: 'group'; id: number } | { kind: 'items'; ids: number[] };

export interface MediaState {
  groups: MediaGroup[];
  tree: GroupNode[];
  groupId: number;
  type: MediaType;
  name: string;
  page: number;
  view: 'grid' | 'list';
  items: MediaItem[];
  total: number;
  loading: boolean;
  uploading: boolean;
  selection: number[];
  renaming: { id: number; text: string } | null;
  preview: string | null;
  groupDialog: GroupDialog | null;
  pending: Pending | null;
}

export interface MediaActions {
  /** Opening: selection, filter and rename cleared, page 1, groups and items loaded. */
  open(): Promise<void>;
  loadGroups(): Promise<void>;
  loadItems(): Promise<void>;
  setGroup(id: number): Promise<void>;
  setType(t: MediaType): Promise<void>;
  setName(name: string): Promise<void>;
  setPage(page: number): Promise<void>;
  setView(v: 'grid' | 'list'): void;
  toggle(id: number): void;
  toggleAll(): void;
  clearSelection(): void;
  startRename(item: MediaItem): void;
  editRename(text: string): void;
  commitRename(): Promise<void>;
  openGroupDialog(d: Omit<GroupDialog, 'title'>): void;
  editGroupName(name: string): void;
  closeGroupDialog(): void;
  saveGroup(): Promise<void>;
  askDelete(p: Pending): void;
  cancelDelete(): void;
  confirmDelete(): Promise<void>;
  move(groupId: number): Promise<void>;
  upload(files: File[], input?: HTMLInputElement | null): Promise<void>;
  showPreview(url: string | null): void;
  /** The URLs to hand back, or null after the warning when none is on this page. */
  confirm(): string[] | null;
  pages(): number;
}

export type MediaStore = StoreApi<MediaState & MediaActions>;

const initial = (): MediaState => ({
  groups: [], tree: [], groupId: 0, type: 'img', name: '', page: 1, view: 'grid', items: [], total: 0,
  loading: false, uploading: false, selection: [], renaming: null, preview: null, groupDialog: null, pending: null,
});

const dialogTitle = (d: Omit<GroupDialog, 'title'>): GroupDialog['title'] => (d.id !== null ? '编辑分类' : d.pid ? '新建子分类' : '新建分类');

export function createMediaStore(o: MediaOptions): MediaStore {
  let seq = 0;
  return createStore<MediaState & MediaActions>()((set, get) => {
    // A failed request was already shown by the request function; the page keeps what it had.
    const quietly = async (run: () => Promise<void>) => {
      try {
        await run();
      } catch {
        /* shown by the request function */
      }
    };
    const reload = (patch: Partial<MediaState>) => {
      set(patch);
      return get().loadItems();
    };

    return {
      ...initial(),

      open: async () => {
        set({ selection: [], name: '', renaming: null, page: 1, preview: null, pending: null, groupDialog: null });
        await Promise.all([get().loadGroups(), get().loadItems()]);
      },

      loadGroups: () => quietly(async () => {
        const groups = await o.api.groups();
        set({ groups, tree: groupTree(groups) });
      }),

      loadItems: async () => {
        const mine = ++seq;
        const { page, groupId, type, name } = get();
        set({ loading: true });
        try {
          const r = await o.api.items({ page, limit: o.pageSize, groupId, type, name });
          if (mine === seq) set({ items: r.list, total: r.count });
        } catch {
          /* shown by the request function; the rows stay */
        } finally {
          if (mine === seq) set({ loading: false });
        }
      },

      setGroup: (id) => reload({ groupId: id, page: 1, selection: [] }),
      setType: (t) => reload({ type: t, page: 1, selection: [] }),
      setName: (name) => reload({ name, page: 1 }),
      setPage: (page) => reload({ page: clampPage(page, get().pages()) }),
      setView: (view) => set({ view }),

      toggle: (id) => set({ selection: toggled(get().selection, id, o.multi) }),
      toggleAll: () => set({ selection: toggledAll(get().selection, get().items.map((i) => i.attachment_id)) }),
      clearSelection: () => set({ selection: [] }),

      startRename: (item) => set({ renaming: { id: item.attachment_id, text: item.attachment_name } }),
      editRename: (text) => set((s) => (s.renaming ? { renaming: { ...s.renaming, text } } : {})),
      commitRename: async () => {
        const r = get().renaming;
        if (!r) return;
        const text = r.text.trim();
        if (!text) {
          o.notify.warning('请先输入图片名称');
          return;
        }
        set({ renaming: null });
        await quietly(async () => {
          await o.api.rename(r.id, text);
          o.notify.success('修改成功');
          await get().loadItems();
        });
      },

      openGroupDialog: (d) => set({ groupDialog: { ...d, title: dialogTitle(d) } }),
      editGroupName: (name) => set((s) => (s.groupDialog ? { groupDialog: { ...s.groupDialog, name } } : {})),
      closeGroupDialog: () => set({ groupDialog: null }),
      saveGroup: async () => {
        const d = get().groupDialog;
        if (!d) return;
        const name = d.name.trim();
        if (!name) {
          o.notify.warning('请输入分类名称');
          return;
        }
        await quietly(async () => {
          if (d.id !== null) await o.api.renameGroup(d.id, name);
          else await o.api.createGroup(name, d.pid);
          o.notify.success('保存成功');
          set({ groupDialog: null });
          await get().loadGroups();
        });
      },

      askDelete: (p) => set({ pending: p }),
      cancelDelete: () => set({ pending: null }),
      confirmDelete: async () => {
        const p = get().pending;
        if (!p) return;
        set({ pending: null });
        await quietly(async () => {
          if (p.kind === 'group') {
            await o.api.removeGroup(p.id);
            o.notify.success('删除成功');
            await get().loadGroups();
            await get().setGroup(0);
            return;
          }
          await o.api.remove(p.ids);
          o.notify.success('删除成功');
          set((s) => ({ selection: s.selection.filter((id) => !p.ids.includes(id)) }));
          await get().loadItems();
        });
      },

      move: async (groupId) => {
        const ids = get().selection;
        if (ids.length === 0) {
          o.notify.warning('请先选择图片');
          return;
        }
        await quietly(async () => {
          await o.api.move(ids, groupId);
          o.notify.success('移动成功');
          set({ selection: [] });
          await get().loadItems();
        });
      },

      upload: async (files, input) => {
        const video = get().type === 'video';
        const chosen = video ? files.slice(0, 1) : files;
        if (chosen.length === 0) {
          if (input) input.value = '';
          return;
        }
        const groupId = get().groupId;
        set({ uploading: true });
        const out = await uploadAll(
          chosen,
          (f) => (video ? o.api.uploadVideo(f) : o.api.uploadImage(groupId, f)),
          video ? o.videoRule : {},
          input,
        );
        set({ uploading: false });
        if (!out.ok) {
          if (!out.shown) (out.failed && o.notify.error ? o.notify.error : o.notify.warning)(out.error);
          return;
        }
        o.notify.success(video ? o.videoDone : '上传成功');
        await reload({ page: 1 });
      },

      showPreview: (url) => set({ preview: url }),

      confirm: () => {
        const urls = confirmedUrls(get().selection, get().items);
        if (urls.length === 0) {
          o.notify.warning('请先选择素材');
          return null;
        }
        return urls;
      },

      pages: () => pageCount(get().total, o.pageSize),
    };
  });
}

/** The two views' video checks. */
export const PICKER_VIDEO_RULE: UploadRule = {
  check: (f) => (f.type === 'video/mp4' || f.type === 'video/quicktime' ? null : '仅支持 mp4 / mov 视频'),
};
export const PAGE_VIDEO_RULE: UploadRule = {
  check: (f) => (/\.(mp4|mov)$/i.test(f.name) ? null : '仅支持 mp4 / mov 视频'),
};

