// One local diagnostic line per notable workbench event, through the local log
// (application log in the shell, the log ring in a browser).
import { diagLog } from '../localLog';

export function diag(event: string, detail?: string): void {
  try {
    void Promise.resolve(diagLog(event, detail)).catch(() => undefined);
  } catch {
    /* logging never fails the caller */
  }
}
