// Where later features plug into the workbench without the frame importing them:
// centre views by view type, account pages and tool pages by key, and a few frame
// slots (the rail's notice box, the title bar's extra pills). Anything not yet
// registered shows a clear placeholder.
import { create } from 'zustand';
import type { ComponentType, ReactNode } from 'react';
import type { ModuleRecord } from '../core/stores/moduleStore';
import type { Site } from '../core/stores/siteStore';
import type { MenuGroup, MenuItem } from '../features/workbench/menus';
import type { ViewOf, ViewType, WorkbenchView } from '../features/workbench/view';
import type { WorkbenchState } from '../features/workbench/workbenchStore';

/** What every centre view is given; each view reads the part its page needs. */
export interface ViewProps<T extends ViewType = ViewType> {
  view: ViewOf<T>;
  toast(text: string): void;
  /** Back to `func` without a selected entry. */
  close(): void;
  nav: WorkbenchState;
  sites: Site[];
  current: number;
  site: Site | undefined;
  menu: MenuGroup[];
  selected: MenuItem | null;
  selection: Array<number | string>;
  setSelection(ids: Array<number | string>): void;
  /** The module named by the view's key, when it names one. */
  module: ModuleRecord | undefined;
}

export interface AccountPageProps {
  pageKey: string;
  toast(text: string): void;
  close(): void;
  open(key: string): void;
  sites: Site[];
  current: number;
  site: Site | undefined;
  pickSite(index: number): void;
}

export type FrameSlot = 'railNotice' | 'titleBarPills';
export interface FrameSlotProps {
  loggedIn: boolean;
}

interface Registry {
  views: Partial<Record<ViewType, ComponentType<ViewProps>>>;
  accountPages: Record<string, ComponentType<AccountPageProps>>;
  toolPages: Record<string, ComponentType<ViewProps<'tool'>>>;
  slots: Partial<Record<FrameSlot, ComponentType<FrameSlotProps>>>;
}

export const ViewRegistry = create<Registry>(() => ({ views: {}, accountPages: {}, toolPages: {}, slots: {} }));

/** Registers the page of a centre view type; returns the unregister. */
export function registerView<T extends ViewType>(type: T, component: ComponentType<ViewProps<T>>): () => void {
  ViewRegistry.setState((r) => ({ views: { ...r.views, [type]: component as unknown as ComponentType<ViewProps> } }));
  return () => ViewRegistry.setState((r) => ({ views: { ...r.views, [type]: undefined } }));
}

/** Registers the account page shown by the account view with this key. */
export function registerAccountPage(key: string, component: ComponentType<AccountPageProps>): () => void {
  ViewRegistry.setState((r) => ({ accountPages: { ...r.accountPages, [key]: component } }));
  return () => ViewRegistry.setState((r) => {
    const next = { ...r.accountPages };
    delete next[key];
    return { accountPages: next };
  });
}

/** Registers the content of the tool panel with this key (e.g. "任务中心"). */
export function registerToolPage(key: string, component: ComponentType<ViewProps<'tool'>>): () => void {
  ViewRegistry.setState((r) => ({ toolPages: { ...r.toolPages, [key]: component } }));
  return () => ViewRegistry.setState((r) => {
    const next = { ...r.toolPages };
    delete next[key];
    return { toolPages: next };
  });
}

/** Fills a frame slot (one component per slot). */
export function registerFrameSlot(slot: FrameSlot, component: ComponentType<FrameSlotProps>): () => void {
  ViewRegistry.setState((r) => ({ slots: { ...r.slots, [slot]: component } }));
  return () => ViewRegistry.setState((r) => ({ slots: { ...r.slots, [slot]: undefined } }));
}

export const VIEW_TITLES: Record<ViewType, string> = {
  func: '商家后台', ai: 'AI 对话', search: '搜索', newSite: '开通新的私域阵地', storeOnboard: '店铺开通', tool: '工具',
  expert: '专家', kb: '知识库', plugin: '插件', worklist: '模块列表', drive: '云盘', erp: 'ERP', account: '账户信息',
  channel: '渠道', scrm: 'SCRM',
};

export function Placeholder({ title, detail }: { title: string; detail?: ReactNode }) {
  return (
    <div className="wb-placeholder" data-placeholder={title}>
      <div className="wb-placeholder-title">{title}</div>
      <div className="wb-placeholder-text">{detail ?? '该页面尚未接入工作台，将在后续版本中提供。'}</div>
    </div>
  );
}

export function viewLabel(view: WorkbenchView): string {
  return VIEW_TITLES[view.type];
}
