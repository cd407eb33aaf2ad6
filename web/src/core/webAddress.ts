// Addresses from the server or a user leave the program only as web addresses:
// javascript:, file:, data: and the app's own scheme are refused.

/** The address as a normalised http(s) URL, or null. */
export function webAddress(v: unknown): string | null {
  const s = v === null || v === undefined ? '' : String(v).trim();
  try {
    const u = new URL(s);
    return u.protocol === 'http:' || u.protocol === 'https:' ? u.href : null;
  } catch {
    return null;
  }
}
