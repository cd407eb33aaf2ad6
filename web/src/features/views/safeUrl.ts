// Addresses handed out by the server (authorisation links, file sources) are
// opened or shown only when they are web addresses; anything else (javascript:,
// file:, the app's own scheme) is treated as absent.
export function webUrl(v: unknown): string {
  if (typeof v !== 'string') return '';
  const s = v.trim();
  return /^https?:\/\//i.test(s) ? s : '';
}
