// The centre view state of the workbench: one of these records at a time.
export type WorkbenchView =
  | { type: 'func' }
  | { type: 'ai' }
  | { type: 'search' }
  | { type: 'newSite' }
  | { type: 'storeOnboard'; openOrderId: number | string; merName: string }
  | { type: 'tool'; key: string }
  | { type: 'expert'; key: string }
  | { type: 'kb'; key: string }
  | { type: 'plugin'; key: string }
  | { type: 'worklist'; key: 'expert' | 'kb' | 'plugin' }
  | { type: 'drive' }
  | { type: 'erp'; tab?: string }
  | { type: 'account'; key: string }
  | { type: 'channel'; platform: string; code: string; title: string; icon: string }
  | { type: 'scrm'; tab?: string };

export type ViewType = WorkbenchView['type'];
export type ViewOf<T extends ViewType> = Extract<WorkbenchView, { type: T }>;

/** The view the workbench opens with: a report share link opens the ERP at its reports. */
export function entryView(search: string): WorkbenchView {
  return new URLSearchParams(search).has('erp_share') ? { type: 'erp', tab: 'reports' } : { type: 'ai' };
}

/** Views that draw their panels without their own header: the crumb bar carries the title. */
export const HEADERLESS_VIEWS: ReadonlySet<ViewType> = new Set(['expert', 'kb', 'plugin', 'tool', 'scrm', 'drive']);

/** Views whose opening also clears the active task mark. */
export const CLEARS_ACTIVE_TASK: ReadonlySet<ViewType> = new Set([
  'expert', 'kb', 'plugin', 'channel', 'scrm', 'drive', 'erp', 'tool', 'storeOnboard',
]);

export const CATEGORY_COLOURS: Record<string, string> = { expert: '#009C83', kb: '#4C63D9', plugin: '#F07B0F' };

/** Channel modules of category `store` and their platforms. */
export const CHANNEL_PLATFORMS: Record<string, string> = {
  channel_mp: 'wechat',
  channel_douyin: 'douyin',
  channel_xhs: 'xhs',
  channel_wecom: 'wecom',
};
