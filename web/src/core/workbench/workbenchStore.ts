// The workbench's own state and its navigation: the centre view, the selected
// store-menu entry with its back stack, the row selection, the drawer, the task
// list with the active mark, and the menu of the current store. Components
// subscribe by selector; the actions are what the rail, the crumb bar, the title
// bar (through window.__w) and the views call.
import { create } from 'zustand';
import { showNotification } from '../settings';
import { ModuleStore, type ModuleRecord } from '../stores/moduleStore';
import { currentSite, SiteStore, type Site } from '../stores/siteStore';
import { listPage, WorkApi, WorkbenchApi, type TaskRecord } from '../stores/workApi';
import { emptyBackStack, goBack, remember, type BackStack } from './backStack';
import { chat } from './chat';
import { diag } from './diag';
import { findMenuItem, firstLeaf, loadStoreMenu, sameMenuItem, storeKindMenu, type MenuGroup, type MenuItem } from './menus';
import { TaskWatch, taskEntry, taskId, type TaskEntry } from './tasks';
import { CLEARS_ACTIVE_TASK, entryView, type WorkbenchView } from './view';

export const TASK_POLL_MS = 60000;

export type MenuLoader = (site: Site) => Promise<MenuGroup[]>;

/** The store menu of a store: the server's, else the built-in one; never fails. */
export const defaultMenuLoader: MenuLoader = (site) => loadStoreMenu(site, WorkbenchApi.storeMenu);

let menuLoader: MenuLoader = defaultMenuLoader;
/** The back-office scenario supplies how a store's menu is loaded (its `loadMenu`). */
export function setMenuLoader(loader: MenuLoader | null): void {
  menuLoader = loader ?? defaultMenuLoader;
}

export interface WorkbenchState {
  view: WorkbenchView;
  /** Rebuild counters: one for `func`, one for every other view. */
  funcKey: number;
  viewKey: number;
  selected: MenuItem | null;
  back: BackStack;
  selection: Array<number | string>;
  drawer: string | null;
  tasks: TaskEntry[];
  /** The server's count of tasks when it is more than the rows it sent. */
  tasksTotal: number;
  activeTask: string | null;
  /** The expert the chat talks to, as far as the workbench knows. */
  chatExpert: ModuleRecord | null;
  menu: MenuGroup[];

  setView(view: WorkbenchView): void;
  select(item: MenuItem | null): void;
  setSelection(ids: Array<number | string>): void;
  pickSite(index: number): void;
  openPending(index: number): void;
  openFunc(item: MenuItem | string): void;
  newTask(): void;
  openAi(): void;
  pickExpert(module: ModuleRecord): void;
  setChatExpert(module: ModuleRecord | null): void;
  openDrawerKey(key: string): void;
  openDrawer(key: string): void;
  closeDrawer(): void;
  goBack(): void;
  refresh(): void;
  openTask(key: string): void;
  renameTask(key: string, name: string): void;
  deleteTask(key: string): void;
  createTask(title: string, expert?: ModuleRecord | null): Promise<string | null>;
  pollTasks(): Promise<void>;
  loadMenu(site: Site | undefined): Promise<void>;
  /** Selects the first entry of the first group while `func` shows no entry. */
  autoSelect(): void;
}

const initial = () => ({
  view: entryView(typeof location === 'undefined' ? '' : location.search),
  funcKey: 0,
  viewKey: 0,
  selected: null,
  back: emptyBackStack,
  selection: [],
  drawer: null,
  tasks: [],
  tasksTotal: 0,
  activeTask: null,
  chatExpert: null,
  menu: storeKindMenu(currentSite()),
});

let watch = new TaskWatch();
let menuRequest = 0;

