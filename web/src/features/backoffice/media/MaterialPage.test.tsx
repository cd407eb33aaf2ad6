import { fireEvent, render, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { fakeMedia } from '../../../ui/media/fakeMedia';
import { MaterialPage } from './MaterialPage';

/** Clicks the picture of a tile once the tile is shown. */
async function pick(id: number) {
  const tile = await screen.findByTestId(`tile-${id}`);
  fireEvent.click(tile.querySelector('.md-tile-pic')!);
}

describe('MaterialPage', () => {
  it('shows the selection bar and hands the count to the ask-AI action', async () => {
    const f = fakeMedia();
    const onAskAi = vi.fn();
    render(<MaterialPage api={f.api} notify={f.notify} onAskAi={onAskAi} toast={vi.fn()} />);
    expect(screen.getByText('全部图片')).toBeTruthy();
    await pick(1);
    await pick(2);
    expect(screen.getByText('已选图片 2 张')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '让 AI 处理选中' }));
    expect(onAskAi).toHaveBeenCalledWith(2);
    expect(f.api.items).toHaveBeenCalledWith(expect.objectContaining({ limit: 24 }));
  });

  it('asks the group question in one line and goes back to 全部图片 after the delete', async () => {
    const f = fakeMedia();
    render(<MaterialPage api={f.api} notify={f.notify} />);
    fireEvent.click(await screen.findByText('📁 夏季'));
    const row = screen.getByText('📁 夏季').closest('.md-group') as HTMLElement;
    fireEvent.click(within(row).getByRole('button', { name: '删' }));
    expect(screen.getByText('确认删除该分类？分类下图片不会删除，会归入未分类。')).toBeTruthy();
    fireEvent.click(within(screen.getByRole('alertdialog')).getByRole('button', { name: '删除' }));
    expect(await screen.findByText('全部图片')).toBeTruthy();
    expect(f.api.removeGroup).toHaveBeenCalledWith(2);
  });
});
