// How the account pages tell the user about a failure: once. A request that
// failed has been shown by the request wrapper already; anything else shows its
// message, or the page's text when it has none.
import { message } from 'antd';
import { reportFailure, globalToast } from '../../core/toast';

export function showFailure(e: unknown, fallback: string): void {
  reportFailure(globalToast, e, fallback);
}

export const warn = (text: string): void => void message.warning(text);
