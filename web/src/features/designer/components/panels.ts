// The property panel of each component type: setting keys per half (content,
// style), each with an optional visibility rule and an optional named control.
import type { NamedControl } from '../model/controlFor';
import type { Rec } from '../model/types';

export type PanelEntry = string | { key: string; control?: NamedControl; when?: (cfg: Rec) => boolean };

export interface ComponentPanel {
  content: PanelEntry[];
  style: PanelEntry[];
}

export const componentPanels: Readonly<Record<string, ComponentPanel>> = {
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

/** The entries of one half that show for these settings (a key the settings lack shows nothing). */
export function visibleEntries(entries: readonly PanelEntry[], cfg: Rec): PanelEntry[] {
  return entries.filter((e) => entryKey(e) in cfg && (typeof e === 'string' || !e.when || e.when(cfg)));
}
