// Opening URLs and paths in the system's programs. The shell refuses URLs
// outside its scope (http(s), mailto, tel).
import { invoke } from './ipc';

export function openUrl(url: string): Promise<void> {
  return invoke<void>('opener.open_url', { url });
}

export function openPath(path: string): Promise<void> {
  return invoke<void>('opener.open_path', { path });
}

export function revealItemInDir(path: string): Promise<void> {
  return invoke<void>('opener.reveal_item_in_dir', { path });
}
