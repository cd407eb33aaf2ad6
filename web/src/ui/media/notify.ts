// The component library's short messages, as the media store's `notify`.
import { message } from 'antd';
import type { Notify } from './store';

export const antdNotify: Notify = {
  success: (t) => void message.success(t),
  warning: (t) => void message.warning(t),
  error: (t) => void message.error(t),
};
