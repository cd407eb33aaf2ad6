// The short message popup of the store pages (success, warning, error), in one
// place so that tests can read what a page said.
import { message } from 'antd';

export const notice = {
  success: (text: string) => void message.success(text),
  warning: (text: string) => void message.warning(text),
  error: (text: string) => void message.error(text),
};
