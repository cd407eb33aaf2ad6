// Version texts as the servers publish them ("1.0.10", "2.1") and the installer's
// file name taken from its download address.

/** Negative when a < b, 0 when equal, positive when a > b; 1.0 equals 1.0.0. */
export function compareVersions(a: string, b: string): number {
  const parts = (v: string) => (v || '0').split('.').map((p) => {
    const n = Number.parseInt(p, 10);
    return Number.isNaN(n) ? 0 : n;
  });
  const pa = parts(a);
  const pb = parts(b);
  for (let i = 0; i < Math.max(pa.length, pb.length); i++) {
    const d = (pa[i] ?? 0) - (pb[i] ?? 0);
    if (d !== 0) return d;
  }
  return 0;
}

export const DEFAULT_INSTALLER_NAME = 'hv_work_setup.exe';

/** The last path segment of the URL without its query (or fragment); the default name when empty. */
export function upgradeFileName(url: string): string {
  const path = url.split(/[?#]/, 1)[0];
  const last = path.slice(path.lastIndexOf('/') + 1);
  return last || DEFAULT_INSTALLER_NAME;
}
