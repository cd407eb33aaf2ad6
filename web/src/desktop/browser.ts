// The browser features pages use: saving a file, printing, pop-up windows, the
// clipboard and the web's synchronous dialogs. Each goes to the web's own call,
// which the desktop shell answers natively (save dialog, print dialog, windows
// of its own, boxes owned by the page's window); in a plain browser the browser
// answers. Pages call these instead of the globals so that Vitest and
// browser-mode flows can answer them through `replaceBrowserFeatures`.

export interface BrowserFeatures {
  /** Starts the download of `blob` under `name`. */
  download(blob: Blob, name: string): void;
  print(): void;
  /** The window opened (null when refused, and for another origin's page, which gets no opener). */
  open(url: string): Window | null;
  writeClipboard(text: string): Promise<void>;
  confirm(question: string): boolean;
  prompt(question: string, def: string): string | null;
  alert(text: string): void;
}

// A temporary `a.download` link; the object URL is revoked once the click has
// handed the data to the engine's download.
function linkDownload(blob: Blob, name: string): void {
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.style.display = 'none';
  document.body.appendChild(a);
  try {
    a.click();
  } finally {
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }
}

// The asynchronous clipboard first; the engine may refuse it (no focus, an old
// engine), then the selection copy.
async function clipboardWrite(text: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(text);
    return;
  } catch {
    /* the old way below */
  }
  const area = document.createElement('textarea');
  area.value = text;
  area.style.position = 'fixed';
  area.style.opacity = '0';
  document.body.appendChild(area);
  area.select();
  const ok = document.execCommand('copy');
  area.remove();
  if (!ok) throw new Error('copy refused');
}

// A page of another origin gets no handle on its opener.
function sameOrigin(url: string): boolean {
  try {
    // By scheme and host: the app's own scheme has an opaque origin to the URL parser.
    const u = new URL(url, window.location.href);
    return u.protocol === window.location.protocol && u.host === window.location.host;
  } catch {
    return false;
  }
}

const web: BrowserFeatures = {
  download: linkDownload,
  print: () => window.print(),
  open: (url) => {
    try {
      return window.open(url, '_blank', sameOrigin(url) ? undefined : 'noopener');
    } catch {
      return null;
    }
  },
  writeClipboard: clipboardWrite,
  confirm: (q) => window.confirm(q),
  prompt: (q, def) => window.prompt(q, def),
  alert: (t) => window.alert(t),
};

let impl: BrowserFeatures = web;

/** Replaces some features (tests, browser-mode flows); returns the restore. */
export function replaceBrowserFeatures(over: Partial<BrowserFeatures>): () => void {
  const before = impl;
  impl = { ...impl, ...over };
  return () => {
    impl = before;
  };
}

/** Saves `data` as a file named `name`; a text is saved with the given type. */
export function saveFile(data: Blob | string, name: string, type: string): void {
  impl.download(typeof data === 'string' ? new Blob([data], { type }) : data, name);
}

export const printPage = (): void => impl.print();
export const openWindow = (url: string): Window | null => impl.open(url);
export const copyText = (text: string): Promise<void> => impl.writeClipboard(text);
export const confirmBox = (question: string): boolean => impl.confirm(question);
export const promptBox = (question: string, def = ''): string | null => impl.prompt(question, def);
export const alertBox = (text: string): void => impl.alert(text);
