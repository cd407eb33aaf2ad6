import { afterEach, describe, expect, it, vi } from 'vitest';
import { fireEvent, render, screen } from '@testing-library/react';
import { AuthApi } from '../../core/authApi';
import { SliderCaptcha } from './SliderCaptcha';

describe('SliderCaptcha', () => {
  afterEach(() => vi.restoreAllMocks());

  it('a failed challenge says so, ends its wait, and a click on 点击重试 asks again', async () => {
    const get = vi.spyOn(AuthApi, 'getCaptcha').mockRejectedValue(new Error('stand-in failure 500'));
    render(<SliderCaptcha open onSuccess={() => undefined} onClose={() => undefined} />);
    expect(await screen.findByText('验证码加载失败，请重试')).toBeTruthy();
    expect(screen.queryByText('加载中…')).toBeNull();
    expect(get).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByText('点击重试'));
    await screen.findByText('验证码加载失败，请重试');
    expect(get).toHaveBeenCalledTimes(2);
  });
});
