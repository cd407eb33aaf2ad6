import vm from 'node:vm';
import { describe, expect, it } from 'vitest';
import { chunkClosure, preloadScript } from './preloadFirstPage.mjs';

const bundle = {
  'entry.js': { type: 'chunk', isEntry: true, imports: [] },
  'Login.js': { type: 'chunk', isEntry: false, imports: ['entry.js', 'kit.js', 'icons.js'] },
  'kit.js': { type: 'chunk', isEntry: false, imports: ['entry.js', 'icons.js'] },
  'icons.js': { type: 'chunk', isEntry: false, imports: ['kit.js'] },
  'Login.css': { type: 'asset' },
};

describe('preloadFirstPage', () => {
  it('takes the view and every chunk it imports once, never the entry', () => {
    expect(chunkClosure(bundle, 'Login.js')).toEqual(['Login.js', 'kit.js', 'icons.js']);
  });

  it.each([
    { name: 'main window', search: '', want: ['/a.js', '/b.js'] },
    { name: 'main window with other query', search: '?x=1', want: ['/a.js', '/b.js'] },
    { name: 'tool window', search: '?win=mask', want: [] },
    { name: 'tool window, win not first', search: '?x=1&win=snapshot', want: [] },
  ])('$name', ({ search, want }) => {
    const links = [];
    const document = { createElement: () => ({}), head: { appendChild: (l) => links.push(l) } };
    vm.runInNewContext(preloadScript('/', ['a.js', 'b.js']), { location: { search }, document });
    expect(links.map((l) => l.href)).toEqual(want);
    expect(links.every((l) => l.rel === 'modulepreload')).toBe(true);
  });
});
