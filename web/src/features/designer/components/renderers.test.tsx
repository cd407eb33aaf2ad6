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
    { name: 'a type without a renderer', c: () => newInstance('store_head', counter)!, text: '真实效果在 C端/app 生效' },
    { name: 'a marketing type without a renderer', c: () => newInstance('coupon', counter)!, text: '示例商品' },
  ])('$name shows its placeholder', ({ c, text }) => {
    const { container } = render(<ComponentPreview c={c()} />);
    expect(container.textContent).toContain(text);
  });
});
