import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { TreeMultiSelect, treeLabel } from './TreeMultiSelect';

const tree = [
  { id: 1, cate_name: '服装', children: [{ id: 11, cate_name: '上衣', children: [{ id: 111, cate_name: 'T恤' }] }] },
  { value: 2, label: '食品' },
];

function Harness({ start = [] as number[], nodes = tree }) {
  const [v, setV] = useState(start);
  return (
    <>
      <TreeMultiSelect tree={nodes} value={v} onChange={setV} />
      <output data-testid="v">{v.join(',')}</output>
      <button type="button">outside</button>
    </>
  );
}

describe('TreeMultiSelect', () => {
  it.each([
    { name: 'a nested node', id: 111, want: 'T恤' },
    { name: 'a top node by value and label', id: 2, want: '食品' },
    { name: 'an id not in the tree', id: 7, want: '7' },
  ])('treeLabel: $name', ({ id, want }) => {
    expect(treeLabel(tree, id)).toBe(want);
  });

  it('shows "请选择", opens collapsed, expands with "▶", ticks and removes with "×"', () => {
    render(<Harness />);
    expect(screen.getByText('请选择')).toBeTruthy();
    fireEvent.click(screen.getByRole('combobox'));
    expect(screen.queryByText('上衣')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: '▶' }));
    expect(screen.getByText('上衣').closest('.bo-tms-row')?.getAttribute('style')).toContain('padding-left: 20px');
    fireEvent.click(screen.getByLabelText('上衣'));
    fireEvent.click(screen.getByLabelText('食品'));
    expect(screen.getByTestId('v').textContent).toBe('11,2');
    fireEvent.click(screen.getByRole('button', { name: 'remove 11' }));
    expect(screen.getByTestId('v').textContent).toBe('2');
    fireEvent.mouseDown(screen.getByRole('button', { name: 'outside' }));
    expect(screen.queryByLabelText('食品')).toBeNull();
  });

  it('says where to add categories when the tree is empty', () => {
    render(<Harness nodes={[]} />);
    fireEvent.click(screen.getByRole('combobox'));
    expect(screen.getByText('暂无分类，请先在「商品分类」中添加')).toBeTruthy();
  });
});
