// A screen of a flow's own: flows run side by side, and another program's
// windows on a shared display would cover (or be covered by) what the flow
// captures. Xvfb picks a free display number and writes it to fd 3.
import { spawn } from 'node:child_process';
import { waitFor } from './wait.ts';

// `size` is the screen's width × height in pixels, e.g. "2560x1440".
export async function privateDisplay(size = '1920x1080'): Promise<{ display: string; stop(): void }> {
  const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${size}x24`, '-nolisten', 'tcp', '-noreset'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  let out = '';
  x.stdio[3]?.on('data', (d: Buffer) => (out += d.toString()));
  const n = await waitFor('Xvfb to name its display', () => (/^\d+\n/.test(out) ? out.trim() : ''), 10000);
  return { display: `:${n}`, stop: () => x.kill() };
}
