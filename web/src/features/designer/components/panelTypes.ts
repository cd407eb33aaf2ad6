// The shape of a property panel: setting keys per half, each with an optional
// visibility rule and an optional named control.
import type { NamedControl } from '../model/controlFor';
import type { Rec } from '../model/types';

export type PanelEntry = string | { key: string; control?: NamedControl; when?: (cfg: Rec) => boolean };

/** A half is a fixed list, or a rule that lists the keys for the current settings. */
export type PanelHalf = PanelEntry[] | ((cfg: Rec) => PanelEntry[]);

export interface ComponentPanel {
  content: PanelHalf;
  style: PanelHalf;
}
