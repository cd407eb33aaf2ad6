// The text a page shows for a rejected request. apiRequest rejects with the
// server's message, or, for a transport failure, with the transport error
// itself after toasting its Chinese description; a page toasting that error
// again shows the same description (and the toast memory folds the two).
import { isAxiosError } from 'axios';
import { describeNetworkError } from './replies';

export function pageErrorText(error: unknown, fallback: string): string {
  if (isAxiosError(error)) return describeNetworkError(error);
  const m = error instanceof Error ? error.message : typeof error === 'string' ? error : '';
  return m.trim() !== '' ? m : fallback;
}
