// The workspace folder the agent's files are saved into: its root and current
// path in the `system` settings section, the folder list of the root, and
// creating a folder with a free name. Only the desktop shell has folders.
import { invoke, isDesktopShell, pickDirectory } from '../../../desktop/bridge';
import { getSystem, setSystem } from '../../../core/settings';
import { errorText, freeName } from './logic';

export interface WorkspaceDir {
  name: string;
  path: string;
}

export const SAMPLE_WORKSPACES = ['经营周报', '商品上新', '活动策划'];

const text = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

export async function currentWorkspace(): Promise<string> {
  if (!isDesktopShell()) return '';
  try {
    return text((await getSystem()).ws_current);
  } catch {
    return '';
  }
}

export async function workspaceRoot(): Promise<string> {
  try {
    const stored = text((await getSystem()).ws_root);
    if (stored) return stored;
    return text(await invoke<string>('ws_root_default'));
  } catch {
    return '';
  }
}

export async function listWorkspaces(root: string): Promise<WorkspaceDir[]> {
  if (!root) return [];
  try {
    const list = await invoke<unknown>('ws_list_dirs', { root });
    if (!Array.isArray(list)) return [];
    return list
      .filter((x): x is Record<string, unknown> => !!x && typeof x === 'object')
      .map((x) => ({ name: text(x.name), path: text(x.path) }))
      .filter((d) => d.name !== '' && d.path !== '');
  } catch {
    return [];
  }
}

export async function chooseWorkspace(path: string): Promise<void> {
  await setSystem({ ws_current: path });
}

/** Creates a folder under the root with a free name; its path, or the failure's text. */
export async function createWorkspace(root: string, name: string, listed: WorkspaceDir[]): Promise<{ path: string } | { error: string }> {
  const wanted = freeName(name.trim(), listed.map((d) => d.name));
  try {
    const path = await invoke<string>('ws_create_dir', { root, name: wanted });
    return { path: text(path) };
  } catch (e) {
    return { error: errorText(e) };
  }
}

/** Asks for a folder that becomes root and current workspace; its path or null. */
export async function openLocalFolder(): Promise<string | null> {
  const dir = await pickDirectory();
  if (!dir) return null;
  await setSystem({ ws_root: dir, ws_current: dir });
  return dir;
}
