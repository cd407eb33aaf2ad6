import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { StreamMarkdown } from './Markdown';

describe('reply markdown', () => {
  it.each([
    { name: 'raw HTML is text', md: '<img src=x onerror="alert(1)"><script>x()</script>', none: 'img, script', text: '<img src=x' },
    { name: 'script link is dropped', md: '[x](javascript:alert(1))', none: 'a[href^="javascript"]', text: 'x' },
    { name: 'table from gfm', md: '|a|b|\n|-|-|\n|1|2|', none: 'p', text: '1' },
  ])('$name', ({ md, none, text }) => {
    const { container } = render(<StreamMarkdown text={md} />);
    expect(container.querySelector(none)).toBeNull();
    expect(container.textContent).toContain(text);
  });

  it('agent paths get the agent base; links open apart without a referrer', () => {
    const { container } = render(<StreamMarkdown text="[f](/v1/export/file/a.csv) [w](https://x.cn)" />);
    const links = [...container.querySelectorAll('a')];
    expect(links[0].getAttribute('href')).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/v1\/export\/file\/a\.csv$/);
    expect(links.every((a) => a.target === '_blank' && a.rel.includes('noreferrer'))).toBe(true);
  });

  it('settled blocks keep their elements while the reply grows', () => {
    const { container, rerender } = render(<StreamMarkdown text={'para one\n\npara'} />);
    const first = container.querySelector('p');
    rerender(<StreamMarkdown text={'para one\n\npara two\n\n- item'} />);
    expect(container.querySelector('p')).toBe(first);
    expect(container.querySelectorAll('p')).toHaveLength(2);
    expect(container.querySelector('li')?.textContent).toBe('item');
  });

  it.each([
    { name: 'inside the first group', before: 'b0\n\nb1', grown: 'b0\n\nb1\n\nnext' },
    { name: 'across a group boundary', before: `${Array.from({ length: 16 }, (_, i) => `b${i}`).join('\n\n')}\n\nb16`, grown: `${Array.from({ length: 17 }, (_, i) => `b${i}`).join('\n\n')}\n\nnext` },
  ])('the open block keeps its element when it settles: $name', ({ before, grown }) => {
    const { container, rerender } = render(<StreamMarkdown text={before} />);
    const ps = () => [...container.querySelectorAll('p')];
    const open = ps()[ps().length - 1];
    rerender(<StreamMarkdown text={grown} />);
    expect(ps()[ps().length - 2]).toBe(open);
    expect(ps().map((p) => p.textContent).slice(-2)).toEqual([open.textContent, 'next']);
  });
});
