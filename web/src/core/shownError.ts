// Whether the user has already been told about a failure. The request wrapper
// marks the errors it rejects with after showing them (its toast, or the
// forced logout), so that callers toast only what nobody has shown yet, or take
// the wrapper's toast over with their own text (core/toast.ts, failureToast).

/** The wrapper's toast of a failure: its text, and how to take it off the screen. */
export interface ShownToast {
  text: string;
  close(): void;
}

/** Marks an error as already shown to the user (`toast` absent: the forced logout's one toast, or a repeat). */
export function markShown<E extends Error>(e: E, toast?: ShownToast | null): E & { shown: true } {
  return Object.assign(e, { shown: true as const, shownToast: toast ?? undefined });
}

/** True when the failure has already been shown to the user. */
export function wasShown(e: unknown): boolean {
  return typeof e === 'object' && e !== null && (e as { shown?: unknown }).shown === true;
}

/** The wrapper's own toast of this failure, when it showed one. */
export function shownToastOf(e: unknown): ShownToast | undefined {
  if (typeof e !== 'object' || e === null) return undefined;
  const t = (e as { shownToast?: unknown }).shownToast;
  return t && typeof t === 'object' && typeof (t as ShownToast).text === 'string' ? (t as ShownToast) : undefined;
}

/** True when the failure was an expired login: its one toast has been shown and the page is leaving. */
export function wasLoginExpiry(e: unknown): boolean {
  return typeof e === 'object' && e !== null && (e as { loginExpired?: unknown }).loginExpired === true;
}

export function markLoginExpiry<E extends Error>(e: E): E & { shown: true } {
  return Object.assign(markShown(e), { loginExpired: true as const });
}
