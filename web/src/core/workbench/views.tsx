// What the workbench gives the pages it shows: the props of a centre view, of an
// account page and of a frame slot, and the placeholder of a page that is not
// there. Features type their views with these; the frame (app/) renders them.
import '../../app/workbench/workbench.css';
import { createContext, type ReactNode } from 'react';
import type { ModuleRecord } from '../stores/moduleStore';
import type { Site } from '../stores/siteStore';
import type { MenuGroup, MenuItem } from './menus';
import type { ViewOf, ViewType, WorkbenchView } from './view';
import type { WorkbenchState } from './workbenchStore';
import type { ToastKind } from '../toast';

/** What every centre view is given; each view reads the part its page needs. */
export interface ViewProps<T extends ViewType = ViewType> {
  view: ViewOf<T>;
  toast(text: string, kind?: ToastKind): void;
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
  toast(text: string, kind?: ToastKind): void;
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

/** True inside views whose panels leave their header to the crumb bar. */
export const PanelHeaderless = createContext(false);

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
