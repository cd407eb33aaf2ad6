import { describe, expect, it } from 'vitest';
import { BlockSplitter } from './blocks';

function feed(chunks: string[]) {
  const s = new BlockSplitter();
  let text = '';
  let r = s.update('');
  for (const c of chunks) r = s.update((text += c));
  return { settled: [...r.settled], live: r.live };
}

describe('block splitter', () => {
  it.each([
    { name: 'paragraphs settle at blank lines', chunks: ['a\n', '\nb', '\n\nc'], settled: ['a', 'b'], live: 'c' },
    { name: 'no blank line, nothing settles', chunks: ['# h\n- x\n- y'], settled: [], live: '# h\n- x\n- y' },
    { name: 'blank lines inside a fence do not split', chunks: ['```js\nx\n\n', 'y\n```\n\nafter'], settled: ['```js\nx\n\ny\n```'], live: 'after' },
    { name: 'tilde fence closed only by tildes', chunks: ['~~~\n```\n\n~~~\n\nz'], settled: ['~~~\n```\n\n~~~'], live: 'z' },
    { name: 'several blank lines', chunks: ['a\n\n\n\nb\n\n'], settled: ['a', 'b'], live: '' },
    { name: 'table stays one block', chunks: ['|a|b|\n|-|-|\n', '|1|2|\n\n'], settled: ['|a|b|\n|-|-|\n|1|2|'], live: '' },
  ])('$name', ({ chunks, settled, live }) => {
    expect(feed(chunks)).toEqual({ settled, live });
  });

  it('chunking does not change the split', () => {
    const text = 'p1\n\n```\nc\n\nd\n```\n\n- a\n- b\n\n| x |\n|---|\n\nend';
    const whole = feed([text]);
    const byChar = feed(text.split(''));
    expect(byChar).toEqual(whole);
  });

  it('a replaced text is split afresh, settled blocks keep their identity while growing', () => {
    const s = new BlockSplitter();
    const first = s.update('a\n\nb\n\nc').settled;
    expect(s.update('a\n\nb\n\ncd').settled).toBe(first);
    expect([...s.update('x\n\ny').settled]).toEqual(['x']);
  });
});
