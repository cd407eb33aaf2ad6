// Native message, open and save dialogs.
import { invoke } from './ipc';

export interface MessageOptions { title?: string; kind?: 'info' | 'warning' | 'error'; buttons?: 'ok' | 'okcancel' }
export interface FileFilter { name: string; extensions: string[] }
export interface OpenOptions { title?: string; directory?: boolean; multiple?: boolean; defaultPath?: string; filters?: FileFilter[] }
export interface SaveOptions { title?: string; defaultPath?: string; filters?: FileFilter[] }

/** True when the user pressed OK. */
export function message(text: string, options: MessageOptions = {}): Promise<boolean> {
  return invoke<boolean>('dialog.message', { message: text, ...options });
}

export function open(options: OpenOptions = {}): Promise<string | string[] | null> {
  return invoke<string | string[] | null>('dialog.open', options);
}

export function save(options: SaveOptions = {}): Promise<string | null> {
  return invoke<string | null>('dialog.save', options);
}
