import { CanceledError } from 'axios';
import { afterEach, describe, expect, it } from 'vitest';
import { resetForcedOutForTests } from './forcedOut';
import { markLoginExpiry, markShown } from './shownError';
import { failureToast } from './toast';

afterEach(() => resetForcedOutForTests());

describe('failureToast: the page text with the reason, in place of the wrapper\'s toast', () => {
  const shown = (text: string) => {
    const log: string[] = [];
    return { e: markShown(new Error(text), { text, close: () => void log.push(text) }), log };
  };
  it.each([
    { name: 'server reason', reason: '订单已发货', text: '发货失败', want: '发货失败：订单已发货' },
    { name: 'transport description', reason: '网络连接失败，请检查网络或稍后重试', text: '保存失败', want: '保存失败：网络连接失败，请检查网络或稍后重试' },
    { name: 'reason already names the page text', reason: '保存失败：名称重复', text: '保存失败', want: '保存失败：名称重复' },
    { name: 'reason equal to the page text', reason: '删除失败', text: '删除失败', want: '删除失败' },
    { name: 'wrapper\'s empty-status text', reason: 'Error', text: '操作失败', want: '操作失败' },
  ])('$name', ({ reason, text, want }) => {
    const { e, log } = shown(reason);
    expect([failureToast(e, text), log]).toEqual([want, [reason]]);
  });

  it.each([
    { name: 'an expired login', e: markLoginExpiry(new Error('登录已过期')) },
    { name: 'a cancelled request', e: new CanceledError() },
  ])('$name adds nothing', ({ e }) => {
    expect(failureToast(e, '保存失败')).toBeNull();
  });

  it('an error no one showed gives its own message as the reason', () => {
    expect(failureToast(new Error('名称重复'), '保存失败')).toBe('保存失败：名称重复');
    expect(failureToast(undefined, '保存失败')).toBe('保存失败');
  });
});
