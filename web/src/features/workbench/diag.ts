// One local diagnostic line per notable workbench event, through the frame's
// diagLog (application log in the shell, the log ring in a browser). The log
// module is found at build time so that the workbench also builds without it;
// then the line goes straight to the shell's application log.
import { writeAppLog } from '../../desktop/bridge';

type DiagFn = (event: string, detail?: string) => unknown;
const logModules = import.meta.glob<{ diagLog?: DiagFn }>('../../core/localLog.ts', { eager: true });
const diagLog: DiagFn | undefined = Object.values(logModules)[0]?.diagLog;

export function diag(event: string, detail?: string): void {
  try {
    const done = diagLog ? diagLog(event, detail) : writeAppLog('info', detail ? `[diag] ${event} ${detail}` : `[diag] ${event}`);
    void Promise.resolve(done).catch(() => undefined);
  } catch {
    /* logging never fails the caller */
  }
}
