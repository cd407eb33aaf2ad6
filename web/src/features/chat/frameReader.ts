// Reader of the agent's streamed chat reply: frames separated by blank lines,
// each carrying its JSON event on one or more "data:" lines. Bytes are decoded
// as UTF-8 incrementally, so a character split between two chunks survives, and
// CR LF is read as LF even when the CR and the LF arrive in different chunks.

/** The event of one frame, or undefined for a frame without data or with data that is not a JSON object. */
export function parseFrame(frame: string): Record<string, unknown> | undefined {
  let data = '';
  for (const line of frame.split('\n')) {
    if (line.startsWith('data:')) data += line.slice(5).trim();
  }
  if (data === '') return undefined;
  try {
    const v: unknown = JSON.parse(data);
    return v && typeof v === 'object' && !Array.isArray(v) ? (v as Record<string, unknown>) : undefined;
  } catch {
    return undefined;
  }
}

/** Splits decoded text into frames; the possibly incomplete last piece stays buffered. */
export class FrameReader {
  private buffer = '';

  /** Appends decoded text; returns the events of the frames it completed. */
  push(text: string): Record<string, unknown>[] {
    // A CR at the end may be the first half of a CR LF: it stays and joins the next piece.
    this.buffer = (this.buffer + text).replace(/\r\n/g, '\n');
    const pieces = this.buffer.split('\n\n');
    this.buffer = pieces.pop() ?? '';
    return events(pieces);
  }

  /** End of stream: the frames still buffered, without a closing blank line. */
  finish(): Record<string, unknown>[] {
    const rest = this.buffer.replace(/\r\n/g, '\n');
    this.buffer = '';
    return rest.trim() === '' ? [] : events(rest.split('\n\n'));
  }
}

function events(frames: string[]): Record<string, unknown>[] {
  const out: Record<string, unknown>[] = [];
  for (const f of frames) {
    const e = parseFrame(f);
    if (e) out.push(e);
  }
  return out;
}

/** Reads a whole byte stream, calling `onEvent` once per event in stream order. */
export async function readEventStream(
  body: ReadableStream<Uint8Array>,
  onEvent: (event: Record<string, unknown>) => void,
): Promise<void> {
  const reader = body.getReader();
  const decoder = new TextDecoder('utf-8');
  const frames = new FrameReader();
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      for (const e of frames.push(decoder.decode(value, { stream: true }))) onEvent(e);
    }
    for (const e of frames.push(decoder.decode())) onEvent(e);
    for (const e of frames.finish()) onEvent(e);
  } finally {
    reader.releaseLock();
  }
}
