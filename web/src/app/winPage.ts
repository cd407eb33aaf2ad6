// Which page a window shows, chosen by the `win` query parameter of its address.
// The pages are the tool windows the features declare (features.ts).
import type { WindowDecl } from '../core/feature';
import { FEATURES } from './features';

export const WIN_PAGES: ReadonlyMap<string, WindowDecl> = new Map(
  FEATURES.flatMap((f) => f.windows ?? []).map((w) => [w.win, w] as const).reverse(),
);

/** The raw `win` value; null when the address has none. */
export function readWin(search: string): string | null {
  return new URLSearchParams(search).get('win');
}

/** The tool page for a `win` value; null (the routed application) for none or any other value. */
export function winPage(win: string | null): WindowDecl | null {
  return win !== null ? WIN_PAGES.get(win) ?? null : null;
}

export function addRootClass(page: WindowDecl | null, doc: Document = document): void {
  if (page?.rootClass) doc.documentElement.classList.add(page.rootClass);
}
