import { afterEach, describe, expect, it } from 'vitest';
import { waitFor } from '@testing-library/react';
import { installScrollLock, isInlineMask, overlayOpen } from './scrollLock';

function el(html: string): HTMLElement {
  const box = document.createElement('div');
  box.innerHTML = html;
  document.body.appendChild(box);
  return box;
}

afterEach(() => {
  document.body.innerHTML = '';
});

describe('what counts as an open overlay', () => {
  it.each([
    { name: 'an antd modal wrap', html: '<div class="ant-modal-wrap"></div>', open: true },
    { name: 'a drawer mask', html: '<div class="ant-drawer-mask"></div>', open: true },
    { name: 'a hidden modal wrap', html: '<div class="ant-modal-wrap" style="display:none"></div>', open: false },
    { name: 'a mask inside a hidden parent', html: '<div style="display:none"><div class="kb-mask"></div></div>', open: false },
    { name: 'an invisible mask', html: '<div class="sk-mask" style="visibility:hidden"></div>', open: false },
    { name: 'a marked mask', html: '<div class="ws-dialog-mask" data-scroll-lock-ignore="1"></div>', open: false },
    { name: 'an inline rgba full-window box', html: '<div style="position:fixed;top:0;left:0;right:0;bottom:0;background:rgba(0,0,0,.4)"></div>', open: true },
    { name: 'an inline inset box with an 8-digit hex', html: '<div style="position:fixed;inset:0;background-color:#00000066"></div>', open: true },
    { name: 'an inline opaque full-window box', html: '<div style="position:fixed;inset:0;background:#ffffff"></div>', open: false },
    { name: 'an inline rgba box off one edge', html: '<div style="position:fixed;top:10px;left:0;right:0;bottom:0;background:rgba(0,0,0,.4)"></div>', open: false },
    { name: 'an absolute rgba box', html: '<div style="position:absolute;inset:0;background:rgba(0,0,0,.4)"></div>', open: false },
    { name: 'nothing', html: '<div class="c1-scroll"></div>', open: false },
  ])('$name → $open', ({ html, open }) => {
    el(html);
    expect(overlayOpen(document.body)).toBe(open);
  });

  it('reads the inline style only, not a class', () => {
    const box = document.createElement('div');
    box.setAttribute('style', 'position:fixed;left:0;top:0;right:0;bottom:0;background-color:rgba(1,2,3,0.5)');
    expect(isInlineMask(box)).toBe(true);
  });
});

describe('the lock', () => {
  it('locks the listed containers while a mask is open and gives their overflow back', async () => {
    const page = el('<div class="c1-scroll" style="overflow-y:auto"></div><div class="sc"></div><div class="other" style="overflow-y:auto"></div>');
    const list = page.querySelector<HTMLElement>('.c1-scroll')!;
    const side = page.querySelector<HTMLElement>('.sc')!;
    const other = page.querySelector<HTMLElement>('.other')!;
    const stop = installScrollLock();
    expect(list.style.overflowY).toBe('auto');

    const mask = el('<div class="ant-modal-wrap"></div>');
    await waitFor(() => expect(list.style.overflowY).toBe('hidden'));
    expect(side.style.overflowY).toBe('hidden');
    expect(list.getAttribute('data-scroll-lock-ignore')).toBe('1');
    expect(other.style.overflowY).toBe('auto');

    // A second overlay while locked must not remember "hidden" as the container's own.
    const second = el('<div class="ant-drawer-mask"></div>');
    await new Promise((r) => requestAnimationFrame(r));
    second.remove();
    mask.remove();
    await waitFor(() => expect(list.style.overflowY).toBe('auto'));
    expect(side.style.overflowY).toBe('');
    expect(list.hasAttribute('data-scroll-lock-ignore')).toBe(false);
    stop();
  });

  it('locks at once when a mask is already open, and restores on stop', () => {
    const page = el('<div class="ant-modal-wrap"></div><div class="dwb" style="overflow-y:scroll"></div>');
    const box = page.querySelector<HTMLElement>('.dwb')!;
    const stop = installScrollLock();
    expect(box.style.overflowY).toBe('hidden');
    stop();
    expect(box.style.overflowY).toBe('scroll');
    expect(box.hasAttribute('data-scroll-lock-ignore')).toBe(false);
  });

  it('follows a mask that is shown by a class change', async () => {
    const page = el('<div class="sk-mask" style="display:none"></div><div class="sk-list"></div>');
    const list = page.querySelector<HTMLElement>('.sk-list')!;
    const stop = installScrollLock();
    expect(list.style.overflowY).toBe('');
    page.querySelector<HTMLElement>('.sk-mask')!.style.display = 'block';
    await waitFor(() => expect(list.style.overflowY).toBe('hidden'));
    stop();
  });
});
