import { describe, expect, it, vi } from 'vitest';
import { isSizeLabel, scanForSizeLabels, startSizeLabelHiding } from './sizeLabel';

describe('size-label pattern', () => {
  it.each([
    { name: 'multiplication sign', text: '1920 px × 1080 px', want: true },
    { name: 'lower x, no spaces', text: '800pxx600px', want: true },
    { name: 'upper X, padded', text: '  12px X 99px  ', want: true },
    { name: 'five digits', text: '12345px×10px', want: true },
    { name: 'one digit', text: '12px x 9px', want: false },
    { name: 'six digits', text: '123456px×10px', want: false },
    { name: 'text after the second px', text: '1920px × 1080px wide', want: false },
    { name: 'text before', text: 'size 1920px × 1080px', want: false },
    { name: 'missing px', text: '1920 × 1080', want: false },
    { name: 'other joiner', text: '1920px * 1080px', want: false },
    { name: 'empty', text: '', want: false },
  ])('$name', ({ text, want }) => {
    expect(isSizeLabel(text)).toBe(want);
  });
});

describe('scanning', () => {
  it('hides leaf labels only, with the marker attribute', () => {
    document.body.innerHTML = '<div id="box">1920px × 1080px<span>x</span></div><p id="leaf">640px x 480px</p><p id="no">12px x 9px</p>';
    scanForSizeLabels(document.body);
    const leaf = document.getElementById('leaf')!;
    expect(leaf.style.getPropertyValue('display')).toBe('none');
    expect(leaf.style.getPropertyPriority('display')).toBe('important');
    expect(leaf.getAttribute('data-hv-size-hidden')).toBe('1');
    expect(document.getElementById('box')!.hasAttribute('data-hv-size-hidden')).toBe(false);
    expect(document.getElementById('no')!.hasAttribute('data-hv-size-hidden')).toBe(false);
  });

  it.each([
    { name: 'element added', add: (host: HTMLElement) => { const p = document.createElement('p'); p.textContent = '1920 px × 1080 px'; host.appendChild(p); return p; } },
    { name: 'text added to an empty leaf', add: (host: HTMLElement) => { const p = document.createElement('p'); host.appendChild(p); p.appendChild(document.createTextNode('300px x 200px')); return p; } },
  ])('hides what is added later: $name', async ({ add }) => {
    document.body.innerHTML = '<div id="host"></div>';
    const observer = startSizeLabelHiding(document);
    try {
      const el = add(document.getElementById('host')!);
      await vi.waitFor(() => expect(el.getAttribute('data-hv-size-hidden')).toBe('1'));
    } finally {
      observer.disconnect();
    }
  });
});
