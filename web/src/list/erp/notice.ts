// The ERP pages' short notices (success, warning, error). One seam, so tests
// read what a page said.
import { message } from 'antd';

export interface Notices {
  ok(text: string): void;
  warn(text: string): void;
  error(text: string): void;
  /** A neutral notice; sinks without one show it as a success. */
  info?(text: string): void;
}

const antd: Notices = {
  ok: (t) => void message.success(t),
  warn: (t) => void message.warning(t),
  error: (t) => void message.error(t),
  info: (t) => void message.info(t),
};

let current: Notices = antd;

export const notice: Required<Notices> = {
  ok: (t) => current.ok(t),
  warn: (t) => current.warn(t),
  error: (t) => current.error(t),
  info: (t) => (current.info ?? current.ok)(t),
};

export function setNotices(n: Notices | null): void {
  current = n ?? antd;
}
