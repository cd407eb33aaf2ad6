import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { diyApi } from '../api';
import { LinkPicker } from './LinkPicker';

afterEach(() => vi.restoreAllMocks());

describe('LinkPicker', () => {
  it.each([
    { name: 'the chosen entry of the open tab', goTo: null, want: { name: '我的', url: '/pages/store/home/my' } },
    { name: 'nothing once another tab is open', goTo: '微页面', want: { name: '', url: '' } },
  ])('确定 returns $name', async ({ goTo, want }) => {
    vi.spyOn(diyApi, 'list').mockResolvedValue({ list: [{ id: 3, name: '活动页' }] });
    const onPick = vi.fn();
    render(<LinkPicker onClose={() => undefined} onPick={onPick} />);
    fireEvent.click(screen.getByText('我的'));
    if (goTo) {
      fireEvent.click(screen.getByRole('button', { name: goTo }));
      await screen.findByText('活动页');
    }
    fireEvent.click(screen.getByText('确定'));
    expect(onPick).toHaveBeenCalledWith(want);
  });
});
