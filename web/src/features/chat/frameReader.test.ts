import { describe, expect, it } from 'vitest';
import { FrameReader, readEventStream } from './frameReader';

const enc = new TextEncoder();

function streamOf(chunks: Uint8Array[]): ReadableStream<Uint8Array> {
  return new ReadableStream({
    start(c) {
      for (const x of chunks) c.enqueue(x);
      c.close();
    },
  });
}

/** Cuts the UTF-8 bytes of `text` at the given byte offsets. */
function cutBytes(text: string, at: number[]): Uint8Array[] {
  const bytes = enc.encode(text);
  const out: Uint8Array[] = [];
  let from = 0;
  for (const p of [...at, bytes.length]) {
    out.push(bytes.slice(from, p));
    from = p;
  }
  return out;
}

const tok = (delta: string) => ({ type: 'token', delta });

describe('frame reader', () => {
  it.each([
    { name: 'one frame per chunk', chunks: ['data: {"type":"token","delta":"a"}\n\n', 'data: {"type":"done"}\n\n'], want: [tok('a'), { type: 'done' }] },
    { name: 'frame split mid-line', chunks: ['data: {"type":"tok', 'en","delta":"a"}\n', '\n'], want: [tok('a')] },
    { name: 'two frames in one chunk', chunks: ['data: {"type":"token","delta":"a"}\n\ndata: {"type":"token","delta":"b"}\n\n'], want: [tok('a'), tok('b')] },
    { name: 'CR LF line ends', chunks: ['data: {"type":"token","delta":"a"}\r\n\r\ndata: {"type":"done"}\r\n\r\n'], want: [tok('a'), { type: 'done' }] },
    { name: 'CR and LF in different chunks', chunks: ['data: {"type":"token","delta":"a"}\r', '\n\r', '\n'], want: [tok('a')] },
    { name: 'multi-line data joined without a break', chunks: ['data: {"type":"token",\ndata:  "delta":"ab"}\n\n'], want: [tok('ab')] },
    { name: 'trailing frame without a blank line', chunks: ['data: {"type":"token","delta":"a"}\n\ndata: {"type":"done","reply":"x"}'], want: [tok('a'), { type: 'done', reply: 'x' }] },
    { name: 'garbage and non-data lines skipped', chunks: ['data: not json\n\n: comment\nevent: x\ndata: {"type":"token","delta":"c"}\n\ndata: 42\n\ndata: [1]\n\n\n\n'], want: [tok('c')] },
    { name: 'blank tail only', chunks: ['data: {"type":"done"}\n\n', '  \n'], want: [{ type: 'done' }] },
  ])('$name', ({ chunks, want }) => {
    const r = new FrameReader();
    const got = chunks.flatMap((c) => r.push(c));
    got.push(...r.finish());
    expect(got).toEqual(want);
  });

  it.each([
    { name: 'split inside a three-byte character', text: 'data: {"type":"token","delta":"你好"}\n\n', at: [33] },
    { name: 'every byte its own chunk', text: 'data: {"type":"token","delta":"你好"}\r\n\r\n', at: Array.from({ length: 40 }, (_, i) => i + 1) },
  ])('byte stream: $name', async ({ text, at }) => {
    const got: unknown[] = [];
    await readEventStream(streamOf(cutBytes(text, at)), (e) => got.push(e));
    expect(got).toEqual([tok('你好')]);
  });
});
