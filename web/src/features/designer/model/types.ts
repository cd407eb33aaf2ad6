// The stored store page and its component instances, as the designer edits and
// sends them.
export type Rec = Record<string, unknown>;

export interface PageBackground {
  color: string;
  bgColor: boolean;
  bgPic: boolean;
  pic?: string;
  tabVal: number;
  [key: string]: unknown;
}

export interface DiyComponent {
  name: string;
  cname?: string;
  type?: number;
  num?: string;
  timestamp?: number;
  isHide?: boolean;
  configObj?: Rec | unknown;
  [key: string]: unknown;
}

export interface DiyPage {
  name: string;
  title: string;
  value: DiyComponent[];
  type: 2;
  is_diy: 1;
  is_show?: number;
  background: PageBackground;
}

/** A row of the store's page list. */
export interface DiyRow {
  id: number;
  name?: string;
  status?: number;
  is_diy?: number;
  is_default?: number;
  add_time?: unknown;
  update_time?: unknown;
  [key: string]: unknown;
}

export const NEW_BACKGROUND: PageBackground = { color: '#fff', bgColor: false, bgPic: false, tabVal: 0 };
