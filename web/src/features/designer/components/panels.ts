// The property panel of each component type: setting keys per half (content,
// style), each with an optional visibility rule and an optional named control.
import type { Rec } from '../model/types';
import type { ComponentPanel, PanelEntry } from './panelTypes';
import { basicPanels } from './basic/panels';
import { activityPanels } from './marketing/activity';
import { couponPanels } from './marketing/coupon';
import { scenePanels } from './scenes/panels';

export type { ComponentPanel, PanelEntry, PanelHalf } from './panelTypes';

export const componentPanels: Readonly<Record<string, ComponentPanel>> = {
  ...basicPanels,
  ...couponPanels,
  ...activityPanels,
  ...scenePanels,
  guide: {
    content: ['titleLeft', 'lineStyle'],
    style: ['titleRight', 'lineColor', 'titleCurrent', 'offsetYConfig', 'lineBgColor', 'topConfig', 'bottomConfig', 'lrEdge', 'mbConfig', 'shadowConfig'],
  },
  blankPage: {
    content: ['titleLeft', 'heightConfig'],
    style: ['titleRight', 'offsetYConfig', 'bgColor', 'bottomBgColor', 'topConfig', 'bottomConfig', 'lrEdge', 'fillet', 'shadowConfig'],
  },
  richText: {
    content: ['titleLeft', 'richText'],
    style: ['titleRight', 'offsetYConfig', 'bgColor', 'bottomBgColor', 'topConfig', 'bottomConfig', 'lrConfig', 'udConfig', 'fillet', 'shadowConfig'],
  },
};

export const entryKey = (e: PanelEntry) => (typeof e === 'string' ? e : e.key);

/** The entries of one half (0 content, 1 style) for these settings, before visibility. */
export function halfEntries(panel: ComponentPanel, half: 0 | 1, cfg: Rec): PanelEntry[] {
  const h = half === 1 ? panel.style : panel.content;
  return typeof h === 'function' ? h(cfg) : h;
}

/** The entries of one half that show for these settings (a key the settings lack shows nothing). */
export function visibleEntries(entries: readonly PanelEntry[], cfg: Rec): PanelEntry[] {
  return entries.filter((e) => entryKey(e) in cfg && (typeof e === 'string' || !e.when || e.when(cfg)));
}
