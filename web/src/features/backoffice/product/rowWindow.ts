// The rows of a long table worth drawing: those in view and a few on each side,
// with the heights of the spacers that stand for the rest. Rows have one fixed
// height, so no row needs measuring.
export interface RowWindow {
  start: number;
  end: number;
  before: number;
  after: number;
}

export function rowWindow(scrollTop: number, view: number, rowHeight: number, count: number, overscan: number): RowWindow {
  const shown = Math.ceil(view / rowHeight);
  // A list that shrank under a deep scroll still shows its last rows.
  const first = Math.max(0, Math.min(Math.floor(Math.max(0, scrollTop) / rowHeight), count - shown));
  const start = Math.max(0, first - overscan);
  const end = Math.min(count, first + shown + overscan);
  return { start, end, before: start * rowHeight, after: (count - end) * rowHeight };
}