export const WorkbenchStore = create<WorkbenchState>((set, get) => ({
  ...initial(),

  setView(view) {
    const s = get();
    // Whatever opens next (from the rail, a menu, a panel) takes the drawer's place.
    const patch: Partial<WorkbenchState> = { view, drawer: null };
    if (view.type !== s.view.type || view.type !== 'func') {
      patch.selected = null;
      if (view.type !== 'search') patch.selection = [];
    }
    if (CLEARS_ACTIVE_TASK.has(view.type)) patch.activeTask = null;
    set(patch);
  },

  select(item) {
    set((s) => ({ selected: item, back: remember(s.back, item) }));
  },

  setSelection(ids) {
    set({ selection: ids });
  },

  pickSite(index) {
    SiteStore.getState().setCurrent(index);
    set({ view: { type: 'func' }, selected: null, activeTask: null, selection: [], drawer: null });
    chat('reset')();
  },

  openPending(index) {
    const site = SiteStore.getState().sites[index];
    if (!site || site.intentionStatus === 0) return;
    get().setView({ type: 'storeOnboard', openOrderId: site.openOrderId ?? 0, merName: site.n });
  },

  openFunc(item) {
    const found = typeof item === 'string' ? findMenuItem(get().menu, item) : item;
    set({ view: { type: 'func' }, selection: [], drawer: null });
    get().select(found ?? null);
  },

  newTask() {
    get().setView({ type: 'ai' });
    set({ chatExpert: null });
    chat('newSession')();
  },

  openAi() {
    get().setView({ type: 'ai' });
  },

  pickExpert(module) {
    get().openAi();
    set({ chatExpert: module });
    chat('pickExpert')(module);
  },

  setChatExpert(module) {
    set({ chatExpert: module });
  },

  openDrawerKey(key) {
    const to: Record<string, 'expert' | 'kb' | 'plugin'> = {
      更多专家: 'expert', '更多专家·技能': 'expert', 专家: 'expert',
      更多资料库: 'kb', 资料库: 'kb',
      更多插件: 'plugin', 更多技能: 'plugin', 插件总览: 'plugin',
    };
    const cat = to[key];
    if (cat) get().setView({ type: 'worklist', key: cat });
  },

  openDrawer(key) {
    set({ drawer: key });
  },

  closeDrawer() {
    set({ drawer: null });
  },

  goBack() {
    const s = get();
    if (s.view.type === 'func') {
      const { bs, item } = goBack(s.back);
      set({ back: bs, selected: item, selection: [] });
    } else {
      set({ view: { type: 'func' }, selected: null, selection: [] });
    }
  },

  refresh() {
    if (get().view.type === 'func') set((s) => ({ funcKey: s.funcKey + 1 }));
    else if (get().view.type !== 'ai') set((s) => ({ viewKey: s.viewKey + 1 }));
    void ModuleStore.getState().load(true);
    void SiteStore.getState().fetchSites();
  },

  openTask(key) {
    const entry = get().tasks.find((t) => t.k === key);
    const expert = entry?.expertCode ? ModuleStore.getState().byCode(entry.expertCode) : undefined;
    if (expert) get().pickExpert(expert);
    else get().openAi();
    set({ activeTask: key });
    chat('restoreTask')(key);
  },

  renameTask(key, name) {
    const title = name.trim();
    if (!title) return;
    set((s) => ({ tasks: s.tasks.map((t) => (t.k === key ? { ...t, n: title } : t)) }));
    const id = taskId(key);
    if (id !== 0) void WorkApi.renameTask(id, title).catch(() => undefined);
  },

  deleteTask(key) {
    // The server's total drops with the row at once, not at the next poll ("共 N 条").
    set((s) => {
      const tasks = s.tasks.filter((t) => t.k !== key);
      const gone = s.tasks.length - tasks.length;
      return { tasks, tasksTotal: Math.max(tasks.length, s.tasksTotal - gone), activeTask: s.activeTask === key ? null : s.activeTask };
    });
    const id = taskId(key);
    if (id !== 0) void WorkApi.deleteTask(id).catch(() => undefined);
  },

  async createTask(title, expert) {
    let record: TaskRecord | null;
    try {
      record = await WorkApi.createTask(expert ? { type: 'expert_summon', ref_code: expert.code, title } : { type: 'new_task', title });
    } catch {
      return null;
    }
    if (!record || record.id === undefined || record.id === null || record.id === '') return null;
    const entry = taskEntry(record);
    watch.remember(entry);
    diag('task.create', `${entry.n}(${entry.k})`);
    set((s) => (s.tasks.some((t) => t.k === entry.k)
      ? { activeTask: entry.k }
      : { tasks: [entry, ...s.tasks], tasksTotal: Math.max(s.tasksTotal, s.tasks.length) + 1, activeTask: entry.k }));
    return entry.k;
  },

  async pollTasks() {
    let reply: unknown;
    try {
      reply = await WorkApi.tasks();
    } catch {
      return;
    }
    const page = listPage<TaskRecord>(reply);
    const entries = page.rows.map((r) => taskEntry(r));
    for (const { entry, state } of watch.observe(entries)) {
      void showNotification(state === 'ok' ? '任务完成' : '任务失败', entry.n);
      diag('task.finish', `${entry.n || entry.k} → ${state}`);
    }
    if (entries.length > 0) set({ tasks: entries, tasksTotal: page.total });
  },

  async loadMenu(site) {
    // The back stack holds one store's pages: a store change starts it afresh.
    const ticket = ++menuRequest;
    set({ back: emptyBackStack });
    if (!site) return;
    let menu: MenuGroup[];
    try {
      menu = await menuLoader(site);
    } catch {
      return;
    }
    // A reply for a store that is no longer current is dropped.
    if (ticket !== menuRequest || menu.length === 0) return;
    // An entry of the previous menu that this one lacks is no longer selected.
    const { selected } = get();
    const keep = !selected || menu.some((g) => g.it.some((it) => sameMenuItem(it, selected) || (it.sub ?? []).some((x) => sameMenuItem(x, selected))));
    set(keep ? { menu } : { menu, selected: null, back: emptyBackStack });
  },

  autoSelect() {
    const s = get();
    if (s.view.type !== 'func' || s.selected || s.menu.length === 0) return;
    const first = s.menu[0].it[0];
    const item = first?.sub && first.sub.length > 0 ? first.sub[0] : first ?? firstLeaf(s.menu[0]);
    if (item) s.select(item);
  },
}));

/** Starts the task poll: now and every 60000 ms; returns the stop. */
export function startTaskPolling(): () => void {
  void WorkbenchStore.getState().pollTasks();
  const timer = setInterval(() => void WorkbenchStore.getState().pollTasks(), TASK_POLL_MS);
  return () => clearInterval(timer);
}

/** Back to the start: the view `ai`, no tasks, a fresh finish watch (tests, logout). */
export function resetWorkbench(): void {
  watch = new TaskWatch();
  menuRequest++;
  WorkbenchStore.setState(initial());
}
