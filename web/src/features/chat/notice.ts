// Where the chat's notices go: the toast of the workbench's chat view, set when
// that view mounts; before then a notice is dropped.
let sink: (text: string) => void = () => undefined;

export function setNoticeSink(next: (text: string) => void): void {
  sink = next;
}

export function notice(text: string): void {
  sink(text);
}
