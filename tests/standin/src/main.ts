// Starts the stand-in: `npm start` (default ports), `npm start -- --random`
// (free ports), or `--rest N --agent N --ws N`. Prints one JSON line with the
// ports and bases, then serves until SIGINT or SIGTERM.
import { startStandin, type StandinPorts } from './server.ts';

function parseArgs(argv: string[]): Partial<StandinPorts> {
  const ports: Partial<StandinPorts> = {};
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--random') Object.assign(ports, { rest: 0, agent: 0, ws: 0 });
    else if (a === '--rest' || a === '--agent' || a === '--ws') ports[a.slice(2) as keyof StandinPorts] = Number(argv[++i]);
    else throw new Error(`unknown argument ${a}`);
  }
  return ports;
}

const standin = await startStandin({ ports: parseArgs(process.argv.slice(2)) });
console.log(JSON.stringify({ standin: standin.ports, bases: standin.bases }));
console.error(`[standin] REST ${standin.bases.php_base}  agent ${standin.bases.agent_base}  push ${standin.bases.ws_base}`);
const stop = () => void standin.close().then(() => process.exit(0));
process.on('SIGINT', stop);
process.on('SIGTERM', stop);
