// One list page as data, whichever skin draws it: its key and title, the list
// request, the filters, the columns (fields with value types), the empty text,
// the buttons beside the filters, the add/edit dialog and the page's own
// dialogs. A skin names what really differs in its `Skin` parts: the context
// its buttons, cells and dialogs are given (its API client's requests and
// notices), its rows, how it asks for a list, and its shapes of a button, a
// form field, the editor and a dialog. The three skins' definitions are this
// shape over their parts, each with its own extras: the back office's
// (definePage.ts, `ListPageDef`), the ERP's (erp/erpList.ts) and the SCRM's
// (scrm/define.ts).
import type { ReactNode } from 'react';
import type { Check, Warning } from './read';
import type { Row } from './listCore';
import type { FieldColumn } from './valueTypes';

/** A filter of the list: a text search (its placeholder), or a choice among options. */
export interface DeclFilter<O = unknown> {
  key: string;
  /** A text search, with this placeholder. */
  search?: string;
  /** Searched as it is typed rather than on Enter. */
  live?: boolean;
  /** The filter's accessible name. */
  label?: string;
  /** ...or a select: its choices. */
  options?: readonly O[];
}

/** A field of a dialog: its key, its label and the value type (`kind`) that edits it. */
export interface DeclField<V = Row, K extends string = string> {
  key: string;
  label: ReactNode | ((values: V) => string);
  kind?: K;
  placeholder?: string;
}

/** The add/edit dialog: its fields and the checks a save must pass (the first failing one's text stops it). */
export interface DeclEditor<F, V = Row> {
  width?: number;
  fields: readonly F[];
  okText?: string | readonly [string, string];
  checks?: ReadonlyArray<Check<V> | Warning<V>>;
}

/** A button beside the filters: run with the page's context, or (`Named`) a skin's named action. */
export interface DeclTool<Ctx, Named = never> {
  run: ((ctx: Ctx) => unknown) | Named;
}

/** What a skin supplies of a list declaration's parts. */
export interface Skin {
  ctx: unknown;
  row: Row;
  /** How the list is asked for (a path, or a path with fixed parameters). */
  request: unknown;
  filter: DeclFilter;
  column: object;
  tool: DeclTool<never, unknown>;
  editor: DeclEditor<unknown, never>;
  dialog: unknown;
}

/** A list page of a skin. */
export interface ListShape<S extends Skin> {
  key: string;
  /** The heading over the list; a skin whose pages are titled around them leaves it out. */
  title?: string;
  list: S['request'];
  filters?: readonly S['filter'][];
  columns: ReadonlyArray<FieldColumn<S['ctx'], S['row']> & S['column']>;
  /** The text of an empty list; without it, the skin's own. */
  empty?: ReactNode;
  note?: ReactNode;
  /** The page's own buttons beside the filters. */
  tools?: readonly S['tool'][];
  editor?: S['editor'];
  /** The page's own dialogs, opened by name. */
  dialogs?: Record<string, S['dialog']>;
}
