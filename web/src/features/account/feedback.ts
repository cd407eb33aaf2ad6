// How the account pages tell the user about a failure: once. A request that
// failed has been shown by the request wrapper already; anything else shows its
// message, or the page's text when it has none.
import { message } from 'antd';
import { wasShown } from '../../core/shownError';
import { pageErrorText } from '../../core/pageError';

export function showFailure(e: unknown, fallback: string): void {
  if (!wasShown(e)) void message.error(pageErrorText(e, fallback));
}

export const warn = (text: string): void => void message.warning(text);
