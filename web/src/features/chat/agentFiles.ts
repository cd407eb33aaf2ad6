// Files exported by the agent, saved into the user's current workspace folder
// (`ws_current` of the "system" settings) through the shell's agent_file_save.
// Each URL is downloaded once per page life: the cache maps the URL as the
// event spelled it to the saved path.
import { invoke, isDesktopShell, openDirInExplorer } from '../../desktop/bridge';
import { getSystem } from '../../core/settings';
import { agentUrl } from '../../core/agentHttp';
import { type ToastKind } from '../../core/toast';

const saved = new Map<string, string>();

/** The name without any folder part; empty, "." and ".." become "export.bin". */
export function plainFileName(name: string): string {
  const last = name.slice(Math.max(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1);
  return last === '' || last === '.' || last === '..' ? 'export.bin' : last;
}

/** The target path: the folder without trailing separators, its own separator, the plain name. */
export function workspaceFilePath(folder: string, name: string): string {
  const sep = folder.includes('\\') || /^[a-zA-Z]:/.test(folder) ? '\\' : '/';
  return folder.replace(/[\\/]+$/, '') + sep + plainFileName(name);
}

/** The folder of a saved path: the text before its last separator (the whole path when none before position 1). */
export function folderOf(path: string): string {
  const at = Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  return at >= 1 ? path.slice(0, at) : path;
}

export function cachedPath(url: string): string | undefined {
  return saved.get(url);
}

/** For tests: forget the saved files. */
export function clearSavedFiles(): void {
  saved.clear();
}

async function currentWorkspace(): Promise<string> {
  if (!isDesktopShell()) return '';
  try {
    const ws = (await getSystem()).ws_current;
    return typeof ws === 'string' ? ws.trim() : '';
  } catch {
    return '';
  }
}

/** The saved path, or empty when there is no workspace folder or the download failed. */
export async function saveAgentFileToWorkspace(url: string, name: string): Promise<string> {
  const hit = saved.get(url);
  if (hit) return hit;
  const folder = await currentWorkspace();
  if (!folder) return '';
  try {
    const path = await invoke<string>('agent_file_save', { url: agentUrl(url), path: workspaceFilePath(folder, name) });
    if (typeof path !== 'string' || path === '') return '';
    saved.set(url, path);
    return path;
  } catch {
    return '';
  }
}

/** Saves the file when needed and opens its folder; whether the folder was opened. */
export async function openSavedFileFolder(url: string, name: string): Promise<boolean> {
  const path = saved.get(url) || (await saveAgentFileToWorkspace(url, name));
  if (!path) return false;
  return openDirInExplorer(folderOf(path));
}

export interface FileNotice {
  (text: string, kind?: ToastKind): void;
}

/**
 * Saves the files of one event for one message, one after the other, announcing
 * each; `setLocal` records a saved path on the message's file with that URL.
 */
export async function saveListedFiles(
  files: Array<{ name: string; url: string; local?: string }>,
  notice: FileNotice,
  setLocal: (url: string, path: string) => void,
): Promise<void> {
  for (const f of files) {
    const path = saved.get(f.url) || f.local || (await saveAgentFileToWorkspace(f.url, f.name));
    if (!path) {
      notice(`文档「${f.name}」未能下载到工作空间（未选择工作空间或下载失败）`, 'warning');
      continue;
    }
    notice(`已下载到工作空间：${path}`, 'success');
    setLocal(f.url, path);
  }
}
