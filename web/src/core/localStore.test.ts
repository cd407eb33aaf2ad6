import { describe, expect, it, vi } from 'vitest';
import { LocalStore } from './localStore';

describe('LocalStore', () => {
  it.each([
    { name: 'plain key gets the prefix', key: 'a', value: 'x', raw: 'hv_work_a' },
    { name: 'prefixed key gets it twice', key: 'hv_work_notify', value: '0', raw: 'hv_work_hv_work_notify' },
    { name: 'empty text is kept', key: 'e', value: '', raw: 'hv_work_e' },
  ])('set/get: $name', ({ key, value, raw }) => {
    LocalStore.set(key, value);
    expect(window.localStorage.getItem(raw)).toBe(value);
    expect(LocalStore.get(key)).toBe(value);
    LocalStore.remove(key);
    expect(window.localStorage.getItem(raw)).toBeNull();
  });

  it.each([
    { name: 'absent', stored: null, want: null },
    { name: 'unparsable', stored: '{oops', want: null },
    { name: 'object', stored: '{"a":1}', want: { a: 1 } },
    { name: 'literal null', stored: 'null', want: null },
    { name: 'number', stored: '5', want: 5 },
  ])('getJSON: $name', ({ stored, want }) => {
    if (stored !== null) window.localStorage.setItem('hv_work_k', stored);
    expect(LocalStore.getJSON('k')).toEqual(want);
  });

  it('setJSON stores JSON text and skips unserialisable values', () => {
    LocalStore.setJSON('k', { a: [1, 'b'] });
    expect(window.localStorage.getItem('hv_work_k')).toBe('{"a":[1,"b"]}');
    const cyclic: Record<string, unknown> = {};
    cyclic.self = cyclic;
    expect(() => LocalStore.setJSON('k', cyclic)).not.toThrow();
    expect(window.localStorage.getItem('hv_work_k')).toBe('{"a":[1,"b"]}');
  });

  it.each([
    { name: 'get', run: () => LocalStore.get('k'), want: null },
    { name: 'getJSON', run: () => LocalStore.getJSON('k'), want: null },
    { name: 'set', run: () => LocalStore.set('k', 'v'), want: undefined },
    { name: 'setJSON', run: () => LocalStore.setJSON('k', 1), want: undefined },
    { name: 'remove', run: () => LocalStore.remove('k'), want: undefined },
  ])('swallows storage errors: $name', ({ run, want }) => {
    const boom = () => {
      throw new DOMException('denied', 'SecurityError');
    };
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(boom);
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(boom);
    vi.spyOn(Storage.prototype, 'removeItem').mockImplementation(boom);
    expect(run()).toBe(want);
  });
});
