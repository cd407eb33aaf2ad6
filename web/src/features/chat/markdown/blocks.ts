// Splits a growing markdown text into top-level blocks at blank lines outside
// fenced code, remembering the blocks already settled so that each new chunk
// only scans the open block at the end. A settled block is never split or
// parsed again; when the text is replaced (not extended) the split starts over.

export interface Blocks {
  /** Settled blocks; the same array grows while the text grows. */
  settled: readonly string[];
  /** The open block at the end (may be empty). */
  live: string;
}

const FENCE = /^ {0,3}(`{3,}|~{3,})/;

export class BlockSplitter {
  private text = '';
  private settled: string[] = [];
  /** Offset where the open block starts; everything before it is settled. */
  private open = 0;

  update(text: string): Blocks {
    if (text.length < this.open || !text.startsWith(this.text.slice(0, this.open))) {
      this.settled = [];
      this.open = 0;
    }
    this.text = text;
    this.scan();
    return { settled: this.settled, live: this.text.slice(this.open) };
  }

  /** Settles every block of the open part that a blank line outside a fence closes. */
  private scan(): void {
    const t = this.text;
    let fence: string | null = null;
    let blockStart = this.open;
    let pos = this.open;
    let blank = true; // no content line yet in this block
    while (pos < t.length) {
      const nl = t.indexOf('\n', pos);
      if (nl < 0) break; // the last line may still grow
      const line = t.slice(pos, nl).replace(/\r$/, '');
      const f = FENCE.exec(line);
      if (fence) {
        if (f && f[1][0] === fence[0] && f[1].length >= fence.length && line.trim() === f[1].trim()) fence = null;
      } else if (f) {
        fence = f[1];
        blank = false;
      } else if (line.trim() === '') {
        if (!blank) {
          const block = t.slice(blockStart, pos).replace(/\n+$/, '');
          if (block.trim() !== '') this.settled.push(block);
          blank = true;
        }
        blockStart = nl + 1;
        this.open = blockStart;
      } else {
        blank = false;
      }
      pos = nl + 1;
    }
  }
}
