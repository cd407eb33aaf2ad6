// The page side of the upgrade download: one download at a time per page, the
// shell's three upgrade events fanned out to this page's subscribers, and the
// installer start when the download is complete (which ends the program).
import { invoke, isDesktopShell, listen } from '../../desktop/bridge';
import { upgradeFileName } from './versions';

export interface UpgradeProgress {
  downloaded: number;
  total: number;
  percent: number;
}

const FAILED = '下载失败';

let downloading = false;
let listening = false;
// What the last download reported, for a page that opens after it began (the
// notice box starts the download before it opens the update page).
let lastProgress: UpgradeProgress | null = null;
let lastError = '';
const progressSubs = new Set<(p: UpgradeProgress) => void>();
const doneSubs = new Set<(path: string) => void>();
const errorSubs = new Set<(message: string) => void>();

function subscribe<T>(subs: Set<T>, fn: T): () => void {
  subs.add(fn);
  return () => void subs.delete(fn);
}

export const onUpgradeProgress = (fn: (p: UpgradeProgress) => void) => subscribe(progressSubs, fn);
export const onUpgradeDone = (fn: (path: string) => void) => subscribe(doneSubs, fn);
export const onUpgradeError = (fn: (message: string) => void) => subscribe(errorSubs, fn);

export function isUpgradeDownloading(): boolean {
  return downloading;
}

/** The last progress of the running download, or null. */
export function lastUpgradeProgress(): UpgradeProgress | null {
  return downloading ? lastProgress : null;
}

/** The error that ended the last download ('' when none did). */
export function lastUpgradeError(): string {
  return downloading ? '' : lastError;
}

function tell<T>(subs: Set<(v: T) => void>, value: T): void {
  for (const fn of [...subs]) {
    try {
      fn(value);
    } catch (e) {
      console.warn('[upgrade] subscriber failed:', e);
    }
  }
}

function failWith(message: string): void {
  downloading = false;
  lastError = message;
  tell(errorSubs, message);
}

function messageOf(e: unknown): string {
  if (e instanceof Error && e.message) return e.message;
  if (typeof e === 'string' && e) return e;
  return FAILED;
}

/** Starts the installer; the program ends when it started. Resolves with the refusal otherwise. */
export async function runInstaller(path: string): Promise<string | null> {
  if (!isDesktopShell()) return null;
  try {
    await invoke('app_upgrade_run', { path });
    return null;
  } catch (e) {
    return messageOf(e);
  }
}

async function installListeners(): Promise<void> {
  if (listening) return;
  listening = true;
  const quiet = (p: Promise<unknown>) => p.catch(() => undefined);
  await Promise.all([
    quiet(listen<UpgradeProgress>('upgrade://progress', (p) => {
      lastProgress = p;
      tell(progressSubs, p);
    })),
    quiet(listen<{ path?: string }>('upgrade://done', (p) => {
      const path = typeof p?.path === 'string' ? p.path : '';
      tell(doneSubs, path);
      // The shell refuses a file that is not the one it downloaded, or that changed
      // since; then the program keeps running and the page can try again.
      void runInstaller(path).then((refused) => {
        if (refused !== null) failWith(refused);
      });
    })),
    quiet(listen<unknown>('upgrade://error', (p) => failWith(typeof p === 'string' ? p : FAILED))),
  ]);
}

/** True when the download was started; false outside the shell, while one runs, or when refused. */
export async function startUpgradeDownload(url: string): Promise<boolean> {
  if (!isDesktopShell() || downloading) return false;
  downloading = true;
  lastProgress = null;
  lastError = '';
  await installListeners();
  try {
    await invoke('app_upgrade_download', { url, filename: upgradeFileName(url) });
    return true;
  } catch (e) {
    failWith(messageOf(e));
    return false;
  }
}

/** Tests: a fresh page. */
export function resetUpgradeServiceForTests(): void {
  downloading = false;
  listening = false;
  lastProgress = null;
  lastError = '';
  progressSubs.clear();
  doneSubs.clear();
  errorSubs.clear();
}
