// Whether the user has already been told about a failure. The request wrapper
// marks the errors it rejects with after showing them (its toast, or the
// forced logout), so that callers toast only what nobody has shown yet.

/** Marks an error as already shown to the user. */
export function markShown<E extends Error>(e: E): E & { shown: true } {
  return Object.assign(e, { shown: true as const });
}

/** True when the failure has already been shown to the user. */
export function wasShown(e: unknown): boolean {
  return typeof e === 'object' && e !== null && (e as { shown?: unknown }).shown === true;
}
