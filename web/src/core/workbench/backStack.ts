// The back stack of store-function pages. Every newly selected entry that is not
// the same entry as the last remembered one pushes that one; going back pops
// without pushing, so back, back walks further into the past.
import { sameMenuItem, type MenuItem } from './menus';

export interface BackStack {
  stack: MenuItem[];
  last: MenuItem | null;
}

export const emptyBackStack: BackStack = { stack: [], last: null };

/** The stack after `item` was selected; clearing the selection changes nothing. */
export function remember(bs: BackStack, item: MenuItem | null): BackStack {
  if (!item || sameMenuItem(item, bs.last)) return bs;
  return { stack: bs.last ? [...bs.stack, bs.last] : bs.stack, last: item };
}

/** Pops the previous entry: it becomes the selection (none when the stack is empty). */
export function goBack(bs: BackStack): { bs: BackStack; item: MenuItem | null } {
  if (bs.stack.length === 0) return { bs: { stack: [], last: null }, item: null };
  const item = bs.stack[bs.stack.length - 1];
  return { bs: { stack: bs.stack.slice(0, -1), last: item }, item };
}
