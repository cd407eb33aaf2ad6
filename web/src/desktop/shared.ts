// What the bridge's modules share: the entry page's address with a query, a
// call whose failure is only "no answer", and a browser window as the fallback.

/** Address of the entry page of this origin with a query, e.g. "?win=mask". */
export function entryUrl(query: string): string {
  return window.location.origin + window.location.pathname + query;
}

export async function quietly<T>(work: () => Promise<T>): Promise<T | undefined> {
  try {
    return await work();
  } catch {
    return undefined;
  }
}

export function browserOpen(url: string, name = '_blank', features = 'noopener'): void {
  try {
    window.open(url, name, features);
  } catch {
    /* pop-up blocked */
  }
}
