// The application log (console and rotated log file of the shell).
import { invoke } from './ipc';

export type LogLevel = 'trace' | 'debug' | 'info' | 'warn' | 'error';

export function log(level: LogLevel, message: string): Promise<void> {
  return invoke<void>('log.log', { level, message });
}
