// The pages' short messages and the one rule for a failed request that a page
// names in its own words.
//
// A message has a kind; a sink shows it in the UI kit's style of that kind
// (the workbench: 2 s, 56 px from the top). Without a kind a message is a
// success, so callers written before kinds existed keep their look.
//
// The rule for a page's own failure text ("发货失败"): the merchant sees one
// error toast "<page text>：<reason>", where the reason is what the request
// wrapper would have said (the server's message or the transport description).
// The wrapper has already shown that reason by the time the page's catch runs;
// the page takes that toast over: it closes the wrapper's toast and shows the
// combined text in its place. So the reason is never shown twice and the
// page's text is never lost. An expired login (one toast for the whole
// redirect) and a page that is being forced out show nothing more; a request the
// caller cancelled is nobody's failure.
import { isCancel } from 'axios';
import { message } from 'antd';
import { isForcedOut } from './forcedOut';
import { shownToastOf, wasLoginExpiry } from './shownError';

export type ToastKind = 'success' | 'info' | 'warning' | 'error';

/** A page's message sink; no kind means a success. */
export type Toast = (text: string, kind?: ToastKind) => void;

const SEP = '：';

/** The page's text with the reason: "发货失败：订单已发货"; the text alone when the reason adds nothing. */
export function withReason(text: string, reason: string): string {
  const r = reason.trim();
  if (!text) return r;
  if (!r || r === 'Error' || text.includes(r)) return text;
  if (r.startsWith(text)) return r;
  return `${text}${SEP}${r}`;
}

/** The reason of a failure: the wrapper's toast text, else the error's own message. */
export function reasonOf(e: unknown): string {
  const shown = shownToastOf(e);
  if (shown) return shown.text;
  if (e instanceof Error) return e.message;
  return typeof e === 'string' ? e : '';
}

/**
 * The one error text a page shows for its failed request, after taking the
 * wrapper's toast off the screen; null when nothing more is to be shown
 * (an expired login, a forced logout, a cancelled request).
 */
export function failureToast(e: unknown, text: string): string | null {
  if (isCancel(e) || wasLoginExpiry(e) || isForcedOut()) return null;
  const shown = shownToastOf(e);
  const out = withReason(text, reasonOf(e));
  if (shown) {
    try {
      shown.close();
    } catch {
      /* a toast that is already gone */
    }
  }
  return out || null;
}

/** Shows a page's failure text by the rule above, error-styled, through its sink. */
export function reportFailure(toast: Toast, e: unknown, text: string): void {
  const t = failureToast(e, text);
  if (t) toast(t, 'error');
}

/** The UI kit's global message as a sink, for code outside the workbench's views. */
export const globalToast: Toast = (text, kind = 'success') => {
  void message.open({ type: kind, content: text });
};
