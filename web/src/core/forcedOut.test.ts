import { afterEach, describe, expect, it, vi } from 'vitest';
import { message } from 'antd';
import { forceLogout, loginRedirect, resetForcedOutForTests, showErrorToast } from './forcedOut';

afterEach(() => {
  vi.useRealTimers();
  resetForcedOutForTests();
});

describe('showErrorToast', () => {
  // Each step: wait `after` ms, then toast `text`; `shown` says whether it appears.
  it.each([
    { name: 'same text within 500 ms is shown once', steps: [{ after: 0, text: 'a', shown: true }, { after: 499, text: 'a', shown: false }] },
    { name: 'same text at 500 ms is shown again', steps: [{ after: 0, text: 'a', shown: true }, { after: 500, text: 'a', shown: true }] },
    { name: 'another text is shown at once', steps: [{ after: 0, text: 'a', shown: true }, { after: 1, text: 'b', shown: true }] },
    {
      name: 'the window counts from the last shown toast',
      steps: [{ after: 0, text: 'a', shown: true }, { after: 300, text: 'a', shown: false }, { after: 300, text: 'a', shown: true }],
    },
    {
      name: 'a text in between resets the memory',
      steps: [{ after: 0, text: 'a', shown: true }, { after: 10, text: 'b', shown: true }, { after: 10, text: 'a', shown: true }],
    },
  ])('$name', ({ steps }) => {
    vi.useFakeTimers();
    const toast = vi.spyOn(message, 'error').mockImplementation((() => undefined) as never);
    const want: string[] = [];
    for (const s of steps) {
      vi.advanceTimersByTime(s.after);
      showErrorToast(s.text);
      if (s.shown) want.push(s.text);
    }
    expect(toast.mock.calls.map((c) => c[0])).toEqual(want);
  });

  it('shows nothing once forced out, and the logout acts only once', async () => {
    const toast = vi.spyOn(message, 'error').mockImplementation((() => undefined) as never);
    const redirect = vi.spyOn(loginRedirect, 'go').mockImplementation(() => undefined);
    await Promise.all([forceLogout(), forceLogout()]);
    showErrorToast('late');
    expect(toast).not.toHaveBeenCalled();
    expect(redirect).toHaveBeenCalledTimes(1);
  });
});
