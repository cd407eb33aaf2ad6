// The SCRM console's menu: eight groups of entries, the tab normalisation, the
// active group, and which page serves a tab key.

export interface MenuEntry {
  key: string;
  label: string;
  /** The key this entry opens instead of its own. */
  alias?: string;
}

export interface MenuGroup {
  key: string;
  label: string;
  entries: MenuEntry[];
}

const e = (key: string, label: string): MenuEntry => ({ key, label });

export const MENU: readonly MenuGroup[] = [
  { key: 'home', label: '总览', entries: [e('overview', '跨店总览')] },
  { key: 'member', label: '会员管理', entries: [e('member', '跨店会员'), e('wecom', '企微映射')] },
  { key: 'mkt', label: '营销引流', entries: [e('ops_qrcode', '渠道活码'), e('mkt_groupcode', '群活码'), e('mkt_channel_roi', '渠道ROI'), e('mkt_batch', '批量加好友'), e('mkt_moments', '企微朋友圈'), e('mkt_clockin', '群打卡')] },
  {
    key: 'cvt', label: '客户转化', entries: [e('ops_sop', 'SOP'), e('cv_welcome', '好友欢迎语'), e('ops_task', '客户群发'), e('cv_material', '素材库'), e('cv_radar', '互动雷达'),
      e('cv_autotag', '自动打标签'), e('cv_redpack', '发红包'), e('cv_activity', '活动插件'), e('cv_onecode', '一客一码'), e('cv_coupon', '优惠券'), e('cv_lottery', '抽奖活动')],
  },
  { key: 'cust', label: '客户管理', entries: [e('cm_list', '客户列表'), e('cm_tag', '标签管理'), e('cm_pool', '客户公海'), e('cm_loss', '流失/删人提醒'), e('cm_inherit', '离职/在职继承'), e('cm_multigroup', '多群引流')] },
  { key: 'group', label: '社群运营', entries: [e('ops_group', '客群管理'), e('gr_welcome', '入群欢迎语'), e('gr_auto', '自动拉群'), e('gr_tagbuild', '标签建群'), e('gr_qc', '群聊质检'), e('gr_remind', '客户群提醒'), e('ops_calendar', '群日历')] },
  {
    key: 'more', label: '更多功能', entries: [e('ops_session', '会话存档'), e('qc_score', '质检评分'), e('ops_sensitive', '敏感词'), e('st_reply', '聊天增强'), e('st_stats', '数据统计'),
      e('goods_alias', '商品别名词典'), { key: 'member', label: '客户画像', alias: 'member' }, e('st_repurchase', '留存复购'), e('st_effect', '效果趋势'), e('st_marketing', '营销画布'), e('st_sidebar', '聊天侧边栏')],
  },
  { key: 'setting', label: '设置', entries: [e('auth', '企微授权'), e('set_staff', '员工管理'), e('set_oplog', '操作日志')] },
];

/**
 * The menu's current key: `ops` means the chat archive. No key is the overview,
 * as the body shows it, so the menu marks what is shown.
 */
export const normaliseTab = (tab: string | undefined): string => (!tab ? 'overview' : tab === 'ops' ? 'ops_session' : tab);

/** The first group holding the key as an entry without an alias; else the first group. */
export function activeGroup(key: string): MenuGroup {
  return MENU.find((g) => g.entries.some((x) => !x.alias && x.key === key)) ?? MENU[0];
}

/** The key an entry opens. */
export const entryTarget = (x: MenuEntry): string => x.alias ?? x.key;

/** The menu label of a key (its first entry without an alias). */
export function labelOf(key: string): string | undefined {
  for (const g of MENU) for (const x of g.entries) if (!x.alias && x.key === key) return x.label;
  return undefined;
}

export type PageKind =
  | 'overview' | 'member' | 'wecom' | 'cm_list' | 'cm_tag' | 'auth'
  | 'session' | 'group' | 'qrcode' | 'sop' | 'task' | 'calendar' | 'sensitive' | 'goods_alias' | 'stats' | 'config';

const OPS: Record<string, PageKind> = {
  ops_session: 'session', ops_group: 'group', ops_qrcode: 'qrcode', ops_sop: 'sop', ops_task: 'task', ops_calendar: 'calendar', ops_sensitive: 'sensitive',
};

/** Which page serves a tab key as the workbench hands it over. */
export function pageOf(tab: string | undefined): PageKind {
  if (!tab || tab === 'overview') return 'overview';
  if (tab === 'member' || tab === 'wecom' || tab === 'cm_list' || tab === 'cm_tag' || tab === 'auth' || tab === 'goods_alias') return tab;
  if (tab === 'ops' || tab.startsWith('ops_')) return OPS[tab] ?? 'session';
  if (tab === 'st_stats') return 'stats';
  return 'config';
}
