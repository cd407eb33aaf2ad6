import { fireEvent, render, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { fakeMedia } from './fakeMedia';
import { MediaLibrary } from './MediaLibrary';

/** Clicks the picture of a tile once the tile is shown. */
async function pick(id: number) {
  const tile = await screen.findByTestId(`tile-${id}`);
  fireEvent.click(tile.querySelector('.md-tile-pic')!);
}

function picker(multi: boolean) {
  const f = fakeMedia();
  const onConfirm = vi.fn<(urls: string[]) => void>();
  const onClose = vi.fn();
  render(<MediaLibrary open multi={multi} onClose={onClose} onConfirm={onConfirm} api={f.api} notify={f.notify} />);
  return { ...f, onConfirm, onClose };
}

describe('MediaLibrary', () => {
  it('single choice: title, a second pick replaces the first, "确定" hands back one URL and closes', async () => {
    const { onConfirm, onClose } = picker(false);
    expect(screen.getByText('选择图片：（单选）')).toBeTruthy();
    await pick(1);
    await pick(3);
    fireEvent.click(screen.getByRole('button', { name: '确定（1）' }));
    expect(onConfirm).toHaveBeenCalledWith(['/u/pic3.png']);
    expect(onClose).toHaveBeenCalled();
  });

  it('multi: the grid numbers the picks and "确定" keeps their order', async () => {
    const { onConfirm } = picker(true);
    await pick(5);
    await pick(2);
    expect(within(screen.getByTestId('tile-5')).getByText('1')).toBeTruthy();
    expect(within(screen.getByTestId('tile-2')).getByText('2')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '确定（2）' }));
    expect(onConfirm).toHaveBeenCalledWith(['/u/pic5.png', '/u/pic2.png']);
  });

  it('previews a video whose address has a query after .mp4 as a playing video', async () => {
    picker(true);
    fireEvent.click(await screen.findByRole('button', { name: '视频' }));
    const tile = await screen.findByTestId('tile-900');
    fireEvent.click(within(tile).getByRole('button', { name: '查看' }));
    const shown = document.querySelector('.md-preview video');
    expect(shown?.getAttribute('src')).toBe('/u/clip.mp4?sign=abc');
    expect(document.querySelector('.md-preview img')).toBeNull();
  });

  it('jumps with "前往", clamped to the last page', async () => {
    const { api } = picker(true);
    await screen.findByTestId('tile-1');
    const jump = screen.getByLabelText('前往');
    fireEvent.change(jump, { target: { value: '9a' } });
    expect((jump as HTMLInputElement).value).toBe('9');
    fireEvent.keyDown(jump, { key: 'Enter' });
    await screen.findByTestId('tile-21');
    expect(api.items).toHaveBeenLastCalledWith(expect.objectContaining({ page: 2 }));
  });
});
