// Where the chat's notices go: the toast of the workbench's chat view, set when
// that view mounts; before then a notice is dropped.
import type { Toast, ToastKind } from '../../core/toast';

let sink: Toast = () => undefined;

export function setNoticeSink(next: Toast): void {
  sink = next;
}

export function notice(text: string, kind?: ToastKind): void {
  sink(text, kind);
}
