import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { ListPageDef } from './definePage';
import { PickerDialog } from './PickerDialog';

vi.mock('../core/http', () => ({ apiRequest: vi.fn() }));

const ROWS = Array.from({ length: 12 }, (_, i) => ({ id: i + 1, name: `商品${i + 1}` }));
const DEF: ListPageDef = {
  key: 'pick',
  list: { path: async (q) => ({ list: ROWS.filter((r) => !q.keyword || r.name.includes(String(q.keyword))).slice((Number(q.page) - 1) * 5, Number(q.page) * 5), count: ROWS.filter((r) => !q.keyword || r.name.includes(String(q.keyword))).length }) },
  idKeys: ['id'], pageSize: 5,
  filters: [{ kind: 'text', key: 'keyword', label: '商品名称' }],
  columns: [{ title: '名称', key: 'name' }],
  rowActions: [{ label: '删除', run: 'delete' }],
};

describe('PickerDialog', () => {
  it('keeps the choice across pages and its own search, and hands back the chosen rows', async () => {
    const onPick = vi.fn();
    render(<PickerDialog def={DEF} title="选择商品" toast={() => undefined} onPick={onPick} onClose={() => undefined} />);
    await screen.findByText('商品1');
    expect(screen.queryByText('删除')).toBeNull();
    const box = (name: string) => screen.getByText(name).closest('tr')!.querySelector('input[type=checkbox]') as HTMLInputElement;
    fireEvent.click(box('商品2'));
    fireEvent.click(screen.getByText('下一页'));
    await screen.findByText('商品6');
    fireEvent.click(box('商品7'));
    fireEvent.change(screen.getByRole('dialog').querySelector('input[name=keyword]')!, { target: { value: '商品11' } });
    fireEvent.click(screen.getByText('搜索'));
    await waitFor(() => expect(screen.queryByText('商品6')).toBeNull());
    fireEvent.click(box('商品11'));
    fireEvent.click(screen.getByText('确定'));
    expect(onPick.mock.calls[0][0].map((r: { name: string }) => r.name)).toEqual(['商品2', '商品7', '商品11']);
  });
});
