// What a feature declares about the pages it brings: routes of the main window,
// tool windows chosen by `win`, workbench views by view type, account and tool
// pages by key, frame slots, and a set-up run once at start. Each feature
// exports one `Feature` from its index.ts; app/features.ts lists them and the
// composition root builds every registry from that list. Pages are loaded on
// first use, so a declaration names a loader, never the component itself.
import type { ComponentType } from 'react';

// eslint-disable-next-line @typescript-eslint/no-explicit-any
export type Load<P = any> = () => Promise<ComponentType<P>>;

export interface RouteDecl {
  path: string;
  /** The route's title (the `handle` of the route). */
  title: string;
  load: Load;
  /** Only with a login; without one the route goes to "/login". */
  auth: boolean;
}

export interface WindowDecl {
  /** The `win` query value that picks this page. */
  win: string;
  load: Load;
  /** Rendered inside the UI kit's application context (message/modal hooks). */
  kitWrapper: boolean;
  /** Class added to the html element before the first render. */
  rootClass?: string;
}

export interface KeyedDecl<K extends string = string> {
  key: K;
  load: Load;
}

export interface FeatureContext {
  /** True in the main window, false in a tool window chosen by `win`. */
  mainWindow: boolean;
}

export interface Feature {
  name: string;
  routes?: RouteDecl[];
  windows?: WindowDecl[];
  /** Centre views of the workbench, keyed by view type. */
  views?: KeyedDecl[];
  /** Pages of the knowledge-space view (`kb`), keyed by module code. */
  kbPages?: KeyedDecl[];
  /** Pages of the account view, keyed by the view's key. */
  accountPages?: KeyedDecl[];
  /** Contents of the tool panel, keyed by the tool's name. */
  toolPages?: KeyedDecl[];
  /** Frame slots (the rail's notice box, the title bar's pills). */
  slots?: KeyedDecl[];
  /** Runs once at start, before the first render. */
  setup?(ctx: FeatureContext): void;
}
