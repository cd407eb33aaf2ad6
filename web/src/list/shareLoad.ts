// One request for loads that start together: filters of one page that read the
// same list (two category selects, say) mount in one go and share its reply,
// while a later call, once that reply is in, asks afresh so a reopened page
// sees what changed.
export function shareLoad<T>(load: () => Promise<T>): () => Promise<T> {
  let pending: Promise<T> | null = null;
  return () => {
    if (!pending) {
      const p = load();
      pending = p;
      const clear = () => {
        if (pending === p) pending = null;
      };
      p.then(clear, clear);
    }
    return pending;
  };
}
