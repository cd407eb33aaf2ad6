import { describe, expect, it, vi } from 'vitest';
import { markLoginExpiry, markShown } from '../core/shownError';
import { createRecordCore, mergeOverDefaults, type RecordSpec } from './recordCore';

describe('mergeOverDefaults', () => {
  it.each([
    { name: 'loaded values win', loaded: { name: '店', open: 0 }, want: { name: '店', open: 0, days: [] } },
    { name: 'null keeps the default', loaded: { name: null }, want: { name: '', open: 1, days: [] } },
    { name: 'keys beyond the defaults are kept', loaded: { extra: 'x' }, want: { name: '', open: 1, days: [], extra: 'x' } },
    { name: 'a reply that is not a record gives the defaults', loaded: 'oops', want: { name: '', open: 1, days: [] } },
  ])('$name', ({ loaded, want }) => {
    expect(mergeOverDefaults({ name: '', open: 1, days: [] }, loaded)).toEqual(want);
  });
});

describe('record core', () => {
  const rig = (over: Partial<RecordSpec> = {}) => {
    const spec: RecordSpec = {
      defaults: { name: '', open: 1 },
      load: vi.fn(async () => ({ name: '老店' })),
      save: vi.fn(async () => null),
      checks: [{ fails: (v) => !String(v.name).trim(), text: '请输入店铺名称' }],
      texts: { saved: '保存成功', saveFailed: '保存失败', loadFailed: '获取数据失败' },
      toast: vi.fn(),
      ...over,
    };
    return { spec, store: createRecordCore(spec) };
  };

  it('loads once and posts the whole record', async () => {
    const { spec, store } = rig();
    await store.getState().load();
    await store.getState().load();
    store.getState().set('open', 0);
    expect(await store.getState().submit()).toBe(true);
    expect([vi.mocked(spec.load).mock.calls.length, vi.mocked(spec.save).mock.calls[0][0], vi.mocked(spec.toast).mock.calls]).toEqual([1, { name: '老店', open: 0 }, [['保存成功', 'success']]]);
  });

  it.each([
    { name: 'a failing check posts nothing', over: { load: async () => ({ name: ' ' }) }, want: [['请输入店铺名称', 'warning']], posts: 0 },
    { name: 'a refusal shown by the request wrapper says the page text with it', over: { save: () => Promise.reject(markShown(new Error('x'), { text: 'x', close: () => undefined })) }, want: [['保存失败：x', 'error']], posts: 0 },
    { name: 'another failure toasts the page text and its reason', over: { save: () => Promise.reject(new Error('名称重复')) }, want: [['保存失败：名称重复', 'error']], posts: 0 },
    { name: 'an expired login adds nothing', over: { save: () => Promise.reject(markLoginExpiry(new Error('登录已过期'))) }, want: [], posts: 0 },
    { name: 'a failed load toasts its text once', over: { load: () => Promise.reject(new Error('x')) }, want: [['获取数据失败：x', 'error']], posts: -1 },
  ])('$name', async ({ over, want, posts }) => {
    const { spec, store } = rig(over);
    await store.getState().load();
    if (posts >= 0) await store.getState().submit();
    expect(vi.mocked(spec.toast).mock.calls).toEqual(want);
  });
});
