// The editor's state and actions over one page: the structural actions, grouped
// setting edits, undo, load and save. Headless, so tests and the benchmark drive
// it without the screen; what the merchant is told goes through `notify`.
import { createStore, type StoreApi } from 'zustand/vanilla';
import { isRecord } from '../../../core/json';
import { replyId, replyMessage, type DiyApi } from '../api';
import { deepCopy } from '../model/clone';
import { createHistory, type History } from '../model/history';
import { duplicate, makeCounter, newInstance, withSettingsCopied, type InstanceCounter } from '../model/instances';
import { normalisePage } from '../model/normalise';
import { addRefusal, DEFAULT_LAYOUT, dragTo, insertIndex, moveBy, type Outcome } from '../model/placement';
import { NEW_BACKGROUND, type DiyComponent, type DiyPage, type PageBackground, type Rec } from '../model/types';
import { failureToast } from '../../../core/toast';

export interface Notify {
  success(text: string): void;
  warning(text: string): void;
  error(text: string): void;
}

export interface EditorOptions {
  mode: 'add' | 'edit';
  pageId: number;
  name: string;
  api: DiyApi;
  notify: Notify;
  onSaved?: () => void;
  onIdChanged?: (id: number) => void;
}

interface Snapshot {
  components: DiyComponent[];
  background: PageBackground;
}

export interface EditorState extends Snapshot {
  mode: 'add' | 'edit';
  loading: boolean;
  selected: number;
  pageName: string;
  pageId: number;
  saving: boolean;
  pageSettings: boolean;
  pageStatus: number;
  canUndo: boolean;
  canRedo: boolean;
}

export interface EditorActions {
  /** Reads the page (or lays out a new one); false when the read failed. */
  load(): Promise<boolean>;
  add(name: string): void;
  select(i: number): void;
  showPageSettings(): void;
  remove(i: number): void;
  duplicateAt(i: number): void;
  move(i: number, step: -1 | 1): void;
  drag(from: number, to: number): void;
  toggleHide(i: number): void;
  resetLayout(): void;
  editConfig(config: Rec): void;
  editBackground(patch: Partial<PageBackground>): void;
  editStatus(status: number): void;
  /** The name from the page settings (grouped undo). */
  editTitle(name: string): void;
  /** The name typed in the top bar (not recorded). */
  rename(name: string): void;
  setMode(mode: 'add' | 'edit'): void;
  undo(): void;
  redo(): void;
  save(setHome: boolean): Promise<void>;
  saveAs(name: string): Promise<boolean>;
  dispose(): void;
}

export type EditorStore = StoreApi<EditorState & EditorActions>;

export const defaultLayout = (counter: InstanceCounter): DiyComponent[] =>
  DEFAULT_LAYOUT.map((n) => newInstance(n, counter)).filter((c): c is DiyComponent => c !== null);

/** A stored background as the editor keeps it. */
export function backgroundOf(v: unknown): PageBackground {
  if (typeof v === 'string' && v) return { color: v, bgColor: true, bgPic: false, tabVal: 0 };
  if (isRecord(v)) return { color: NEW_BACKGROUND.color, bgColor: 'color' in v, bgPic: 'pic' in v, tabVal: Number(v.tabVal ?? 0), ...v } as PageBackground;
  return { ...NEW_BACKGROUND };
}

