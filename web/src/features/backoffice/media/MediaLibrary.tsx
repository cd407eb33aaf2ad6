// The picker dialog over the store's material library: the caller gets the
// chosen items' URLs. The library itself is kept in ./store.ts.
export interface MediaLibraryProps {
  open: boolean;
  /** Several items may be chosen; otherwise a new choice replaces the old one. */
  multi?: boolean;
  onClose(): void;
  onConfirm(urls: string[]): void;
}

export function MediaLibrary(_p: MediaLibraryProps) {
  return null;
}
