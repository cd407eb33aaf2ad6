import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { PictureField } from './PictureField';

// The picker is replaced by one that hands back two fixed URLs.
vi.mock('./MediaLibrary', () => ({
  MediaLibrary: ({ open, multi, onConfirm }: { open: boolean; multi: boolean; onConfirm(u: string[]): void }) =>
    (open ? <button type="button" onClick={() => onConfirm(['/n1.png', '/n2.png'])}>{multi ? 'pick-multi' : 'pick-one'}</button> : null),
}));

describe('PictureField', () => {
  it('single: the slot opens a single-choice picker and takes the first URL', () => {
    const onChange = vi.fn();
    const { container } = render(<PictureField value="/old.png" onChange={onChange} />);
    fireEvent.click(container.querySelector('.bo-image-slot')!);
    fireEvent.click(screen.getByText('pick-one'));
    expect(onChange).toHaveBeenCalledWith('/n1.png');
  });

  it.each([
    { name: 'adds up to the limit', max: 2, want: ['/a.png', '/n1.png'] },
    { name: 'no limit keeps all', max: undefined, want: ['/a.png', '/n1.png', '/n2.png'] },
  ])('multi "＋" $name', ({ max, want }) => {
    const onChange = vi.fn();
    render(<PictureField value={['/a.png']} onChange={onChange} max={max} />);
    fireEvent.click(screen.getByText('＋'));
    fireEvent.click(screen.getByText('pick-multi'));
    expect(onChange).toHaveBeenCalledWith(want);
  });

  it('multi: "✕" removes one picture, and "＋" is gone at the limit', () => {
    const onChange = vi.fn();
    render(<PictureField value={['/a.png', '/b.png']} onChange={onChange} max={2} />);
    expect(screen.queryByText('＋')).toBeNull();
    fireEvent.click(screen.getAllByText('✕')[0]);
    expect(onChange).toHaveBeenCalledWith(['/b.png']);
  });
});
