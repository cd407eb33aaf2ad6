// Start with the desktop session.
import { invoke } from './ipc';

export function enable(): Promise<void> { return invoke<void>('autostart.enable'); }
export function disable(): Promise<void> { return invoke<void>('autostart.disable'); }
export function isEnabled(): Promise<boolean> { return invoke<boolean>('autostart.is_enabled'); }
