import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { makeCounter, newInstance } from '../model/instances';
import type { DiyComponent, Rec } from '../model/types';
import { ComponentPreview } from './renderers';

const counter = makeCounter(1);
const withCfg = (name: string, patch: Rec): DiyComponent => {
  const c = newInstance(name, counter)!;
  return { ...c, configObj: { ...(c.configObj as Rec), ...patch } };
};

describe('ComponentPreview', () => {
  it('draws stored rich text in a frame that runs no script', () => {
    const { container } = render(<ComponentPreview c={withCfg('richText', { richText: { val: '<p>hi</p><script>parent.hacked=1</script><img src=x onerror="parent.hacked=1">' } })} />);
    const frame = container.querySelector('iframe')!;
    expect(frame.getAttribute('sandbox')).toBe('allow-same-origin');
    expect(container.querySelector('script')).toBeNull();
    expect(container.querySelector('img')).toBeNull();
    expect((window as unknown as { hacked?: number }).hacked).toBeUndefined();
  });

  it.each([
    { name: 'empty rich text', c: () => newInstance('richText', counter)!, text: '富文本内容' },
    { name: 'a type the registry does not hold', c: (): DiyComponent => ({ name: 'oldWidget', cname: '旧组件' }), text: '真实效果在 C端/app 生效' },
  ])('$name shows its placeholder', ({ c, text }) => {
    const { container } = render(<ComponentPreview c={c()} />);
    expect(container.textContent).toContain(text);
  });

  it.each([
    { name: 'seckill, button shown', c: () => withCfg('seckill', {}), has: '去抢购' },
    { name: 'seckill, button hidden', c: () => withCfg('seckill', { seckillConfig: { tabVal: 1 } }), not: '去抢购' },
    { name: 'presale, button shown', c: () => withCfg('presale', {}), has: '立即预定' },
    { name: 'titles with the right button', c: () => withCfg('titles', {}), has: '更多›' },
    { name: 'titles without it', c: () => withCfg('titles', { buttonConfig: { tabVal: 1 } }), not: '更多' },
  ])('$name', ({ c, has, not }) => {
    const { container } = render(<ComponentPreview c={c()} />);
    if (has) expect(container.textContent).toContain(has);
    if (not) expect(container.textContent).not.toContain(not);
  });

  it.each([
    { name: 'the list the panel writes', picStyle: { list: [{ img: '/a.png' }], picList: [{ image: '/b.png' }] }, src: '/a.png' },
    { name: 'the older picList form', picStyle: { list: [], picList: [{ image: '/b.png' }] }, src: '/b.png' },
  ])('pictureCube reads $name', ({ picStyle, src }) => {
    const { container } = render(<ComponentPreview c={withCfg('pictureCube', { picStyle })} />);
    expect(container.querySelector('img')?.getAttribute('src')).toBe(src);
  });

  it.each([
    { name: 'style 0, no picture', styleConfig: { tabVal: 0 }, picStyle: { list: [] }, cells: 2, pics: 0 },
    { name: 'style 0, one picture', styleConfig: { tabVal: 0 }, picStyle: { list: [{ img: '/a.png' }] }, cells: 0, pics: 1 },
    { name: 'an unknown style, no picture', styleConfig: { tabVal: 42 }, picStyle: {}, cells: 2, pics: 0 },
    { name: 'style 2, no picture', styleConfig: { tabVal: 2 }, picStyle: { list: [] }, cells: 3, pics: 0 },
  ])('pictureCube $name', ({ styleConfig, picStyle, cells, pics }) => {
    const { container } = render(<ComponentPreview c={withCfg('pictureCube', { styleConfig, picStyle })} />);
    expect(container.querySelectorAll('.dz-ph')).toHaveLength(cells);
    expect(container.querySelectorAll('img')).toHaveLength(pics);
  });

  it('draws a packaged footer icon for a /static/diy/ path', () => {
    const path = '/static/diy/foot-mer-home-active.png';
    const { container } = render(<ComponentPreview c={withCfg('pages_foot', { menuList: { list: [{ name: '首页', imgList: [path, ''] }] } })} />);
    const src = container.querySelector('img')?.getAttribute('src') ?? '';
    expect(src).not.toBe(path);
    expect(src).toContain('foot-mer-home-active');
  });
});
