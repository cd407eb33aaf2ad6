// Which page a window shows, chosen by the `win` query parameter of its address.

export type WinPage = 'snapshot' | 'mask' | 'capshoot' | 'behalf' | 'diy_editor' | 'scrm_sidebar';

interface PageTraits {
  /** Rendered inside the UI kit's application context (message/modal hooks). */
  kitWrapper: boolean;
  /** Class added to the html element before the first render. */
  rootClass?: string;
}

export const WIN_PAGES: Readonly<Record<WinPage, PageTraits>> = {
  snapshot: { kitWrapper: false, rootClass: 'pick-root' },
  mask: { kitWrapper: false, rootClass: 'mask-root' },
  capshoot: { kitWrapper: false, rootClass: 'capshoot-root' },
  behalf: { kitWrapper: true },
  diy_editor: { kitWrapper: true },
  scrm_sidebar: { kitWrapper: true },
};

/** The raw `win` value; null when the address has none. */
export function readWin(search: string): string | null {
  return new URLSearchParams(search).get('win');
}

/** The tool page for a `win` value; null (the routed application) for none or any other value. */
export function winPage(win: string | null): WinPage | null {
  return win !== null && Object.prototype.hasOwnProperty.call(WIN_PAGES, win) ? (win as WinPage) : null;
}

export function addRootClass(page: WinPage | null, doc: Document = document): void {
  const cls = page ? WIN_PAGES[page].rootClass : undefined;
  if (cls) doc.documentElement.classList.add(cls);
}
