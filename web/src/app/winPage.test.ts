import { describe, expect, it } from 'vitest';
import { addRootClass, readWin, winPage } from './winPage';

describe('page selection by win', () => {
  it.each([
    { name: 'none', search: '', page: null, rootClass: '' },
    { name: 'snapshot', search: '?win=snapshot', page: 'snapshot', rootClass: 'pick-root' },
    { name: 'mask', search: '?win=mask', page: 'mask', rootClass: 'mask-root' },
    { name: 'capshoot with a region', search: '?win=capshoot&x=1', page: 'capshoot', rootClass: 'capshoot-root' },
    { name: 'behalf', search: '?win=behalf', page: 'behalf', rootClass: '' },
    { name: 'diy_editor', search: '?win=diy_editor&mode=edit', page: 'diy_editor', rootClass: '' },
    { name: 'scrm_sidebar', search: '?win=scrm_sidebar', page: 'scrm_sidebar', rootClass: '' },
    { name: 'unknown value', search: '?win=other', page: null, rootClass: '' },
    { name: 'prototype name', search: '?win=toString', page: null, rootClass: '' },
  ])('$name', ({ search, page, rootClass }) => {
    document.documentElement.className = '';
    const p = winPage(readWin(search));
    expect(p?.win ?? null).toBe(page);
    addRootClass(p);
    expect(document.documentElement.className).toBe(rootClass);
  });
});
