// A screen of a flow's own: flows run side by side, and another program's
// windows on a shared display would cover (or be covered by) what the flow
// captures. Xvfb picks a free display number and writes it to fd 3.
import { spawn } from 'node:child_process';
import { waitFor } from './wait.ts';

export async function privateDisplay(): Promise<{ display: string; stop(): void }> {
  const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp', '-noreset'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  let out = '';
  x.stdio[3]?.on('data', (d: Buffer) => (out += d.toString()));
  const n = await waitFor('Xvfb to name its display', () => (/^\d+\n/.test(out) ? out.trim() : ''), 10000);
  return { display: `:${n}`, stop: () => x.kill() };
}
