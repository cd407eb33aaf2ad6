// A screen of a flow's own: flows run side by side, and another program's
// windows on a shared display would cover (or be covered by) what the flow
// captures. Xvfb picks a free display number and writes it to fd 3.
import { spawn, type ChildProcess } from 'node:child_process';
import { waitFor } from './wait.ts';

// `size` is the screen's width × height in pixels, e.g. "2560x1440".
export async function privateDisplay(size = '1920x1080'): Promise<{ display: string; stop(): Promise<void> }> {
  const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${size}x24`, '-nolisten', 'tcp', '-noreset'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  let out = '';
  x.stdio[3]?.on('data', (d: Buffer) => (out += d.toString()));
  const n = await waitFor('Xvfb to name its display', () => (/^\d+\n/.test(out) ? out.trim() : ''), 10000);
  return { display: `:${n}`, stop: () => stopChild(x) };
}

/** Ends a child with SIGTERM, with SIGKILL after 3 s; resolves once it has ended. */
export function stopChild(child: ChildProcess | undefined): Promise<void> {
  if (!child || child.exitCode !== null || child.signalCode !== null || !child.pid) return Promise.resolve();
  return new Promise((resolve) => {
    const timer = setTimeout(() => child.pid && process.kill(child.pid, 'SIGKILL'), 3000);
    child.once('exit', () => {
      clearTimeout(timer);
      resolve();
    });
    process.kill(child.pid!, 'SIGTERM');
  });
}
