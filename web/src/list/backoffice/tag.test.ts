import { describe, expect, it } from 'vitest';
import { contrast, readableOn, tagStyle } from './tag';

const rgb = (s: string) => s.match(/\d+/g)!.map(Number) as [number, number, number];

describe('tagStyle', () => {
  it.each([
    { name: 'light green', color: '#67c23a' }, { name: 'orange', color: '#ff9900' }, { name: 'grey', color: '#909399' },
    { name: 'red', color: '#f56c6c' }, { name: 'short form', color: '#fc0' }, { name: 'already dark', color: '#1f2d3d' },
  ])('$name reads at 4.5:1 on its own tint', ({ color }) => {
    const s = tagStyle(color)!;
    expect(contrast(rgb(String(s.color)), rgb(String(s.background)))).toBeGreaterThanOrEqual(4.5);
    expect(contrast(rgb(String(s.background)), [255, 255, 255])).toBeLessThan(1.3);
  });

  it.each([undefined, '', 'red', '#12345'])('gives no style for %s', (color) => {
    expect(tagStyle(color)).toBeUndefined();
  });
});

describe('readableOn', () => {
  it.each([
    { name: 'green on its tint', color: '#00c050', bg: '#e8f8ee' },
    { name: 'orange on its tint', color: '#ffab2b', bg: '#fff6e5' },
    { name: 'blue on its tint', color: '#1890ff', bg: '#e6f4ff' },
  ])('$name reads at 3:1', ({ color, bg }) => {
    expect(contrast(rgb(readableOn(color, bg, 3)), rgb(`rgb(${[1, 3, 5].map((i) => parseInt(bg.slice(i, i + 2), 16)).join(',')})`))).toBeGreaterThanOrEqual(3);
  });

  it('keeps a colour that already reads, and one it cannot read', () => {
    expect(readableOn('#1f2d3d', '#ffffff')).toBe('#1f2d3d');
    expect(readableOn('rebeccapurple', '#ffffff')).toBe('rebeccapurple');
  });
});
