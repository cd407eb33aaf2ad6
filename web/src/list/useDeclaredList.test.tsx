import { act, renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { createListCore } from './listCore';
import { useDeclaredList } from './useDeclaredList';

const core = () => createListCore({
  pageSize: 10,
  fetch: async () => ({ list: [], count: 0 }),
  read: () => ({ list: [], count: 0 }),
  idOf: () => undefined,
});

describe('useDeclaredList', () => {
  it('refuses a second lone action in the same tick, before the busy state is drawn', () => {
    const store = core();
    const { result } = renderHook(() => useDeclaredList(store));
    let first = false;
    let second = true;
    act(() => {
      first = result.current.begin('save', true);
      second = result.current.begin('save', true);
    });
    expect([first, second, result.current.busy]).toEqual([true, false, 'save']);
    act(() => result.current.end());
    expect(result.current.busy).toBeNull();
    act(() => void result.current.begin('again', true));
    expect(result.current.busy).toBe('again');
  });

  it('the editor starts from its values; another dialog keeps them unless given its own', () => {
    const store = core();
    const { result } = renderHook(() => useDeclaredList(store));
    act(() => result.current.edit(null, { name: 'x' }));
    expect([result.current.dialog, result.current.values]).toEqual([{ kind: 'form', row: null }, { name: 'x' }]);
    act(() => result.current.setValues((v) => ({ ...v, note: 'n' })));
    act(() => result.current.open('pick', { id: 1 }));
    expect([result.current.dialog, result.current.values]).toEqual([{ kind: 'pick', row: { id: 1 } }, { name: 'x', note: 'n' }]);
    act(() => result.current.open('view', { id: 2 }, {}));
    expect(result.current.values).toEqual({});
    act(() => void result.current.close());
    expect(result.current.dialog).toBeNull();
  });
});
