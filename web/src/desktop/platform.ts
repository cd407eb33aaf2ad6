// The system the program runs on, as the shell reports it, and its name in the
// pages' texts ("Linux x64"). Asked once: it does not change while the program runs.
import { getPlatform } from './app';
import { isDesktopShell } from './ipc';

export interface Platform {
  /** The kernel type: "linux", "winnt", "darwin", … */
  os: string;
  /** The architecture the program was built for: "x86_64", "arm64", … */
  arch: string;
}

const OS_NAMES: Record<string, string> = { linux: 'Linux', winnt: 'Windows', darwin: 'macOS', freebsd: 'FreeBSD' };
const ARCH_NAMES: Record<string, string> = { x86_64: 'x64', i386: 'x86', arm64: 'arm64', arm: 'arm', riscv64: 'riscv64' };

/** "Linux x64", "Windows x64", "macOS arm64"; names not listed stay as reported. */
export function platformLabel(p: Platform): string {
  const os = OS_NAMES[p.os] ?? p.os;
  const arch = ARCH_NAMES[p.arch] ?? p.arch;
  return [os, arch].filter((s) => s).join(' ');
}

export const isWindows = (p: Platform | null): boolean => p?.os === 'winnt';

let asked: Promise<Platform | null> | null = null;

/** The shell's answer; null outside the desktop shell or when it cannot say. */
export function runningPlatform(): Promise<Platform | null> {
  if (!isDesktopShell()) return Promise.resolve(null);
  if (!asked) {
    const ask = getPlatform().then(
      (v) => {
        const r = v as Partial<Platform> | null;
        return r && typeof r.os === 'string' && typeof r.arch === 'string' && r.os ? { os: r.os, arch: r.arch } : null;
      },
      () => null,
    );
    // Only an answer is kept; after a failure the next caller asks again.
    asked = ask;
    void ask.then((p) => {
      if (!p && asked === ask) asked = null;
    });
  }
  return asked;
}

/** For tests: forget the answer. */
export function resetPlatformForTests(): void {
  asked = null;
}
