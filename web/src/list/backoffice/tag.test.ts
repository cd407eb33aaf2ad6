import { describe, expect, it } from 'vitest';
import { contrast, tagStyle } from './tag';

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