export function createEditorStore(o: EditorOptions): EditorStore {
  const counter = makeCounter();
  let history: History<Snapshot> | null = null;
  return createStore<EditorState & EditorActions>()((set, get) => {
    const snap = (): Snapshot => ({ components: get().components, background: get().background });
    const flags = () => set({ canUndo: history!.canUndo(), canRedo: history!.canRedo() });
    history = createHistory<Snapshot>({ onChange: () => flags() });
    const h = history;
    const apply = (r: Outcome) => {
      if (!r) return;
      if ('warn' in r) return o.notify.warning(r.warn);
      h.record(snap());
      set({ components: r.list, selected: r.selected });
    };
    const structural = (components: DiyComponent[], extra: Partial<EditorState> = {}) => {
      h.record(snap());
      set({ components, ...extra });
    };
    const restore = (s: Snapshot | undefined) => s && set({ components: s.components, background: s.background, selected: -1 });

    return {
      mode: o.mode,
      loading: o.mode === 'edit',
      components: [],
      background: { ...NEW_BACKGROUND },
      selected: -1,
      pageName: o.name || '商户首页',
      pageId: Number(o.pageId) || 0,
      saving: false,
      pageSettings: false,
      pageStatus: 1,
      canUndo: false,
      canRedo: false,

      async load() {
        h.clear();
        const { mode, pageId } = get();
        if (mode === 'add' || !pageId) {
          set({ components: defaultLayout(counter), loading: false, selected: -1 });
          return true;
        }
        set({ loading: true });
        try {
          const page = normalisePage(await o.api.detail(pageId));
          // A hidden page stays hidden when saved again.
          set({ components: page.components, selected: -1, background: backgroundOf(page.background), ...(page.name ? { pageName: page.name } : {}), ...(page.isShow !== undefined ? { pageStatus: page.isShow } : {}) });
          return true;
        } catch (e) {
          const t = failureToast(e, '加载模板失败');
          if (t) o.notify.error(t);
          return false;
        } finally {
          set({ loading: false });
        }
      },
      add(name) {
        const { components, selected } = get();
        const warn = addRefusal(components, name);
        if (warn) return o.notify.warning(warn);
        const c = newInstance(name, counter);
        if (!c) return;
        const at = insertIndex(components, name, selected);
        const next = [...components];
        next.splice(at, 0, c);
        structural(next, { selected: at, pageSettings: false });
      },
      select: (i) => set({ selected: i, pageSettings: false }),
      showPageSettings: () => set({ pageSettings: true, selected: -1 }),
      remove(i) {
        const { components, selected } = get();
        structural(components.filter((_, j) => j !== i), { selected: selected === i ? -1 : selected > i ? selected - 1 : selected });
      },
      duplicateAt(i) {
        const next = [...get().components];
        next.splice(i + 1, 0, duplicate(next[i]));
        structural(next, { selected: i + 1 });
        o.notify.success('已复制组件');
      },
      move: (i, step) => apply(moveBy(get().components, i, step)),
      drag: (from, to) => apply(dragTo(get().components, from, to, get().selected)),
      toggleHide(i) {
        structural(get().components.map((c, j) => (j === i ? { ...c, isHide: !c.isHide } : c)));
      },
      resetLayout() {
        structural(defaultLayout(counter), { selected: -1 });
      },
      editConfig(config) {
        const { components, selected } = get();
        if (selected < 0 || selected >= components.length) return;
        h.edit(snap());
        set({ components: components.map((c, j) => (j === selected ? { ...c, configObj: config } : c)) });
      },
      editBackground(patch) {
        h.edit(snap());
        set({ background: { ...get().background, ...patch } });
      },
      editStatus(status) {
        h.edit(snap());
        set({ pageStatus: status });
      },
      editTitle(name) {
        h.edit(snap());
        set({ pageName: name });
      },
      rename: (name) => set({ pageName: name }),
      setMode: (mode) => set({ mode }),
      undo: () => restore(h.undo(snap())),
      redo: () => restore(h.redo(snap())),

      async save(setHome) {
        const s = get();
        if (s.saving) return;
        set({ saving: true });
        const page: DiyPage = {
          name: s.pageName, title: s.pageName, value: s.components.map(withSettingsCopied), type: 2, is_diy: 1, is_show: s.pageStatus, background: s.background,
        };
        try {
          const reply = await o.api.save(s.pageId, page);
          o.notify.success(replyMessage(reply, '保存成功'));
          const id = replyId(reply);
          if (!get().pageId && id) {
            set({ pageId: id });
            o.onIdChanged?.(id);
          }
          if (setHome && id) {
            try {
              await o.api.setHome(id);
              o.notify.success('已设为首页');
            } catch {
              // the page is saved; only the home switch failed, and the request said so
            }
          }
          o.onSaved?.();
        } catch {
          // the request has shown its failure; the editor stays as it was
        } finally {
          set({ saving: false });
        }
      },
      async saveAs(name) {
        const n = name.trim();
        if (!n) {
          o.notify.warning('请输入模板名称');
          return false;
        }
        const s = get();
        set({ saving: true });
        try {
          const reply = await o.api.save(0, { name: n, title: n, value: deepCopy(s.components), type: 2, is_diy: 1, background: s.background });
          o.notify.success(replyMessage(reply, '已另存为模板'));
          const id = replyId(reply);
          set({ pageName: n, ...(id ? { pageId: id } : {}) });
          if (id) o.onIdChanged?.(id);
          o.onSaved?.();
          return true;
        } catch {
          return true;
        } finally {
          set({ saving: false });
        }
      },
      dispose: () => h.dispose(),
    };
  });
}
