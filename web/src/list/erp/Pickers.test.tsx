import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setErpRequest } from './api';
import { setNotices } from './notice';
import { ArchivePicker } from './Pickers';

afterEach(() => { setErpRequest(null); setNotices(null); });

describe('ArchivePicker', () => {
  it('"＋ 新建…" posts the entry and selects the returned item', async () => {
    let units = [{ id: 1, name: '瓶' }];
    const posts: string[] = [];
    setErpRequest(async (c) => {
      if (c.method === 'get') return { units };
      posts.push(`${c.url} ${String(c.data)}`);
      units = [...units, { id: 2, name: '箱子' }];
      return { item: { id: 2, name: '箱子' } };
    });
    const ok = vi.fn();
    setNotices({ ok, warn: vi.fn(), error: vi.fn() });
    const onChange = vi.fn();
    render(<ArchivePicker kind="units" value="" placeholder="请选择单位" onChange={onChange} label="单位" />);
    await screen.findByRole('option', { name: '瓶' });
    fireEvent.change(screen.getByLabelText('单位'), { target: { value: '__new__' } });
    expect(await screen.findByText('新建单位')).toBeTruthy();
    fireEvent.change(screen.getByPlaceholderText('如 箱'), { target: { value: ' 箱子 ' } });
    fireEvent.click(screen.getByRole('button', { name: '新增' }));
    await waitFor(() => expect(onChange).toHaveBeenCalledWith('箱子'));
    expect(posts).toEqual(['/api/work/erp/archive/add kind=units&name=%E7%AE%B1%E5%AD%90']);
    expect(ok).toHaveBeenCalledWith('已新增「箱子」');
  });
});
